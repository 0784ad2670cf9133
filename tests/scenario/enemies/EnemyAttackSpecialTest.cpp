// The attack table's rows that are not plain strikes or shots, against the real hero: the events that do nothing,
// the lunges and the combo step, the flame's damage each frame, the beam's reach, the witch's barrier and heal.
#include "support/EnemyAttackFixture.h"

#include "platform/ui/ClippedSprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using attack_testing::EnemyAttackFixture;
using G = GameManager;

// Sends one event per row and checks its immediate effects: the lunge flag, the hero's health, the
// combo counter and the absence of shots. No step runs, so anything that acts later is not seen
// here.
TEST(EnemyAttackEvents, EachRowActsForItsKindAnimationAndEventOnly) {
    struct Case {
        const char* name;
        int kind;
        const char* animation;
        // The event's name is independent of the animation's: kind 39 lunges on the event attack1
        // while playing the animation attack2.
        const char* event;
        bool moves, hurts;
        int combo;
    };
    // The hero stands in front, inside every reach, so any strike would land.
    for (const Case c : {
             Case{"kind 8 lunges on its footstep", 8, "attack1", "footstep", true, false, 0},
             Case{"kind 38 lunges on its footstep", 38, "attack1", "footstep", true, false, 0},
             Case{"kind 39 lunges on attack1", 39, "attack2", "attack1", true, false, 0},
             Case{"kind 0 does not lunge", 0, "attack1", "footstep", false, false, 0},
             Case{"the last boss strikes on attack1", 40, "attack1", "attack1", false, true, 0},
             Case{"kind 0 does nothing on attack1", 0, "attack1", "attack1", false, false, 0},
             Case{"every kind strikes on attack2", 5, "attack1", "attack2", false, true, 0},
             Case{"chuyen chains the combo", 40, "attack1", "chuyen", false, false, 1},
             Case{"kind 31's plain attack event does nothing", 31, "attack1", "attack", false, false, 0},
             Case{"kind 39's plain attack event does nothing", 39, "attack3", "attack", false, false, 0},
             Case{"kinds 25 to 30 do nothing", 26, "attack1", "attack", false, false, 0},
             Case{"kinds above 40 do nothing here", 43, "attack1", "attack", false, false, 0},
             Case{"names are case-sensitive", 0, "attack1", "Attack", false, false, 0},
             Case{"kind 33 strikes", 33, "attack2", "attack", false, true, 0},
         }) {
        SCOPED_TRACE(c.name);
        EnemyAttackFixture stage;
        // Kinds without a template of their own borrow kind 0's body.
        const bool borrowed = (c.kind >= 25 && c.kind <= 30) || c.kind > 40;
        EnemyController& e = stage.PlaceAtReach(borrowed ? 0 : c.kind, -0.3f, 0.f, true, true);
        // Overwritten after placing, so the event is handled as the row's kind even on a borrowed
        // body. For the other rows this writes the value the enemy already has.
        e.typeOfEnemy = c.kind;
        const float before = stage.HeroHealth();
        e.OnEvent(c.animation, c.event);
        EXPECT_EQ(e.isMove, c.moves);
        EXPECT_EQ(stage.HeroHealth() < before, c.hurts);
        EXPECT_EQ(e.countAttack, c.combo);
        // The flag for the next combo step must be set exactly when the counter has moved, which
        // only the chuyen row does.
        EXPECT_EQ(e.next, c.combo > 0);
        EXPECT_TRUE(EnemyAttackFixture::Shots().empty());
    }
}

// Health lost in each of FRAMES frames.
std::vector<float> LossPerFrame(EnemyAttackFixture& stage, int frames) {
    // Health is read right before and after each step, so every entry belongs to one frame. A
    // frame in which the hero gained health would show up as a negative loss.
    std::vector<float> losses;
    for (int f = 0; f < frames; ++f) {
        const float before = stage.HeroHealth();
        stage.Step();
        losses.push_back(before - stage.HeroHealth());
    }
    return losses;
}

// The flame is followed from its start event to its end event, with the loss measured frame by
// frame, because a single total would hide frames that did no damage.
TEST(EnemyAttackFlame, TheFlameBurnsEveryFrameItTouchesTheHeroUntilItsEnd) {
    struct Case {
        const char* name;
        int stage;
        float dx;
        bool right;
        float perFrame; // before the hero's spread of 0.9 to 1.1
    };
    for (const Case c :
         {Case{"below stage index 150", 149, 2.f, true, 150.f}, Case{"from stage index 150 on", 150, 2.f, true, 300.f},
          Case{"facing left", 10, -2.f, false, 150.f}, Case{"out of its reach of 3.6", 10, 5.f, true, 0.f}}) {
        SCOPED_TRACE(c.name);
        EnemyAttackFixture stage;
        EnemyController& e = stage.Place(34, c.dx, 0.f, c.right);
        // The damage doubles exactly at index 150: 149 still burns for 150 a frame, 150 already
        // for 300.
        e.crrStage = c.stage;
        e.OnEvent("attack2", "attack");
        EXPECT_TRUE(e.isRay);
        EXPECT_TRUE(e.isSkill);
        ASSERT_TRUE(e.firee);
        // The bounds are 135 to 165 for 150 and 270 to 330 for 300; floor and ceil leave room for
        // rounding. Out of reach both bounds are 0, so no loss at all is accepted.
        for (const float loss : LossPerFrame(stage, 10)) {
            EXPECT_GE(loss, std::floor(c.perFrame * 0.9f));
            EXPECT_LE(loss, std::ceil(c.perFrame * 1.1f));
        }
        // The end event clears both flags at once, but the flame object itself is expected to be
        // gone only after the next step.
        e.OnEvent("attack2", "end");
        EXPECT_FALSE(e.isRay);
        EXPECT_FALSE(e.isSkill);
        stage.Step();
        EXPECT_FALSE(e.firee);
        for (const float loss : LossPerFrame(stage, 5))
            EXPECT_EQ(loss, 0.f);
    }
}

TEST(EnemyAttackFlame, ADeadEnemysFlameHurtsNoMore) {
    EnemyAttackFixture stage;
    EnemyController& e = stage.Place(34, 2.f, 0.f, true);
    e.OnEvent("attack2", "attack");
    stage.Step();
    // No end event is sent, so death alone has to stop the flame. The step before it lets the
    // flame burn first, and the step after it gives the enemy one frame to react before losses are
    // measured.
    e.isdeath = true;
    stage.Step();
    for (const float loss : LossPerFrame(stage, 5))
        EXPECT_EQ(loss, 0.f);
}

// The two distances lie on either side of the limit, which is exclusive: 4.4 hits and 4.5 already
// misses.
TEST(EnemyAttackBeam, TheBeamTurnsTheEnemyAndHitsOnlyInsideFourAndAHalf) {
    for (const float d : {4.4f, 4.5f}) {
        SCOPED_TRACE(d);
        EnemyAttackFixture stage;
        // Facing away: the beam turns it to the hero first.
        EnemyController& e = stage.Place(39, d, 0.f, false);
        const float before = stage.HeroHealth();
        e.OnEvent("attack2", "attack");
        // The turn is expected at both distances, so it does not depend on the beam hitting.
        EXPECT_TRUE(e.isRight);
        EXPECT_EQ(stage.HeroHealth() < before, d < 4.5f);
    }
}

TEST(EnemyAttackWitch, HerFirstAttackPinsTheHeroBehindABarrier) {
    EnemyAttackFixture stage;
    EnemyController& e = stage.Place(18, 4.f, 0.f, true);
    // Cleared first because the flag is static: a value left from earlier would let the check pass
    // without any barrier.
    G::isBlock = false;
    e.OnEvent("attack1", "attack");
    EXPECT_TRUE(G::isBlock);
}

// The ally's health is set by hand to a known gap, then one heal is applied. Both the health and
// its bar must move by the same amount, and neither may pass full.
TEST(EnemyAttackWitch, HerHealAddsHerAmountAndClampsAtFullHealth) {
    struct Case {
        const char* name;
        float missing; // health the ally lacks, in units of the heal
        bool dead;
        float healed; // in units of the heal
        bool fullBar;
    };
    for (const Case c : {Case{"well below full", 2.f, false, 1.f, false}, Case{"nearly full", 0.5f, false, 0.5f, true},
                         Case{"dead", 2.f, true, 0.f, false}}) {
        SCOPED_TRACE(c.name);
        EnemyAttackFixture stage;
        EnemyController& witch = stage.Place(18, 6.f, 0.f, true);
        EnemyController& ally = stage.Place(0, 8.f, 0.f, true);
        // The healed enemy's own amount is what it gains.
        ASSERT_GT(ally.HP, 0);
        const float heal = static_cast<float>(ally.HP);
        // Despite the names, HealthMaxEnemy is the health the ally has now and currentHealthMax is
        // its full health.
        ally.HealthMaxEnemy = ally.currentHealthMax - c.missing * heal;
        ally.isdeath = c.dead;
        // The bar's left clip edge is the missing share of health, 0 when full. With a full health
        // of 1000 and a heal of 100, lacking two heals gives 0.2, and one heal brings it to 0.1.
        const float barX = c.missing * heal / ally.currentHealthMax;
        // Writing the health directly does not go through the enemy's own code, so the bar is set
        // to match before the heal.
        if (ally.ClipHealthEnemy) ally.ClipHealthEnemy->SetClipRect(barX, 0.f, 1.f, 1.f);
        const float before = ally.HealthMaxEnemy;
        witch.target = ally.gameObject();
        witch.OnEvent("attack2", "attack");
        // An ally lacking half a heal gains only that half, and a dead one gains nothing.
        EXPECT_NEAR(ally.HealthMaxEnemy - before, c.healed * heal, 0.5f);
        ASSERT_TRUE(ally.ClipHealthEnemy);
        const float shown = ally.ClipHealthEnemy->clipRect().x;
        // A full bar must sit at 0 itself, while the other cases allow for rounding in the
        // division. For the dead ally the expected edge is simply the one set before.
        if (c.fullBar)
            EXPECT_FLOAT_EQ(shown, 0.f);
        else
            EXPECT_NEAR(shown, barX - c.healed * heal / ally.currentHealthMax, 1e-4f);
    }
}

} // namespace
