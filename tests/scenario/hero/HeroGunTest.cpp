// The gun stance under the real gun button and joystick: drawing the gun, firing, holding, the
// machine gun that roots the hero, the gatling that fires on the run, and the charge gun's pose.
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ClippedSprite.h"
#include "support/HeroFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using hero_testing::CountObjects;
using hero_testing::Gear;
using hero_testing::HeroFixture;
using testing::ElementsAre;

// The sign gives the direction: kStick steers right and -kStick steers left.
constexpr float kStick = 90.f; // the joystick's full deflection in interface units

// Each block builds its own stage, so the gun drawn by the tap cannot carry over into the hold.
TEST(HeroGun, ATapOnTheGunButtonOnlyDrawsTheGunAndAHeldOneFiresOnceItIsDrawn) {
    {
        SCOPED_TRACE("tap");
        HeroFixture stage([] { Gear(0, 0); });
        stage.Tap("BtnGun");
        EXPECT_TRUE(stage.hero().isGun);
        // The sequence has to match exactly, so an attack1 between swap and idle, meaning that the
        // tap fired, would fail here.
        EXPECT_THAT(stage.Watch(90, "idle"), ElementsAre("swap", "idle"));
        EXPECT_EQ(stage.hero().skeletonAnimationHead.get(), stage.hero().GunSkeleton());
        EXPECT_TRUE(stage.hero().systemBullet->activeSelf()) << "the ammunition shows with the gun";
    }
    {
        SCOPED_TRACE("hold");
        HeroFixture stage([] { Gear(0, 0); });
        stage.Down("BtnGun");
        stage.Step();
        int swapFrames = 0;
        // The cap of 90 frames ends the loop if the swap never finishes; the attack1 check below
        // then fails instead of the test hanging.
        while (stage.Animation() == "swap" && swapFrames < 90) {
            stage.Step();
            ++swapFrames;
        }
        EXPECT_EQ(stage.Animation(), "attack1");
        // 0.35 s at speed 1.2 lasts about 0.29 s. The frame stepped before the loop is not
        // counted, and 16 is only a lower bound.
        EXPECT_GE(swapFrames, 16) << "the shot waits for the whole swap (0.35 s at speed 1.2)";
    }
}

TEST(HeroGun, TheMachineGunRootsTheHeroUntilTheAttackButton) {
    HeroFixture stage([] { Gear(0, 7); });
    PlayerController& hero = stage.hero();
    stage.Down("BtnGun");
    stage.StepSeconds(0.8f);
    stage.Up();
    stage.StepSeconds(0.5f);
    // The button is already up, so the mode has outlived the press. Without it the checks below
    // would say nothing about rooting.
    ASSERT_TRUE(hero.isMachine);
    const float x = hero.transform()->position().x;
    // Finger 2 stays on the stick to the end. The jump and attack taps use fingers 3 and 4, so
    // once freed the hero runs off without a new push.
    stage.Down("Joystick", 2, {kStick, 0.f});
    stage.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(hero.transform()->position().x, x) << "rooted";
    EXPECT_EQ(stage.Animation(), "idle");
    stage.Tap("BtnJump", 3);
    EXPECT_FALSE(hero.isJump) << "and cannot jump";

    stage.Tap("BtnAttack", 4);
    EXPECT_FALSE(hero.isMachine);
    stage.StepSeconds(1.f);
    EXPECT_GT(hero.transform()->position().x, x + 1.f) << "the attack button frees it";
}

TEST(HeroGun, TheGatlingFiresOnTheRunAndKeepsItsFacing) {
    struct Case {
        float stick;
        const char* animation;
    };
    for (const Case c : {Case{-kStick, "attack_run_down"}, Case{kStick, "attack_run_up"}}) {
        SCOPED_TRACE(c.animation);
        HeroFixture stage([] { Gear(0, 10); });
        PlayerController& hero = stage.hero();
        stage.Down("BtnGun");
        // The run starts only after the first shot's animation, so the switch to the running
        // attack is seen from a gun already in action.
        ASSERT_TRUE(stage.StepUntil([&] { return stage.Animation() == "attack1"; }, 60));
        const float x = hero.transform()->position().x;
        stage.Down("Joystick", 2, {c.stick, 0.f});
        ASSERT_TRUE(stage.StepUntil([&] { return stage.Animation() == c.animation; }, 90));
        bool turned = false;
        for (int i = 0; i < 30; ++i) {
            stage.Step();
            // The flag latches: one flipped frame among the 30 fails the test even if the hero
            // turns back afterwards.
            turned = turned || hero.skeletonAnimationHead->skeleton.flipX;
        }
        EXPECT_FALSE(turned) << "faces right all along";
        EXPECT_TRUE(hero.isAttack || hero.isGunning);
        EXPECT_FLOAT_EQ(hero.rigi->velocity().x, c.stick > 0 ? 4.f : -4.f);
        EXPECT_GT(std::abs(hero.transform()->position().x - x), 1.f);
    }
}

TEST(HeroGun, SteeringReleasesAHoldGun) {
    HeroFixture stage([] { Gear(0, 8); });
    PlayerController& hero = stage.hero();
    stage.Down("BtnGun");
    stage.StepSeconds(0.6f);
    ASSERT_TRUE(hero.isFocus);
    EXPECT_GT(hero.crrTime, 0.f);
    stage.Down("Joystick", 2, {kStick, 0.f});
    // A single frame is all the release gets: both the focus and its timer must be cleared by the
    // first step after the stick moves.
    stage.Step();
    EXPECT_FALSE(hero.isFocus);
    EXPECT_EQ(hero.crrTime, 0.f);
}

TEST(HeroGun, TheChargeGunHoldsItsPoseWithOneEffectUntilTheRelease) {
    HeroFixture stage([] { Gear(0, 5); });
    PlayerController& hero = stage.hero();
    stage.Down("BtnGun");
    ASSERT_TRUE(stage.StepUntil([&] { return hero.isFocus1; }, 120));
    EXPECT_EQ(stage.Animation(), "attack2");
    // The pose loops (0.5 s a loop); every loop ends the action and the held button starts it again.
    stage.StepSeconds(2.5f);
    EXPECT_EQ(stage.Animation(), "attack2");
    // About five pose loops have passed in 2.5 s, so a restart that spawned its own effect would
    // show up as a count above one.
    EXPECT_EQ(CountObjects("EffQuenlor"), 1);
    EXPECT_EQ(hero.clipPowerGun6->clipRect().x, 0.f) << "the charge bar is full after 2 s";
    stage.Up();
    EXPECT_THAT(stage.Watch(90, "idle"), ElementsAre("attack2", "attack3", "idle"));
    EXPECT_EQ(CountObjects("EffQuenlor"), 0) << "the release fires the charge and takes its effect";
    EXPECT_FALSE(hero.isFocus1);
    EXPECT_EQ(hero.crrTime, 0.f);
}

TEST(HeroGun, AReleaseRightAfterAPoseLoopEndedStillFiresTheCharge) {
    HeroFixture stage([] { Gear(0, 5); });
    PlayerController& hero = stage.hero();
    stage.Down("BtnGun");
    ASSERT_TRUE(stage.StepUntil([&] { return hero.isFocus1; }, 120));
    // A loop of the pose ends the action in the animation phase; the held button starts it again only
    // in the next frame. Let go in between.
    ASSERT_TRUE(stage.StepUntil([&] { return !hero.isFocus1; }, 60));
    // isFocus1 is already false here, yet the animation is still attack2, which is why the
    // sequence below begins with it.
    stage.Up();
    EXPECT_THAT(stage.Watch(90, "idle"), ElementsAre("attack2", "attack3", "idle"));
    EXPECT_EQ(CountObjects("EffQuenlor"), 0);
}

TEST(HeroGun, TheChargeGunWantsTheConfirmationPickThroughThePointer) {
    struct Case {
        const char* name;
        bool joystickFirst;
        bool fires;
    };
    for (const Case c : {Case{"the finger on the gun is the pointer", false, true},
                         Case{"another finger is the pointer", true, false}}) {
        SCOPED_TRACE(c.name);
        HeroFixture stage([] { Gear(0, 5); });
        // Finger 1 pushes the stick straight up, so it takes the pointer without steering the hero
        // sideways. The gun finger then comes second.
        if (c.joystickFirst) stage.Down("Joystick", 1, {0.f, 60.f});
        stage.Step(2);
        stage.Down("BtnGun", 2);
        stage.Step(3);
        // The outcome is read from the gun stance: with another finger as the pointer, the press
        // does not even draw the gun.
        EXPECT_EQ(stage.hero().isGun, c.fires);
    }
}

} // namespace
