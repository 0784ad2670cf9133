// The melee chain and the jump attack, played with the on-screen buttons of the real play scene.
#include "platform/physics/Rigidbody2D.h"
#include "support/HeroFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using hero_testing::Gear;
using hero_testing::HeroFixture;
using testing::ElementsAre;

// The hero's resting height: the jump tests expect a landing within 0.03 of it, and the hanging
// hero more than 0.5 above it.
constexpr float kGround = PlayerController::kGroundY;

// The loop notes each change of animation together with the step counter of that same frame. Six
// names mean five changes, so the counters read 0 when "attack1" starts, 1 to 3 for the next
// steps, and 4 when the chain wraps round to "attack1".
TEST(HeroMelee, AHeldAttackButtonChainsTheFourAttacksEachAtTheLastOnesChainingPoint) {
    for (const int weapon : {0, 2, 4, 11}) {
        SCOPED_TRACE(testing::Message() << "weapon " << weapon);
        HeroFixture stage([&] { Gear(weapon, 0); });
        PlayerController& hero = stage.hero();
        stage.Down("BtnAttack");
        // Seeded before the first step, so the list begins with "idle" and seen.back() has
        // something to compare with.
        std::vector<std::string> seen{stage.Animation()};
        std::vector<int> stepAtStart;
        for (int i = 0; i < 240 && seen.size() < 6; ++i) {
            stage.Step();
            if (stage.Animation() != seen.back()) {
                seen.push_back(stage.Animation());
                stepAtStart.push_back(hero.numberAttack);
            }
        }
        // After the fourth attack the chain starts over with "attack1", which does not chain on.
        ASSERT_THAT(seen, ElementsAre("idle", "attack1", "attack2", "attack3", "attack4", "attack1"));
        EXPECT_THAT(stepAtStart, ElementsAre(0, 1, 2, 3, 4)) << "each step starts once the previous one chained";
        // The release comes during the second "attack1", which must play out alone and leave the
        // counter at 0, not at the 4 it started with.
        stage.Up();
        EXPECT_THAT(stage.Watch(90, "idle"), ElementsAre("attack1", "idle"));
        EXPECT_FALSE(hero.isAttack);
        EXPECT_EQ(hero.numberAttack, 0);
    }
}

// Three cases on one hero, each ending in "idle" so that the next starts from a fresh chain: a
// lone tap, a second tap that comes too early, and taps timed by the counter.
TEST(HeroMelee, OneTapPlaysOneStepAndEachFurtherStepNeedsATapAfterTheChainingPoint) {
    HeroFixture stage([] { Gear(2, 0); });
    PlayerController& hero = stage.hero();
    stage.Tap("BtnAttack");
    EXPECT_THAT(stage.Watch(60, "idle"), ElementsAre("attack1", "idle")) << "a single tap";

    stage.Tap("BtnAttack");
    stage.Step(2);
    stage.Tap("BtnAttack"); // before "attack1" chains: taken up by the running step
    EXPECT_THAT(stage.Watch(60, "idle"), ElementsAre("attack1", "idle"));

    stage.Tap("BtnAttack");
    // The counter turning 1 marks the chaining point of "attack1", and 2 that of "attack2". A tap
    // right after each is what carries the chain on, so the third tap plays "attack3" and, with no
    // fourth, the hero goes idle.
    ASSERT_TRUE(stage.StepUntil([&] { return hero.numberAttack == 1; }, 60));
    stage.Tap("BtnAttack");
    ASSERT_TRUE(stage.StepUntil([&] { return hero.numberAttack == 2; }, 60));
    stage.Tap("BtnAttack");
    EXPECT_THAT(stage.Watch(90, "idle"), ElementsAre("attack3", "idle"));
}

TEST(HeroMelee, TheScythesFourthAttackTakesNoPress) {
    struct Case {
        int weapon;
        bool ignoresPresses;
    };
    for (const Case c : {Case{8, true}, Case{7, false}}) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon);
        HeroFixture stage([&] { Gear(c.weapon, 0); });
        PlayerController& hero = stage.hero();
        stage.Down("BtnAttack");
        ASSERT_TRUE(stage.StepUntil([&] { return stage.Animation() == "attack4"; }, 240));
        // Gathered over all frames of "attack4", since the flag need not be up in the first one;
        // for weapon 7 it must stay down in every frame.
        bool pinned = false;
        while (stage.Animation() == "attack4") {
            pinned = pinned || hero.isAtk4;
            stage.Step();
        }
        EXPECT_EQ(pinned, c.ignoresPresses);
        // The scythe starts a fresh chain once attack4 is over; the others chain on from attack4.
        EXPECT_EQ(stage.Animation(), "attack1");
        // The animation is "attack1" for both weapons, so the counter tells them apart: 0 is a
        // chain begun anew, 4 is one carried over from the fourth attack with the button still
        // held.
        EXPECT_EQ(hero.numberAttack, c.ignoresPresses ? 0 : 4);
    }
}

// The three delays fall before, inside and after the window: 0.02 s is too early, 0.2 s gives the
// jump attack, 0.5 s is too late. The button is pressed one frame plus the delay after the jump
// press. All three cases must end in the same resting state.
TEST(HeroMelee, AMeleePressInsideTheJumpWindowHangsTheHeroInAJumpAttack) {
    struct Case {
        float delay;
        bool jumpAttack;
    };
    for (const Case c : {Case{0.02f, false}, Case{0.2f, true}, Case{0.5f, false}}) {
        SCOPED_TRACE(testing::Message() << "attack " << c.delay << " s after the jump");
        HeroFixture stage([] { Gear(4, 0); });
        PlayerController& hero = stage.hero();
        stage.Step(10);
        stage.Down("BtnJump", 1);
        stage.Step();
        stage.Up(1);
        stage.StepSeconds(c.delay);
        ASSERT_EQ(stage.Animation(), "jump");
        stage.Down("BtnAttack", 2);
        stage.Step();
        stage.Up(2);
        if (c.jumpAttack) {
            EXPECT_EQ(stage.Animation(), "jumpatt1");
            // With no gravity the hero keeps its height, which the next four frames confirm.
            EXPECT_EQ(hero.rigi->gravityScale(), 0.f);
            const float y = hero.transform()->position().y;
            stage.Step(4);
            EXPECT_NEAR(hero.transform()->position().y, y, 1e-4f) << "hangs until its dive";
            EXPECT_GT(y, kGround + 0.5f);
        } else {
            EXPECT_EQ(stage.Animation(), "jump") << "the press only closes the step";
            EXPECT_TRUE(hero.isComplete);
        }
        stage.StepSeconds(1.5f);
        EXPECT_NEAR(hero.transform()->position().y, kGround, 0.03f) << "back on the ground";
        // The scale must be back at 2 after every case, or the hero would not fall from its next
        // jump as usual.
        EXPECT_EQ(hero.rigi->gravityScale(), 2.f);
        EXPECT_EQ(stage.Animation(), "idle");
        EXPECT_FALSE(hero.isAttack);
        EXPECT_FALSE(hero.isJump);
    }
}

TEST(HeroMelee, AGunPressDuringTheJumpAttackLetsTheHeroFall) {
    HeroFixture stage([] { Gear(4, 0); });
    PlayerController& hero = stage.hero();
    stage.Step(10);
    stage.Down("BtnJump", 1);
    stage.Step();
    stage.Up(1);
    stage.StepSeconds(0.2f);
    stage.Tap("BtnAttack", 2);
    ASSERT_EQ(stage.Animation(), "jumpatt1");
    // The gun comes out before the melee skeleton's dive: that skeleton no longer reports events.
    stage.Tap("BtnGun", 3);
    EXPECT_TRUE(hero.isGun);
    // Read straight after the gun tap, so the press itself has to restore gravity; without that
    // the hero would stay in the air for the second that follows.
    EXPECT_EQ(hero.rigi->gravityScale(), 2.f);
    stage.StepSeconds(1.f);
    EXPECT_NEAR(hero.transform()->position().y, kGround, 0.03f);
    EXPECT_EQ(stage.Animation(), "idle");
}

} // namespace
