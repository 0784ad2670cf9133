// Running under the joystick and the desktop keys, the stage edges and an enemy barrier.
#include "platform/anim/SkeletonAfterimage.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"
#include "support/HeroFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using hero_testing::Gear;
using hero_testing::HeroFixture;

constexpr float kStick = 90.f; // the joystick's full deflection in interface units

// Only the sign of the deflection sets the speed: 0.3 of the stick is 27 units and gives the same
// 4 units a second as the full 90. The arrow on that side lights only at the full 90, while the
// thumb's light is on for as long as the stick is held.
TEST(HeroMovement, AnyDeflectionRunsAtFullSpeedAndOnlyAFullOneLightsAnArrow) {
    struct Case {
        float deflection; // of a full one
        float velocity;
        bool right, left;
    };
    for (const Case c : {Case{0.3f, 4.f, false, false}, Case{1.f, 4.f, true, false}, Case{-0.5f, -4.f, false, false},
                         Case{-1.f, -4.f, false, true}}) {
        SCOPED_TRACE(c.deflection);
        HeroFixture stage([] { Gear(0, 0); });
        PlayerController& hero = stage.hero();
        stage.Down("Joystick", 1, {c.deflection * kStick, 0.f});
        stage.Step(10);
        EXPECT_FLOAT_EQ(hero.rigi->velocity().x, c.velocity);
        EXPECT_EQ(stage.Animation(), "run");
        EXPECT_EQ(hero.isright, c.velocity > 0.f);
        EXPECT_EQ(hero.skeletonAnimationHead->skeleton.flipX, c.velocity < 0.f);
        EXPECT_TRUE(hero.lightThumb->activeSelf());
        EXPECT_EQ(hero.lightright->activeSelf(), c.right);
        EXPECT_EQ(hero.lightleft->activeSelf(), c.left);

        stage.Up();
        stage.Step(3);
        // Run is -1 while no direction is held, and the velocity must fall to 0 with it instead of
        // fading out later.
        EXPECT_EQ(hero.Run, -1) << "letting go stops the hero";
        EXPECT_FLOAT_EQ(hero.rigi->velocity().x, 0.f);
        EXPECT_EQ(stage.Animation(), "idle");
        EXPECT_FALSE(hero.lightThumb->activeSelf());
    }
}

// Each key is checked through the state its on-screen control would cause. The keys are pressed
// one after another on the same hero, so each is released before the next one goes down.
TEST(HeroMovement, TheDesktopKeysSteerJumpAndAttackLikeTheControls) {
    HeroFixture stage([] { Gear(0, 0); });
    PlayerController& hero = stage.hero();
    engine::Input::PressKey(engine::KeyCode::D);
    stage.Step(10);
    // The D key counts as a full deflection: full speed, and the right arrow lit as well.
    EXPECT_FLOAT_EQ(hero.rigi->velocity().x, 4.f);
    EXPECT_TRUE(hero.lightright->activeSelf());
    engine::Input::ReleaseKey(engine::KeyCode::D);
    stage.Step(2);
    EXPECT_EQ(hero.Run, -1);

    // A key is read by the controls' update, so the hero answers it one frame later.
    engine::Input::PressKey(engine::KeyCode::Space);
    stage.Step(2);
    EXPECT_TRUE(hero.isJump);
    engine::Input::ReleaseKey(engine::KeyCode::Space);
    // Time for the jump to end, so that J starts the ground chain's "attack1" and not an attack in
    // the air.
    stage.StepSeconds(1.5f);

    engine::Input::PressKey(engine::KeyCode::J);
    stage.Step(2);
    EXPECT_EQ(stage.Animation(), "attack1");
    engine::Input::ReleaseKey(engine::KeyCode::J);
    engine::Input::PressKey(engine::KeyCode::K);
    stage.Step(2);
    EXPECT_TRUE(hero.isGun);
}

// Two ranges apply together: the stage from -12 to 18, and 2.6 to either side of a barrier. For a
// barrier at 20 the second is 17.4 to 22.6, which the stage cuts to 17.4 to 18, so a hero put at
// 10 moves to 17.4 and one put at 25 moves to 18.
TEST(HeroMovement, TheHeroStaysOnTheStageAndNearABarrierThatPinsIt) {
    struct Case {
        const char* name;
        bool barrier;
        float barrierX, from, to;
    };
    for (const Case c : {
             Case{"left edge", false, 0.f, -20.f, -12.f},
             Case{"right edge", false, 0.f, 25.f, 18.f},
             Case{"inside", false, 0.f, 5.f, 5.f},
             Case{"barrier at 20 keeps 17.4 to 18: from inside", true, 20.f, 10.f, 17.4f},
             Case{"barrier at 20 keeps 17.4 to 18: from past the edge", true, 20.f, 25.f, 18.f},
             Case{"barrier at 20 keeps 17.4 to 18: within", true, 20.f, 17.7f, 17.7f},
             Case{"barrier at -11 keeps -12 to -8.4: right of it", true, -11.f, 0.f, -8.4f},
             Case{"barrier at -11 keeps -12 to -8.4: past the edge", true, -11.f, -20.f, -12.f},
             Case{"barrier at 3 keeps 0.4 to 5.6: right", true, 3.f, 10.f, 5.6f},
             Case{"barrier at 3 keeps 0.4 to 5.6: left", true, 3.f, -5.f, 0.4f},
         }) {
        SCOPED_TRACE(c.name);
        HeroFixture stage([] { Gear(0, 0); });
        PlayerController& hero = stage.hero();
        // The flag alone turns the barrier on. The cases without one still write a position of 0,
        // and the hero at 5 stays there, although a barrier at 0 would pull it in to 2.6.
        GameManager::isBlock = c.barrier;
        hero.posShield = {c.barrierX, PlayerController::kGroundY, 0.f};
        engine::Vector3 p = hero.transform()->position();
        hero.transform()->SetPosition({c.from, p.y, p.z});
        // One frame is enough: the hero is put back at once, not walked back.
        stage.Step();
        EXPECT_NEAR(hero.transform()->position().x, c.to, 1e-5f);
        EXPECT_NEAR(hero.transform()->position().y, p.y, 0.01f) << "y is kept";
    }
}

// Six seconds at 4 units a second cover up to 24 units. The furthest x of all frames is kept, not
// the last one, so the check fails both when the edge is never reached and when a single frame
// oversteps it.
TEST(HeroMovement, RunningRightEndsAtTheStageEdge) {
    HeroFixture stage([] { Gear(0, 0); });
    PlayerController& hero = stage.hero();
    stage.Down("Joystick", 1, {kStick, 0.f});
    float furthest = 0.f;
    for (int i = 0; i < 360; ++i) {
        stage.Step();
        furthest = std::max(furthest, hero.transform()->position().x);
    }
    EXPECT_FLOAT_EQ(furthest, PlayerController::kMaxX);
}

// Death is set by flag, with the stick then held fully over: x and the "idle" animation must not
// change, while half a second still counts up in crrTime and the afterimage is switched on. The
// timer's tolerance of 0.02 s is a little more than one frame.
TEST(HeroMovement, ADeadHeroIsNeitherMovedNorAnimatedButItsHoldTimerAndAfterimageRun) {
    HeroFixture stage([] { Gear(0, 0); });
    PlayerController& hero = stage.hero();
    hero.isDeath = true;
    hero.isFocus = true;
    hero.isZorbin = true;
    const float x = hero.transform()->position().x;
    stage.Down("Joystick", 1, {kStick, 0.f});
    stage.StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(hero.transform()->position().x, x);
    EXPECT_EQ(stage.Animation(), "idle");
    EXPECT_NEAR(hero.crrTime, 0.5f, 0.02f);
    const auto* after = hero.skeletonAnimationHead->GetComponent<engine::SkeletonAfterimage>();
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->enabled());
}

// The bonus is half the base in whole numbers: 101 + 50 = 151, the odd half being dropped. It
// counts on both sides of the hero, and a distance of exactly 5 is already outside.
TEST(HeroMovement, TheSoulSwordRaisesMeleeDamageWithinFiveUnits) {
    struct Case {
        float distance;
        int damage;
    };
    for (const Case c : {Case{4.f, 151}, Case{-4.9f, 151}, Case{5.f, 101}, Case{6.f, 101}}) {
        SCOPED_TRACE(c.distance);
        HeroFixture stage([] { Gear(0, 0); });
        PlayerController& hero = stage.hero();
        // The base from which damagePlayerWp is worked out again while the scene runs. The bonus
        // never goes into the base, which is why the damage returns to 101 once the sword is
        // inactive.
        hero.curDamagePlayerWp = 101;
        engine::GameObject* soul = engine::GameObject::Create("SoulLsword");
        soul->transform().SetPosition({hero.transform()->position().x + c.distance, 0.f, 0.f});
        hero.SoulLsword = soul;
        stage.Step();
        EXPECT_EQ(hero.damagePlayerWp, c.damage);
        soul->SetActive(false);
        stage.Step();
        EXPECT_EQ(hero.damagePlayerWp, 101) << "an inactive soul sword does nothing";
    }
}

} // namespace
