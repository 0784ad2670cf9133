// The co-op shots by their code: what a fighter's shot (BulletPlayerPUN2) and an enemy's (BulletEnemyPUN) do when
// they touch an enemy, a shield bearer, a column, a fighter, the castle, a shield or the ground, how long each
// lives, and the blasts of the enemy bombs in co-op, which reach every fighter copy and the castle.
#include "combat/ColumnTarget.h"
#include "combat/Explode.h"
#include "content/templates/CoopShotTemplates.h"
#include "defense/BulletEnemyPUN.h"
#include "defense/BulletPlayerPUN2.h"
#include "defense/PlayerPUNShots.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"
#include "support/CoopShotFixture.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace testing_support;

constexpr int kDamage = 700;
// Far from the touched objects at x -30 and the fighter at -40, so nothing meets by itself, and
// above the ground, so that a landing visibly changes y.
constexpr engine::Vector3 kFar{20.f, 3.f, 0.f};

int CountObjects(const std::string& name) {
    int n = 0;
    // Objects already destroyed can still be in the world's list, so only living ones count.
    for (const auto& go : engine::World::Current().objects())
        if (go->alive() && go->name() == name) ++n;
    return n;
}

// An empty co-op world with the co-op shot templates.
struct CoopWorld {
    // As a member, the scenario is up before the constructor's body runs and is torn down only
    // after the destructor's body, so the lists are cleared while their world still exists.
    Scenario s;
    CoopWorld() {
        GameManager::isDefenseMultiplayer = true;
        GameManager::AllEnemy.clear();
        GameManager::AllColumn.clear();
        content::RegisterCoopShotTemplates();
    }
    // These are statics that outlive the world: left alone, the co-op flag and pointers to dead
    // objects would leak into the next test.
    ~CoopWorld() {
        GameManager::isDefenseMultiplayer = false;
        GameManager::AllEnemy.clear();
        GameManager::AllColumn.clear();
    }
};

struct Column : engine::Behaviour, ColumnTarget {
    int hits = 0;
    // A call with both flags adds 1 and any other adds 100, so a total of 1 proves a single call
    // with both set.
    void getHit(bool isGun, bool isSkill) override { hits += isGun && isSkill ? 1 : 100; }
};

// Builds a fighter copy that records the damage, burns and slows it gets. The network view and the
// trigger box are added before ShotFighter, so they are already there when it joins the object.
ShotFighter& MakeFighter(float x) {
    engine::GameObject* go = engine::GameObject::Create("Fighter");
    go->SetTag("Player");
    go->transform().SetPosition({x, -2.2f, 0.f});
    go->AddComponent<engine::net::NetworkView>();
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetIsTrigger(true);
    return *go->AddComponent<ShotFighter>();
}

// Makes a shot at kFar, or returns null when the template yields no object. The template must
// carry a T. Code and damage are set right after creation, before any step, so they replace
// whatever the template put there.
template <class T> T* Shot(const std::string& path, int type) {
    engine::GameObject* go = engine::Instantiate(path, kFar);
    if (!go) return nullptr;
    auto* shot = go->GetComponent<T>();
    shot->type = type;
    shot->damageBullet = kDamage;
    return shot;
}

TEST(CoopProjectiles, AFightersShotByCodeOnEachTag) {
    struct Case {
        int type;
        const char* tag;
        int hits; // on the enemy touched, each time
        int wayMove;
        bool isG, isSkill;
        // Whether the shot is gone as soon as the contact call returns, with no step in between.
        bool removed;
        // Name of an object the contact must add exactly once; null leaves this unchecked.
        const char* made = nullptr;
    };
    // Code 3 pierces an "Enemy" but ends on an "EnemyShield", while codes 4, 5, 6, 7, 8, 10 and 30
    // go on after the hit listed for them. Code 9 deals no hit of its own and leaves an
    // "ExplodeHammer" instead. Code 30 is the one marked as a skill and as indirect. The last rows
    // are contacts a shot must ignore.
    const Case cases[] = {
        {0, "Enemy", 1, 0, true, false, true},
        {1, "EnemyShield", 1, 0, true, false, true},
        {2, "Enemy", 1, 0, true, false, true},
        {3, "Enemy", 1, 0, true, false, false},
        {3, "EnemyShield", 1, 0, true, false, true},
        {4, "EnemyShield", 1, 0, true, false, false},
        {5, "Enemy", 1, 0, true, false, false},
        {6, "EnemyShield", 1, 0, true, false, false},
        {7, "Enemy", 1, 0, false, false, false},
        {8, "EnemyShield", 1, 0, false, false, false},
        {10, "Enemy", 1, 0, false, false, false},
        {10, "EnemyShield", 1, 0, false, false, false},
        {9, "Enemy", 0, 0, false, false, true, "ExplodeHammer"},
        {9, "EnemyShield", 0, 0, false, false, true, "ExplodeHammer"},
        {30, "Enemy", 1, Hit::kIndirect, false, true, false},
        {30, "EnemyShield", 1, Hit::kIndirect, false, true, false},
        {0, "Player", 0, 0, false, false, false},
        {4, "Platform", 0, 0, false, false, false},
        {11, "Enemy", 0, 0, false, false, false},
        {12, "Player", 0, 0, false, false, false},
        {18, "MyTower", 0, 0, false, false, false},
        {20, "Platform", 0, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.type << " on " << c.tag);
        CoopWorld w;
        const std::string tag = c.tag;
        const bool enemy = tag == "Enemy" || tag == "EnemyShield";
        ShotEnemy* target = enemy ? &MakeShotEnemy(-30.f, tag) : nullptr;
        engine::GameObject& touched = target ? *target->gameObject() : MakeTagged(tag, -30.f);
        if (tag == "MyTower") touched.AddComponent<ShotCastle>();
        auto* shot = Shot<BulletPlayerPUN2>(coop_shots::kBullet1, c.type);
        ASSERT_NE(shot, nullptr);
        // The raw pointer cannot tell whether the shot still exists; the weak reference turns
        // empty once it is removed.
        const engine::WeakRef<BulletPlayerPUN2> alive = shot;
        // Counted before the contact, so the check is on the increase and not on what the world
        // already held.
        const int made = c.made ? CountObjects(c.made) : 0;
        shot->OnTriggerEnter2D(touched.GetComponent<engine::Collider2D>());
        EXPECT_EQ(!alive, c.removed);
        if (target) {
            // An assert and not an expect, because the lines below read the first entry.
            ASSERT_EQ(target->hits.size(), static_cast<std::size_t>(c.hits));
            if (c.hits > 0) {
                EXPECT_EQ(target->hits[0].damage, kDamage);
                EXPECT_EQ(target->hits[0].wayMove, c.wayMove);
                EXPECT_EQ(target->hits[0].isG, c.isG);
                EXPECT_EQ(target->hits[0].isSkill, c.isSkill);
            }
        }
        // A fighter's shot must never hurt the castle it defends.
        if (auto* castle = touched.GetComponent<ShotCastle>()) {
            EXPECT_TRUE(castle->hits.empty());
        }
        if (c.made) {
            EXPECT_EQ(CountObjects(c.made), made + 1);
        }
        // A piercing shot that meets the same enemy again hits it again; a one-hit shot never hits twice.
        if (alive && target && c.hits > 0) {
            shot->OnTriggerEnter2D(touched.GetComponent<engine::Collider2D>());
            EXPECT_EQ(target->hits.size(), 2u);
        }
    }
}

TEST(CoopProjectiles, AOneHitShotTouchingTwoEnemiesInOneStepHitsOnce) {
    CoopWorld w;
    ShotEnemy& a = MakeShotEnemy(-30.f);
    ShotEnemy& b = MakeShotEnemy(-31.f, "EnemyShield");
    auto* shot = Shot<BulletPlayerPUN2>(coop_shots::kBullet1, 2);
    shot->OnTriggerEnter2D(a.GetComponent<engine::Collider2D>());
    // The first contact has already removed the shot, yet a second one from the same step can
    // still be delivered. Without a guard in the shot the sum would be 2.
    shot->OnTriggerEnter2D(b.GetComponent<engine::Collider2D>());
    EXPECT_EQ(a.hits.size() + b.hits.size(), 1u);
}

TEST(CoopProjectiles, AFightersShotOnAColumnShowsItsShieldAndGoes) {
    // Codes 3, 5, 7 and 10 pass through an "Enemy" but must end on a column, and code 9 must end
    // there without its hammer blast.
    for (const int type : {0, 3, 5, 7, 9, 10}) {
        SCOPED_TRACE(type);
        CoopWorld w;
        engine::GameObject& rocket = MakeTagged("Rocket", -30.f);
        Column* column = rocket.AddComponent<Column>();
        auto* shot = Shot<BulletPlayerPUN2>(coop_shots::kBullet1, type);
        const engine::WeakRef<BulletPlayerPUN2> alive = shot;
        const int hammers = CountObjects("ExplodeHammer");
        shot->OnTriggerEnter2D(rocket.GetComponent<engine::Collider2D>());
        EXPECT_FALSE(alive);
        EXPECT_EQ(column->hits, 1) << "with both flags set";
        EXPECT_EQ(CountObjects("ExplodeHammer"), hammers);
    }
}

TEST(CoopProjectiles, AWhipBladeLiesOnTheGroundWhereItFellAndStaysUntilTakenAway) {
    CoopWorld w;
    auto* blade = Shot<BulletPlayerPUN2>(coop_shots::kSkill2Whip, BulletController::kWhipBlade);
    // The blade needs speed for the test to mean anything: still moving at 3 units a second, it
    // would be 15 units away after the 5 seconds below.
    blade->GetComponent<engine::Rigidbody2D>()->SetVelocity({3.f, -8.f});
    const engine::WeakRef<BulletPlayerPUN2> alive = blade;
    blade->OnTriggerEnter2D(MakeTagged("Platform", -30.f).GetComponent<engine::Collider2D>());
    // Landing sets y to the ground line and keeps x, so the blade lies right below the point of
    // contact.
    EXPECT_FLOAT_EQ(blade->transform()->position().y, BulletController::kGroundY);
    EXPECT_FLOAT_EQ(blade->transform()->position().x, kFar.x);
    w.s.StepSeconds(5.f);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(blade->transform()->position().x, kFar.x, 1e-4f) << "it lies still";
}

TEST(CoopProjectiles, AnEnemyShotByCodeOnEachTag) {
    // Who takes the shot's damage directly. A row with kNone may still leave a blast, which
    // appears at the shot, too far away to reach the fighter or the castle here.
    enum Reach { kNone, kFighter, kCastle };
    struct Case {
        int type;
        const char* tag;
        Reach hit;
        bool removed;
        const char* made = nullptr;
        bool burn = false, slow = false;
    };
    // Codes 13, 15, 16 and 17 do all their work by the blast they leave, while code 12 both hits
    // and leaves one. Code 18 slows a fighter without a direct hit, yet hits the castle. A shield
    // takes the shot and nobody is hurt. On the ground codes 12 and 16 burst, while 10, 18 and 21
    // carry on.
    const Case cases[] = {
        {10, "Player", kFighter, true},
        {14, "Player", kFighter, true},
        {21, "Player", kFighter, true}, // no water blast in co-op: a plain shot
        {11, "Player", kFighter, true},
        {12, "Player", kFighter, true, "ExplodeEnemy10", true},
        {13, "Player", kNone, true, "ExplodeBoss1"},
        {15, "Player", kNone, true, "ExplodeBoss7"},
        {16, "Player", kNone, true, "ExplodeBoss5"},
        {17, "Player", kNone, true, "ExplodeEnemy12"},
        {18, "Player", kNone, true, "ExplodeEnemy15", false, true},
        {20, "Player", kNone, false},
        {10, "MyTower", kCastle, true},
        {12, "MyTower", kCastle, true, "ExplodeEnemy10"},
        {18, "MyTower", kCastle, true, "ExplodeEnemy15"},
        {21, "MyTower", kCastle, true},
        {13, "MyTower", kNone, true, "ExplodeBoss1"},
        {20, "MyTower", kNone, false},
        {10, "Shield", kNone, true},
        {11, "Shield", kNone, true},
        {12, "Shield", kNone, true, "ExplodeEnemy10"},
        {18, "Shield", kNone, true},
        {20, "Shield", kNone, false},
        {10, "Platform", kNone, false},
        {18, "Platform", kNone, false},
        {21, "Platform", kNone, false},
        {12, "Platform", kNone, true, "ExplodeEnemy10"},
        {16, "Platform", kNone, true, "ExplodeBoss5"},
        {10, "Enemy", kNone, false},
        {30, "Enemy", kNone, false},
        {30, "Platform", kNone, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.type << " on " << c.tag);
        CoopWorld w;
        const std::string tag = c.tag;
        // The fighter is there in every row, even when something else is touched, so the checks
        // below also prove that it was left alone.
        ShotFighter& fighter = MakeFighter(-40.f);
        ShotEnemy& shooter = MakeShotEnemy(40.f);
        engine::GameObject* touched = fighter.gameObject();
        // A second enemy and not the shooter, so that passing through an ally is tested apart from
        // the shot's own source.
        if (tag == "Enemy") touched = MakeShotEnemy(-30.f).gameObject();
        if (tag != "Player" && tag != "Enemy") touched = &MakeTagged(tag, -30.f);
        ShotCastle* castle = tag == "MyTower" ? touched->AddComponent<ShotCastle>() : nullptr;
        // Templates are asked for by codes below 22 only; code 30 borrows the one for code 10 and
        // then gets its own code.
        auto* shot = Shot<BulletEnemyPUN>(content::CoopEnemyShotTemplate(c.type < 22 ? c.type : 10), c.type);
        ASSERT_NE(shot, nullptr);
        // The shot's _tar holds its shooter, which the fighter must receive as the attacker.
        shot->_tar = shooter.gameObject();
        const engine::WeakRef<BulletEnemyPUN> alive = shot;
        const int made = c.made ? CountObjects(c.made) : 0;
        shot->OnTriggerEnter2D(touched->GetComponent<engine::Collider2D>());
        EXPECT_EQ(!alive, c.removed);
        ASSERT_EQ(fighter.taken.size(), c.hit == kFighter ? 1u : 0u);
        if (c.hit == kFighter) {
            EXPECT_EQ(fighter.taken[0].damage, kDamage);
            EXPECT_EQ(fighter.taken[0].attacker, shooter.gameObject());
        }
        if (castle) {
            ASSERT_EQ(castle->hits.size(), c.hit == kCastle ? 1u : 0u);
            if (c.hit == kCastle) {
                EXPECT_EQ(castle->hits[0], kDamage);
            }
        }
        if (c.made) {
            EXPECT_EQ(CountObjects(c.made), made + 1) << c.made;
        }
        EXPECT_EQ(fighter.fires, c.burn ? 1 : 0);
        EXPECT_EQ(fighter.slows, c.slow ? 1 : 0);
        EXPECT_TRUE(shooter.hits.empty());
    }
}

TEST(CoopProjectiles, AThrownAxeStopsOnTheGroundAndAColumnShotPlantsItsColumn) {
    CoopWorld w;
    auto* axe = Shot<BulletEnemyPUN>(content::CoopEnemyShotTemplate(11), 11);
    axe->GetComponent<engine::Rigidbody2D>()->SetVelocity({4.f, -4.f});
    axe->OnTriggerEnter2D(MakeTagged("Platform", -30.f).GetComponent<engine::Collider2D>());
    EXPECT_FLOAT_EQ(axe->transform()->position().y, BulletController::kGroundY);
    // Moving the axe to the ground line is not enough: with its speed kept it would slide on or
    // sink.
    EXPECT_EQ(axe->GetComponent<engine::Rigidbody2D>()->velocity(), (engine::Vector2{0.f, 0.f}));

    engine::Resources::Register("TestColumn", [](engine::GameObject& go) { go.SetTag("Rocket"); });
    auto* seed = Shot<BulletEnemyPUN>(content::CoopEnemyShotTemplate(20), 20);
    // The shot plants whatever template its RK holds, so it has to be set before the contact.
    seed->RK = engine::Resources::Load("TestColumn");
    const engine::WeakRef<BulletEnemyPUN> flying = seed;
    seed->OnTriggerEnter2D(MakeTagged("Platform", -30.f).GetComponent<engine::Collider2D>());
    EXPECT_FALSE(flying);
    ASSERT_EQ(GameManager::AllColumn.size(), 1u);
    EXPECT_FLOAT_EQ(GameManager::AllColumn[0]->transform().position().x, kFar.x);
    // The column takes the shot's x but a fixed height, not the 3 at which the shot was flying.
    EXPECT_FLOAT_EQ(GameManager::AllColumn[0]->transform().position().y, BulletController::kColumnY);
}

TEST(CoopProjectiles, EachCodeLivesItsOwnTime) {
    struct Case {
        bool fighter;
        int code;
        float lifetime; // 0: until something removes it
    };
    // The same code can differ by side: 30 stays until removed as a fighter's shot but lasts 0.7 s
    // as an enemy's.
    const Case cases[] = {{true, 0, 0.7f},   {true, 1, 0.45f},  {true, 5, 0.3f},   {true, 10, 0.7f}, {true, 30, 0.f},
                          {true, 18, 1.5f},  {false, 10, 0.7f}, {false, 11, 0.7f}, {false, 15, 2.f}, {false, 16, 2.5f},
                          {false, 18, 1.5f}, {false, 20, 0.f},  {false, 30, 0.7f}, {false, 1, 0.45f}};
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << (c.fighter ? "fighter" : "enemy") << " code " << c.code);
        CoopWorld w;
        // A bare object without a template, so the time comes from the code alone. The code is set
        // after the component is added, so the shot must not settle its lifetime before that.
        engine::GameObject* go = engine::GameObject::Create("Shot");
        go->transform().SetPosition(kFar);
        if (c.fighter)
            go->AddComponent<BulletPlayerPUN2>()->type = c.code;
        else
            go->AddComponent<BulletEnemyPUN>()->type = c.code;
        const engine::WeakRef<engine::GameObject> shot = go;
        if (c.lifetime == 0.f) {
            // Twice the longest lifetime in the table, 2.5 s, so a shot that wrongly had any of
            // them would be gone.
            w.s.StepSeconds(5.f);
            EXPECT_TRUE(shot);
            continue;
        }
        // The end is caught between two checks: for 0.7 s the shot must live at 0.65 s and be gone
        // at 0.75 s.
        w.s.StepSeconds(c.lifetime - 0.05f);
        EXPECT_TRUE(shot);
        w.s.StepSeconds(0.1f);
        EXPECT_FALSE(shot);
    }
}

TEST(CoopProjectiles, ABombsBlastReachesEveryFighterCopyAndTheCastleWithinItsReach) {
    CoopWorld w;
    ShotFighter& near = MakeFighter(1.f);
    ShotFighter& other = MakeFighter(-0.5f);
    ShotFighter& far = MakeFighter(3.f);
    ShotCastle& castle = MakeShotCastle(0.5f);
    ShotEnemy& shooter = MakeShotEnemy(10.f);
    auto* bomb = Shot<BulletEnemyPUN>(content::CoopEnemyShotTemplate(13), 13);
    // Moved from kFar to x 0, among the targets. The platform it touches stays at -30, so a blast
    // placed at the contact instead of at the bomb would reach nobody.
    bomb->transform()->SetPosition({0.f, 1.f, 0.f});
    bomb->_tar = shooter.gameObject();
    bomb->OnTriggerEnter2D(MakeTagged("Platform", -30.f).GetComponent<engine::Collider2D>());
    // The contact only creates the blast; it takes a step to find the bodies around it.
    w.s.Step();
    // "ExplodeBoss1" reaches 1.3 either way.
    ASSERT_EQ(near.taken.size(), 1u);
    EXPECT_EQ(near.taken[0].damage, kDamage);
    EXPECT_EQ(near.taken[0].attacker, shooter.gameObject());
    EXPECT_EQ(other.taken.size(), 1u);
    // At x 3 this fighter is outside the 1.3 reach, while those at 1 and -0.5 and the castle at
    // 0.5 are inside.
    EXPECT_TRUE(far.taken.empty());
    // One blast counts once for the castle, and reaching fighters does not use it up.
    ASSERT_EQ(castle.hits.size(), 1u);
    EXPECT_EQ(castle.hits[0], kDamage);
}

} // namespace
