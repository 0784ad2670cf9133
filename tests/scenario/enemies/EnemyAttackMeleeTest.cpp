// Melee strikes against the real hero: reach, height and facing outside defense, the wide strike of kind 36,
// the reach-only strike in defense on the hero and the castle, the stuns and the pushes.
#include "support/EnemyAttackFixture.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

namespace {

using attack_testing::EnemyAttackFixture;
using attack_testing::Recorder;
using G = GameManager;

TEST(EnemyAttackMelee, ReachHeightAndFacingDecideTheHit) {
    struct Case {
        const char* name;
        int kind;
        float past, dy; // beyond the reach; the hero's height above the enemy
        bool right;
        bool hit;
    };
    // Distances from the edge of the reach: -0.1 inside, 0 on it, 0.4 and 0.5 past it.
    for (const Case c : {
             Case{"in front, facing right", 0, -0.1f, 0.f, true, true},
             Case{"in front, facing left", 0, -0.1f, 0.f, false, true},
             Case{"behind, facing right", 0, -0.1f, 0.f, false, false},
             Case{"0.39 above", 0, -0.1f, 0.39f, true, true},
             Case{"0.41 above", 0, -0.1f, 0.41f, true, false},
             Case{"0.41 below", 0, -0.1f, -0.41f, true, false},
             Case{"on the edge of the reach", 0, 0.f, 0.f, true, false},
             Case{"kind 36 behind, half a unit past the reach", 36, 0.4f, 0.f, false, true},
             Case{"kind 36 in front, 0.59 above", 36, 0.4f, 0.59f, true, true},
             Case{"kind 36 behind, 0.61 above", 36, 0.4f, 0.61f, false, false},
             Case{"kind 36 at the reach plus a half", 36, 0.5f, 0.f, true, false},
         }) {
        SCOPED_TRACE(c.name);
        EnemyAttackFixture stage;
        const float before = stage.HeroHealth();
        // "in front" puts the hero on the +x side when the enemy faces right, on the -x side when it faces left;
        // "behind" flips that.
        const bool heroRight = std::string(c.name).find("behind") == std::string::npos ? c.right : !c.right;
        EnemyController& e = stage.PlaceAtReach(c.kind, c.past, c.dy, c.right, heroRight);
        e.OnEvent("attack2", "attack");
        EXPECT_EQ(stage.HeroHealth() < before, c.hit);
    }
}

TEST(EnemyAttackMelee, InDefenseOnlyTheReachCountsOnTheHeroAndTheCastle) {
    struct Case {
        const char* name;
        bool castle;
        float pastReach;
        bool hit;
    };
    for (const Case c : {Case{"hero, high above and behind", false, 0.4f, true},
                         Case{"hero at the reach plus a half", false, 0.5f, false}, Case{"castle", true, 0.4f, true},
                         Case{"castle out of reach", true, 0.5f, false}}) {
        SCOPED_TRACE(c.name);
        EnemyAttackFixture stage;
        Recorder recorder;
        G::isDefense = true;
        const float before = stage.HeroHealth();
        EnemyController& e = stage.PlaceAtReach(0, c.pastReach, 2.f, true, false);
        e.damageEnemy = 500; // a defense enemy takes its damage from the wave, and no wave runs here
        if (c.castle) e._target = &recorder.MakeCastle();
        e.attackPlayer();
        if (c.castle) {
            ASSERT_EQ(recorder.castleHits.size(), c.hit ? 1u : 0u);
            if (c.hit) {
                EXPECT_EQ(recorder.castleHits[0].damage, e.damageEnemy);
            }
            EXPECT_FLOAT_EQ(stage.HeroHealth(), before);
        } else {
            EXPECT_EQ(stage.HeroHealth() < before, c.hit);
        }
        G::isDefense = false;
    }
}

// The first seed whose first roll of 0 to 99 is at most MAX.
uint32_t SeedRolling(int max) {
    for (uint32_t seed = 1;; ++seed) {
        engine::Random::InitState(seed);
        if (engine::Random::Range(0, 100) <= max) return seed;
    }
}

TEST(EnemyAttackMelee, KindTenStunsOnlyOnItsFirstEventAndNeverInDefense) {
    struct Case {
        const char* name;
        bool defense;
        int countBullet;
        bool stunned;
    };
    for (const Case c : {Case{"first event", false, 0, true}, Case{"second event", false, 1, false},
                         Case{"in defense", true, 0, false}}) {
        SCOPED_TRACE(c.name);
        EnemyAttackFixture stage;
        G::isDefense = c.defense;
        // Facing away, so its strike misses and the stun roll is the first draw.
        EnemyController& e = stage.Place(10, 0.5f, 0.f, false);
        e.countBullet = c.countBullet;
        engine::Random::InitState(SeedRolling(19));
        e.OnEvent("attack1", "attack");
        EXPECT_EQ(stage.hero().isSock, c.stunned);
        EXPECT_EQ(e.countBullet, c.defense ? 0 : 1);
        G::isDefense = false;
    }
}

TEST(EnemyAttackMelee, KindThirtyTwosFourthSweepPushesTheHeroOneUnitHitOrNot) {
    EnemyAttackFixture stage;
    EnemyController& e = stage.Place(32, -1.f, 0.f, true);
    e.distance = 1.f;
    for (int i = 0; i < 3; ++i)
        e.OnEvent("attack3", "attack");
    stage.StepSeconds(0.6f);
    const float x = stage.hero().transform()->position().x;
    EXPECT_NEAR(x, stage.heroAt.x, 0.05f) << "no push before the fourth";
    // Out of reach of the hit itself: the push needs only the distance below the reach and the height.
    e.distance = e.distanceAttack - 0.1f;
    const float before = stage.HeroHealth();
    e.OnEvent("attack3", "attack");
    EXPECT_EQ(e.countBullet, 4);
    stage.StepSeconds(0.6f);
    EXPECT_NEAR(stage.hero().transform()->position().x, x - 1.f, 0.1f) << "the enemy stands right of the hero";
    EXPECT_LT(stage.HeroHealth(), before);
}

TEST(EnemyAttackMelee, KindSeventeenPushesTheHeroTwoUnitsAwayAfterItsHit) {
    EnemyAttackFixture stage;
    EnemyController& e = stage.PlaceAtReach(17, -0.2f, 0.f, true, true);
    const float before = stage.HeroHealth();
    e.OnEvent("attack1", "attack");
    EXPECT_LT(stage.HeroHealth(), before);
    stage.StepSeconds(0.6f);
    EXPECT_NEAR(stage.hero().transform()->position().x, stage.heroAt.x + 2.f, 0.1f);
}

} // namespace
