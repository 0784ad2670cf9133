// Enemy shots by their code: what each does when it touches the hero, the castle, a shield, the ground or an
// enemy, how long each lives, and the spin of the thrown blade.
#include "combat/BulletController.h"
#include "combat/Explode.h"
#include "content/templates/ProjectileTemplates.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace damage_testing;

constexpr int kDamage = 700;
constexpr engine::Vector3 kFar{20.f, 3.f, 0.f}; // out of reach of everything on the stage

// Makes the shot from the template for its code, then sets the test's damage and shooter on it. It
// returns null when there is no such template. The shot starts at kFar, so a contact happens only
// when a test hands it a collider.
BulletController* Shot(int code, engine::GameObject* shooter) {
    engine::GameObject* go = engine::Instantiate(content::EnemyShotTemplate(code), kFar);
    if (!go) return nullptr;
    auto* shot = go->GetComponent<BulletController>();
    shot->damageBullet = kDamage;
    shot->_tar = shooter;
    return shot;
}

// Something tagged TAG far from the shot; a castle for "MyTower".
engine::Collider2D* Target(Recorder& links, const std::string& tag) {
    // The castle comes from the recorder so that its hits are listed. Other tags need only a plain
    // object, because the shot is expected to go by the tag.
    engine::GameObject* go = tag == "MyTower" ? &links.MakeCastle() : engine::GameObject::Create(tag + " target");
    go->SetTag(tag);
    // Applies to the castle as well. Keeping the target far from both the shot and the hero stops
    // the physics from adding contacts of its own to the one the test makes.
    go->transform().SetPosition({-30.f, 10.f, 0.f});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    return box;
}

// Whom the contact itself hurts. Shots that leave a damaging blast count as kNone, because the
// damage then comes from the blast at a later step.
enum Hit { kNone, kHero, kCastle };

// One row of the contact table: the shot's code and the tag it meets, whether the shot is gone
// right afterwards, who is hurt, what is left behind, and whether the hero ends up burning or
// slowed.
struct Case {
    int code;
    const char* tag;
    bool removed;
    Hit hit;
    const char* made; // the blast or burst it leaves, if any
    bool burn = false, slow = false;
};

// The plain shots (10, 14, 19 and every code from 22) share the rules of 10.
const Case kCases[] = {
    {10, "Player", true, kHero, nullptr},
    {14, "Player", true, kHero, nullptr},
    {19, "Player", true, kHero, nullptr},
    {22, "Player", true, kHero, nullptr},
    {11, "Player", true, kHero, nullptr},
    {12, "Player", true, kHero, "ExplodeEnemy10", true},
    {13, "Player", true, kNone, "ExplodeBoss1"},
    {15, "Player", true, kNone, "ExplodeBoss7"},
    {16, "Player", true, kNone, "ExplodeBoss5"},
    {17, "Player", true, kNone, "ExplodeEnemy12"},
    {18, "Player", true, kNone, "ExplodeEnemy15", false, true},
    {20, "Player", false, kNone, nullptr},
    {21, "Player", true, kNone, "ExplodeBoomWater"},

    {10, "MyTower", true, kCastle, nullptr},
    {12, "MyTower", true, kCastle, nullptr},
    {13, "MyTower", true, kNone, "ExplodeBoss1"},
    {17, "MyTower", true, kNone, "ExplodeEnemy12"},
    {18, "MyTower", true, kCastle, "ExplodeEnemy15"},
    {20, "MyTower", false, kNone, nullptr},
    {21, "MyTower", true, kCastle, nullptr},

    {10, "Shield", true, kNone, nullptr},
    {12, "Shield", true, kNone, "ExplodeEnemy10"},
    {16, "Shield", true, kNone, "ExplodeBoss5"},
    {18, "Shield", true, kNone, nullptr},
    {20, "Shield", false, kNone, nullptr},
    {21, "Shield", true, kNone, nullptr},

    {10, "Platform", false, kNone, nullptr},
    {11, "Platform", false, kNone, nullptr},
    {12, "Platform", true, kNone, "ExplodeEnemy10"},
    {15, "Platform", true, kNone, "ExplodeBoss7"},
    {18, "Platform", false, kNone, nullptr},
    {21, "Platform", true, kNone, "ExplodeBoomWater"},

    {10, "Enemy", false, kNone, nullptr},
    {12, "Enemy", false, kNone, nullptr},
    {13, "Enemy", false, kNone, nullptr},
    {20, "Enemy", false, kNone, nullptr},
    {10, "EnemyShield", false, kNone, nullptr},
};

// Every row gets a new stage and exactly one contact, with no step in between, so everything
// checked is the immediate result of the contact.
TEST(ProjectileContact, EachCodeOnEachTag) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " on " << c.tag);
        HeroDamageFixture stage(Loadout());
        // No enemy fires a code above 21 yet; one that did would be a plain shot.
        engine::Resources::Register("EnemyShot/22",
                                    [](engine::GameObject& go) { go.AddComponent<BulletController>()->type = 22; });
        Recorder links;
        PlayerController& hero = stage.hero();
        Steady(hero, 10000.f);
        // A live shooter is given to each shot, so the check for no enemy hits at the end means
        // something: there is an enemy that could have been struck back.
        engine::GameObject* shooter = links.MakeEnemy().gameObject();
        BulletController* shot = Shot(c.code, shooter);
        ASSERT_NE(shot, nullptr);
        const engine::WeakRef<BulletController> alive = shot;
        // Counted before the contact, so the check below asks for one more object of that name and
        // does not depend on what the stage already holds.
        const int made = c.made ? CountObjects(c.made) : 0;
        engine::Collider2D* target =
            std::string(c.tag) == "Player" ? hero.GetComponent<engine::Collider2D>() : Target(links, c.tag);
        // The callback is called directly and the stage is not stepped. A blast made here, such as
        // the one of code 13, has had no step to strike in, so the hero must still have full
        // health.
        shot->OnTriggerEnter2D(target);

        // The weak reference has to read as empty right after the contact, without waiting for the
        // end of a frame.
        EXPECT_EQ(!alive, c.removed);
        EXPECT_EQ(hero.HealthMaxPlayer < 10000.f, c.hit == kHero);
        EXPECT_EQ(links.castleHits.size(), c.hit == kCastle ? 1u : 0u);
        if (c.hit == kCastle) {
            EXPECT_EQ(links.castleHits[0].damage, kDamage);
            EXPECT_EQ(links.castleHits[0].castle, target->gameObject());
        }
        if (c.made) {
            EXPECT_EQ(CountObjects(c.made), made + 1) << c.made;
        }
        // Checked for every row, not only for hits on the hero. Code 18 slows him when it touches
        // him, but must leave him alone when it meets the castle or a shield.
        EXPECT_EQ(hero.isFire, c.burn);
        EXPECT_EQ(hero.isSlow, c.slow);
        EXPECT_TRUE(links.enemyHits.empty()) << "no thorns without the talent";
    }
}

TEST(ProjectileContact, AHeroHitIsTheShotsDamageWithItsShooterAsTheAttacker) {
    // The talent turns a hit on the hero into one on the attacker, which makes the shooter visible
    // in the recorded hits.
    HeroDamageFixture stage(Loadout([] { GameManager::levelTalentDef[6] = 5; }));
    Recorder links;
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    engine::GameObject* shooter = links.MakeEnemy().gameObject();
    BulletController* shot = Shot(10, shooter);
    // Taken just before the contact, so the expected damage uses the factor of this very hit.
    const float r = SpreadOf(3);
    shot->OnTriggerEnter2D(hero.GetComponent<engine::Collider2D>());
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 10000.f - static_cast<float>(static_cast<int>(r * kDamage)));
    ASSERT_EQ(links.enemyHits.size(), 1u);
    EXPECT_EQ(links.enemyHits[0].enemy, shooter);
}

TEST(ProjectileContact, AShotWhoseShooterIsGoneStillHitsAndCallsNoOneBack) {
    HeroDamageFixture stage(Loadout([] { GameManager::levelTalentDef[6] = 5; }));
    Recorder links;
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    engine::GameObject* shooter = links.MakeEnemy().gameObject();
    // Code 12 also sets the hero on fire, so this covers both the damage and the burn without a
    // living shooter.
    BulletController* shot = Shot(12, shooter);
    const engine::WeakRef<BulletController> flying = shot;
    engine::Destroy(shooter);
    // The step lets the destruction take effect. The shot must outlive its shooter, so it is
    // checked again before use.
    stage.Step();
    ASSERT_TRUE(flying);
    shot->OnTriggerEnter2D(hero.GetComponent<engine::Collider2D>());
    EXPECT_LT(hero.HealthMaxPlayer, 10000.f);
    EXPECT_TRUE(hero.isFire);
    // With the talent on, a living shooter would have been struck back, so the empty list shows
    // that a missing one is passed over.
    EXPECT_TRUE(links.enemyHits.empty());
}

TEST(ProjectileContact, TheBlastsStandOnTheGroundOrWhereTheShotWas) {
    struct Case {
        int code;
        const char* blast;
        bool onGround;
    };
    // Codes 13, 15 and 16 drop their blast to the ground height, while 17 and 21 leave it at the
    // shot's own height, here 3. In both cases x stays where the shot was, at 20.
    for (const Case c : {Case{13, "ExplodeBoss1", true}, Case{15, "ExplodeBoss7", true}, Case{16, "ExplodeBoss5", true},
                         Case{17, "ExplodeEnemy12", false}, Case{21, "ExplodeBoomWater", false}}) {
        SCOPED_TRACE(c.blast);
        HeroDamageFixture stage(Loadout());
        Recorder links;
        engine::GameObject* shooter = links.MakeEnemy().gameObject();
        BulletController* shot = Shot(c.code, shooter);
        shot->OnTriggerEnter2D(Target(links, "Platform"));
        engine::GameObject* blast = engine::GameObject::Find(c.blast);
        ASSERT_NE(blast, nullptr);
        EXPECT_FLOAT_EQ(blast->transform().position().x, kFar.x);
        EXPECT_FLOAT_EQ(blast->transform().position().y, c.onGround ? BulletController::kGroundY : kFar.y);
        auto* explode = blast->GetComponent<Explode>();
        ASSERT_NE(explode, nullptr);
        EXPECT_EQ(explode->dmg, kDamage);
        // The blast strikes after the shot is gone, so it has to carry the shooter itself for the
        // hit to have an attacker.
        EXPECT_EQ(explode->_tar.get(), shooter);
    }
}

TEST(ProjectileContact, AColumnShotFliesThroughEverythingAndPlantsItsColumnOnTheGround) {
    HeroDamageFixture stage(Loadout());
    Recorder links;
    engine::Resources::Register("TestColumn", [](engine::GameObject& go) { go.SetTag("Rocket"); });
    PlayerController& hero = stage.hero();
    BulletController* shot = Shot(20, nullptr);
    // RK holds the template of the column the shot will plant. It has to be set before the shot
    // meets the ground.
    shot->RK = engine::Resources::Load("TestColumn");
    const engine::WeakRef<BulletController> flying = shot;
    for (engine::Collider2D* c :
         {hero.GetComponent<engine::Collider2D>(), Target(links, "MyTower"), Target(links, "Shield")})
        shot->OnTriggerEnter2D(c);
    // Three seconds is longer than the longest timed life checked below, 2.5 s for code 16, so a
    // shot still flying has no timer of its own.
    stage.StepSeconds(3.f);
    ASSERT_TRUE(flying) << "no timed removal";
    // The list is static and may already hold columns, so the test asks for one more than before
    // and looks at the last entry.
    const std::size_t columns = GameManager::AllColumn.size();
    shot->OnTriggerEnter2D(Target(links, "Platform"));
    EXPECT_FALSE(flying);
    ASSERT_EQ(GameManager::AllColumn.size(), columns + 1);
    engine::GameObject* column = GameManager::AllColumn.back().get();
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->CompareTag("Rocket"));
    EXPECT_FLOAT_EQ(column->transform().position().x, kFar.x);
    EXPECT_FLOAT_EQ(column->transform().position().y, BulletController::kColumnY);
}

TEST(ProjectileContact, AThrownBladeLiesSpinningOnTheGroundUntilItsTimeRunsOut) {
    HeroDamageFixture stage(Loadout());
    Recorder links;
    BulletController* shot = Shot(11, nullptr);
    auto* body = shot->GetComponent<engine::Rigidbody2D>();
    // The blade needs a speed on both axes, or the check that it lies still after landing would
    // prove nothing.
    body->SetVelocity({5.f, -3.f});
    const engine::WeakRef<BulletController> blade = shot;
    stage.Step(6);
    ASSERT_TRUE(blade);
    shot->OnTriggerEnter2D(Target(links, "Platform"));
    ASSERT_TRUE(blade);
    // The blade is set onto the ground height at the contact, wherever it was in its flight.
    EXPECT_FLOAT_EQ(shot->transform()->position().y, BulletController::kGroundY);
    const float x = shot->transform()->position().x;
    const float turn = shot->transform()->rotation();
    stage.Step(5);
    EXPECT_NEAR(shot->transform()->position().x, x, 1e-4f) << "it lies still";
    EXPECT_NE(shot->transform()->rotation(), turn) << "and spins";
    // The eleven steps already taken and these 0.6 s together outlast the 0.7 s that a code 11
    // shot lives. Landing does not remove the blade; its time does.
    stage.StepSeconds(0.6f);
    EXPECT_FALSE(blade);
}

TEST(ProjectileContact, EachCodeLivesItsOwnTime) {
    struct Case {
        int code;
        float lifetime; // 0: until something removes it
    };
    // Codes 20 and 30 carry 0 because no timer removes them. The others each have a set life, from
    // 0.3 s for code 5 to 2.5 s for code 16.
    const Case cases[] = {{0, 0.7f}, {1, 0.45f}, {5, 0.3f},  {9, 0.7f},  {10, 0.7f}, {11, 0.7f}, {13, 0.7f},
                          {15, 2.f}, {16, 2.5f}, {18, 1.5f}, {19, 0.7f}, {20, 0.f},  {21, 0.7f}, {30, 0.f}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code);
        HeroDamageFixture stage(Loadout());
        engine::GameObject* go = engine::GameObject::Create("Shot");
        go->transform().SetPosition(kFar);
        // The code is set after the component is added, so the life must be chosen from it later
        // than that. The shot is built without a template, which allows codes that have none.
        go->AddComponent<BulletController>()->type = c.code;
        const engine::WeakRef<engine::GameObject> shot = go;
        if (c.lifetime == 0.f) {
            // Twice the longest timed life in the table, so a shot that is still there is taken to
            // have no timer.
            stage.StepSeconds(5.f);
            EXPECT_TRUE(shot);
            continue;
        }
        // Brackets the life by 0.05 s on either side: a shot of 0.7 s must still be there at 0.65
        // and be gone at 0.75. The margin must stay wider than one step.
        stage.StepSeconds(c.lifetime - 0.05f);
        EXPECT_TRUE(shot);
        stage.StepSeconds(0.1f);
        EXPECT_FALSE(shot);
    }
}

} // namespace
