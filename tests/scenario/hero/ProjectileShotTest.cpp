// Enemy shots flying on the real stage: fired from either side as a shooter facing the hero fires them, what each
// kind does when it arrives (a hit, a burn, a slow, a blast on the ground, a column, a blade that lies spinning),
// the shot whose shooter is gone before it lands, and the enemies a shot passes on its way.
#include "combat/BulletController.h"
#include "content/templates/ProjectileTemplates.h"
#include "enemies/EnemyController.h"
#include "platform/core/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace damage_testing;

// Builds enemy shots from their templates on a full stage with a steadied hero, lets physics carry
// them, and judges the result by the hero's health and status flags, the objects left behind and
// whether the shot still exists. Fire sets up the shots that fly level; the tests of falling shots
// instantiate the template themselves and push it straight down. Shots are watched through weak
// references, because their disappearance is the signal that they arrived or ran out. The stage
// has to be built before anything is spawned, since spawn points are taken from the hero's
// position on it.
constexpr int kDamage = 400;
// A magnitude only; Fire gives it the sign of the flight direction.
constexpr float kShotForce = 550.f;
// Where a shooter standing on the ground lets its shot go, for one facing right; facing left mirrors x.
constexpr engine::Vector2 kMuzzle{0.8f, 0.8f};
// With the muzzle's 0.8 added, a shot from Fire starts at y = -1.25.
constexpr float kShooterY = -2.05f;

// A shot of CODE fired by a shooter at SHOOTERX facing RIGHT, pushed once as shooters push it.
BulletController* Fire(int code, float shooterX, bool right, engine::GameObject* shooter = nullptr) {
    // One sign mirrors both the muzzle offset and the push. A shooter 4 to the left facing right
    // lets go at -3.2 and pushes with +550; one 4 to the right facing left lets go at 3.2 and
    // pushes with -550.
    const float s = right ? 1.f : -1.f;
    engine::GameObject* go =
        engine::Instantiate(content::EnemyShotTemplate(code), {shooterX + s * kMuzzle.x, kShooterY + kMuzzle.y, 0.f});
    // Returns before the components are touched, so a caller gets null when no object was made.
    if (!go) return nullptr;
    // Flips the picture for a flight to the right; a shot to the left keeps the template's own
    // scale.
    if (right) go->transform().SetLocalScale({-1.f, 1.f, 1.f});
    go->GetComponent<engine::Rigidbody2D>()->AddForce({s * kShotForce, 0.f});
    auto* shot = go->GetComponent<BulletController>();
    // Set before the next step, so no hit can land with another damage value.
    shot->damageBullet = kDamage;
    // Only the thorns test passes a shooter; the other callers leave this null.
    shot->_tar = shooter;
    return shot;
}

// In all four cases the shot has to be gone within the steps allowed, by a hit or by its own time.
// Its disappearance therefore proves nothing about a hit, and the hero's health alone tells the
// two outcomes apart.
TEST(ProjectileShot, AShotFiredTowardsTheHeroHitsItFromEitherSideAndOneFiredAwayDoesNot) {
    struct Case {
        const char* name;
        float offset; // shooter's x from the hero's
        bool right;
        bool hits;
    };
    const Case cases[] = {
        {"from the left, facing right", -4.f, true, true},
        {"from the right, facing left", 4.f, false, true},
        {"from the left, facing away", -4.f, false, false},
        {"from the right, facing away", 4.f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case keeps lost health or a leftover shot from reaching the next
        // one.
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        const float x = hero.transform()->position().x;
        const engine::WeakRef<BulletController> shot = Fire(10, x + c.offset, c.right);
        ASSERT_TRUE(shot);
        stage.StepUntil([&] { return !shot; }, 60);
        EXPECT_FALSE(shot) << "hit or timed out within 0.7 s";
        EXPECT_EQ(hero.HealthMaxPlayer < 10000.f, c.hits);
    }
}

// Reads the hero as soon as the shot is gone, without another step, so each effect must already be
// in place on arrival. Code 18 has to slow the hero without costing any health, while code 12 both
// hurts and burns.
TEST(ProjectileShot, WhatEachKindDoesWhenItArrives) {
    struct Case {
        int code;
        bool hurts, burns, slows;
        // Null means that no leftover object is looked for.
        const char* leaves;
    };
    const Case cases[] = {
        {10, true, false, false, nullptr},
        {12, true, true, false, "ExplodeEnemy10"},
        {18, false, false, true, "ExplodeEnemy15"},
        {17, true, false, false, "ExplodeEnemy12"}, // through its blast, in the same frame
        {21, true, false, false, "ExplodeBoomWater"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        const float x = hero.transform()->position().x;
        const engine::WeakRef<BulletController> shot = Fire(c.code, x - 2.f, true);
        ASSERT_TRUE(stage.StepUntil([&] { return !shot; }, 60));
        // Each flag is compared in both directions, so an effect the kind should not have fails
        // the case too.
        EXPECT_EQ(hero.HealthMaxPlayer < 10000.f, c.hurts);
        EXPECT_EQ(hero.isFire, c.burns);
        EXPECT_EQ(hero.isSlow, c.slows);
        if (c.leaves) {
            EXPECT_EQ(CountObjects(c.leaves), 1);
        }
    }
}

TEST(ProjectileShot, AGroundBlastShotFallingBesideTheHeroHurtsItThroughItsBlast) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    const float x = hero.transform()->position().x;
    // Dropped 1 unit beside the hero: it lands on the ground and its blast reaches 1.3.
    engine::GameObject* go = engine::Instantiate(content::EnemyShotTemplate(13), {x + 1.f, 2.f, 0.f});
    // Pushed straight down, so the shot stays 1 unit from the hero, which is inside the 1.3 of the
    // blast.
    go->GetComponent<engine::Rigidbody2D>()->AddForce({0.f, -600.f});
    go->GetComponent<BulletController>()->damageBullet = kDamage;
    const engine::WeakRef<engine::GameObject> shot = go;
    ASSERT_TRUE(stage.StepUntil([&] { return !shot; }, 60));
    engine::GameObject* blast = engine::GameObject::Find("ExplodeBoss1");
    ASSERT_NE(blast, nullptr);
    // The blast sits exactly on the ground line, not at whatever height the shot had in its last
    // step.
    EXPECT_FLOAT_EQ(blast->transform().position().y, BulletController::kGroundY);
    // Gives the blast time to deliver its hit before health is read.
    stage.Step(2);
    EXPECT_LT(hero.HealthMaxPlayer, 10000.f);
    // The floor is 10000 - 440 - 1 = 9559. A single hit of 400, even one a tenth stronger, stays
    // above it, while two hits of 400 would leave 9200 and fail.
    EXPECT_GT(hero.HealthMaxPlayer, 10000.f - 1.1f * kDamage - 1.f) << "one blast, one hit";
}

TEST(ProjectileShot, AColumnShotPassesTheHeroAndPlantsAColumnWhereItReachesTheGround) {
    HeroDamageFixture stage(Loadout());
    // Registers a bare tagged object only if the column template is absent, so an existing
    // registration is kept and the shot has something to plant either way.
    if (!engine::Resources::Exists(content::kColumnTemplate))
        engine::Resources::Register(content::kColumnTemplate, [](engine::GameObject& go) { go.SetTag("Rocket"); });
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    const float x = hero.transform()->position().x;
    // Starts right above the hero, so the way down leads through it.
    engine::GameObject* go = engine::Instantiate(content::EnemyShotTemplate(20), {x, 1.f, 0.f});
    go->GetComponent<engine::Rigidbody2D>()->AddForce({0.f, -500.f});
    const engine::WeakRef<engine::GameObject> shot = go;
    // The list is static and may already hold columns, so the test compares growth and not a
    // total.
    const std::size_t columns = GameManager::AllColumn.size();
    ASSERT_TRUE(stage.StepUntil([&] { return !shot; }, 120));
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 10000.f) << "through the hero";
    // Must hold before back() is used below, which would be undefined on an empty list.
    ASSERT_EQ(GameManager::AllColumn.size(), columns + 1);
    EXPECT_NEAR(GameManager::AllColumn.back()->transform().position().x, x, 1e-3f);
    EXPECT_FLOAT_EQ(GameManager::AllColumn.back()->transform().position().y, BulletController::kColumnY);
}

TEST(ProjectileShot, AShotOutlivesItsShooterAndOnlyALiveShooterFeelsTheThorns) {
    for (const bool shooterGone : {false, true}) {
        SCOPED_TRACE(shooterGone ? "shooter gone before it lands" : "shooter still there");
        // The talent level is what gives the hero the thorns that the last check looks for.
        HeroDamageFixture stage(Loadout([] { GameManager::levelTalentDef[6] = 5; }));
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        const float x = hero.transform()->position().x;
        engine::GameObject* go = engine::Instantiate("Enemy/0", {x + 15.f, kShooterY, 0.f});
        ASSERT_NE(go, nullptr);
        auto* enemy = go->GetComponent<EnemyController>();
        // Makes sure the enemy's start code has run before its health is read or it is named as a
        // shooter.
        enemy->EnsureStarted();
        stage.StepSeconds(0.5f); // past the shield it appears with
        const float enemyHealth = enemy->HealthMaxEnemy;
        const engine::WeakRef<engine::GameObject> shooter = go;
        // The shot leaves near the hero although the enemy stands 15 away; only the object passed
        // in ties the two together.
        const engine::WeakRef<BulletController> shot = Fire(10, x + 3.f, false, go);
        // Destroyed after the shot was given its shooter, so the shot lands holding a reference to
        // an object that is gone.
        if (shooterGone) engine::Destroy(go);
        ASSERT_TRUE(stage.StepUntil([&] { return !shot; }, 60));
        EXPECT_LT(hero.HealthMaxPlayer, 10000.f) << "the shot lands either way";
        if (shooterGone) {
            // Confirms that the case really ran without a shooter. The loop then moves on, because
            // the enemy pointer must not be used after the destruction.
            EXPECT_FALSE(shooter);
            continue;
        }
        EXPECT_LT(enemy->HealthMaxEnemy, enemyHealth) << "the thorns reach the shooter";
    }
}

TEST(ProjectileShot, AShotFliesThroughTheEnemiesBetweenItsShooterAndTheHeroWithoutTouchingThem) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    const float x = hero.transform()->position().x;
    std::vector<engine::Collider2D*> enemies;
    // The shot starts at 3 - 0.8 = 2.2 from the hero, so the enemies at 1.5 and 2 stand ahead of
    // it and the one at 2.5 just behind.
    for (const float at : {1.5f, 2.f, 2.5f}) {
        engine::GameObject* go = engine::Instantiate("Enemy/0", {x + at, kShooterY, 0.f});
        ASSERT_NE(go, nullptr);
        go->GetComponent<EnemyController>()->EnsureStarted();
        for (engine::Collider2D* c : go->GetComponentsInChildren<engine::Collider2D>())
            enemies.push_back(c);
    }
    // With no colliders collected, the touch count would be 0 whatever the shot did.
    ASSERT_FALSE(enemies.empty());
    const engine::WeakRef<BulletController> shot = Fire(10, x + 3.f, false);
    ASSERT_TRUE(shot);
    engine::Collider2D* shotCollider = shot->gameObject()->GetComponent<engine::Collider2D>();
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
    int touches = 0;
    stage.StepUntil(
        [&] {
            // Checked first, since the shot's collider goes with the shot and its raw pointer must
            // not be used afterwards. The condition doubles as a probe that counts contacts each
            // time it is asked.
            if (!shot) return true;
            for (const engine::Collider2D* enemy : enemies)
                touches += physics.IsTouching(shotCollider, enemy);
            return false;
        },
        60);
    EXPECT_FALSE(shot) << "it reached the hero within 0.7 s";
    EXPECT_LT(hero.HealthMaxPlayer, 10000.f);
    EXPECT_EQ(touches, 0) << "steps in which the shot touched an enemy it passed";
}

TEST(ProjectileShot, AThrownBladeThatReachesTheGroundLiesThereSpinning) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    const float x = hero.transform()->position().x + 5.f;
    engine::GameObject* go = engine::Instantiate(content::EnemyShotTemplate(11), {x, -1.2f, 0.f});
    go->GetComponent<engine::Rigidbody2D>()->AddForce({0.f, -300.f});
    const engine::WeakRef<engine::GameObject> blade = go;
    // Tests the reference before reading the position, so a blade that vanished early fails the
    // wait instead of being dereferenced.
    ASSERT_TRUE(stage.StepUntil([&] { return blade && blade->transform().position().y <= -2.1f; }, 30));
    stage.Step(3);
    // Unlike the shots that disappear on arrival, the blade must still exist a few steps after
    // reaching the ground, at the exact ground height and without having drifted sideways.
    ASSERT_TRUE(blade);
    EXPECT_FLOAT_EQ(blade->transform().position().y, BulletController::kGroundY);
    EXPECT_NEAR(blade->transform().position().x, x, 1e-4f);
    // Long enough for its time on the ground to run out.
    stage.StepSeconds(0.7f);
    EXPECT_FALSE(blade);
}

} // namespace
