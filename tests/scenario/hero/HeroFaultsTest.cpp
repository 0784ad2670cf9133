// What could leave the hero stuck, hanging or attacking when it must not: a stunned stance switch,
// a skeleton without an animation the controls play, a jump attack whose dive never comes, a
// damaged loadout.
#include "platform/anim/SkeletonDataRegistry.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "support/HeroFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using hero_testing::Gear;
using hero_testing::HeroFixture;
using testing::ElementsAre;

constexpr float kGround = PlayerController::kGroundY;

// Replaces a shipped skeleton of this world before the hero takes it.
void Reshape(const std::string& name, const std::function<void(engine::SkeletonData&)>& change) {
    // Works on a copy and registers it again under its own name. The tests call this from the
    // fixture's setup, because a hero that already holds its skeleton would not take the change.
    auto& registry = engine::SkeletonDataRegistry::Current();
    engine::SkeletonData data = *registry.Find(name);
    change(data);
    ASSERT_TRUE(registry.Register(std::move(data)));
}

// Taps the gun button and waits until the drawing animation has given way to "idle", so the caller
// starts from a settled gun stance.
void DrawGun(HeroFixture& stage) {
    stage.Tap("BtnGun", 9);
    ASSERT_TRUE(stage.StepUntil([&] { return stage.Animation() == "idle"; }, 90));
    ASSERT_TRUE(stage.hero().isGun);
}

// A press for the other stance normally switches at once: the attack button puts the gun away and
// starts "attack1", the gun button starts "swap". With isSock set, the same presses change neither
// the stance nor the animation.
TEST(HeroFaults, AStunnedHeroDoesNotAttackBySwitchingStance) {
    struct Case {
        const char* name;
        bool gunOut, pressGun, stunned;
        bool gunAfter;
        const char* animation;
    };
    for (const Case c : {Case{"stunned, gun out, attack press", true, false, true, true, "idle"},
                         Case{"stunned, melee out, gun press", false, true, true, false, "idle"},
                         Case{"gun out, attack press", true, false, false, false, "attack1"},
                         Case{"melee out, gun press", false, true, false, true, "swap"}}) {
        SCOPED_TRACE(c.name);
        HeroFixture stage([] { Gear(4, 0); });
        PlayerController& hero = stage.hero();
        if (c.gunOut) DrawGun(stage);
        hero.isSock = c.stunned;
        stage.Tap(c.pressGun ? "BtnGun" : "BtnAttack");
        stage.Step(2);
        EXPECT_EQ(hero.isGun, c.gunAfter);
        EXPECT_EQ(stage.Animation(), c.animation);
        // The current skeleton has to match the stance, or later animations would go to the one
        // that is not in use.
        EXPECT_EQ(hero.skeletonAnimationHead.get(), c.gunAfter ? hero.GunSkeleton() : hero.MeleeSkeleton());
    }
}

// The chain from "attack1" leads to "attack2", which is taken out here. The hero has to treat the
// missing animation as one that has completed; otherwise isAttack would stay set and the controls
// would wait for an end that never comes.
TEST(HeroFaults, AMissingAnimationIsLoggedAndEndsTheActionAsIfItCompleted) {
    engine::Log::StartCapture();
    HeroFixture stage([] {
        Gear(4, 0);
        Reshape("Wp/4", [](engine::SkeletonData& d) {
            std::erase_if(d.animations, [](const engine::AnimationData& a) { return a.name == "attack2"; });
        });
    });
    PlayerController& hero = stage.hero();
    stage.Down("BtnAttack");
    stage.StepSeconds(2.f);
    EXPECT_THAT(stage.Watch(1), testing::Contains("attack1")) << "the held button keeps attacking";
    stage.Up();
    // Released, the hero must get back to "idle" within 90 frames, with both flags as they are
    // after a normal attack.
    EXPECT_THAT(stage.Watch(90, "idle"), testing::Contains("idle"));
    EXPECT_FALSE(hero.isAttack);
    EXPECT_TRUE(hero.isComplete);
    engine::Log::StopCapture();
    int logged = 0;
    for (const auto& line : engine::Log::Captured())
        if (line.text.find("has no animation \"attack2\"; the action ends") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 1) << "logged once, not every frame";
}

// The end of "swap" normally clears isSwap. Without that animation the flag has to fall anyway,
// and walking more than a unit in half a second shows that nothing holds the hero back.
TEST(HeroFaults, AGunWithoutItsDrawingAnimationStillComesOutAndLetsTheHeroMove) {
    HeroFixture stage([] {
        Gear(0, 3);
        Reshape("Gun/3", [](engine::SkeletonData& d) {
            std::erase_if(d.animations, [](const engine::AnimationData& a) { return a.name == "swap"; });
        });
    });
    PlayerController& hero = stage.hero();
    stage.Tap("BtnGun");
    stage.Step(2);
    EXPECT_TRUE(hero.isGun);
    EXPECT_FALSE(hero.isSwap);
    const float x = hero.transform()->position().x;
    stage.Down("Joystick", 2, {90.f, 0.f});
    stage.StepSeconds(0.5f);
    EXPECT_GT(hero.transform()->position().x, x + 1.f);
}

// Jumps and presses attack inside the jump window: the hero hangs in "jumpatt1".
void HangInJumpAttack(HeroFixture& stage) {
    // The first steps let the hero settle before the jump. The attack follows 0.2 seconds later,
    // while the hero is still in the air, and gravity at 0 is what keeps it hanging there.
    stage.Step(10);
    stage.Tap("BtnJump", 1);
    stage.StepSeconds(0.2f);
    stage.Tap("BtnAttack", 2);
    ASSERT_EQ(stage.Animation(), "jumpatt1");
    ASSERT_EQ(stage.hero().rigi->gravityScale(), 0.f);
}

// The dive is triggered by the events of "jumpatt1", so clearing them leaves nothing to end the
// hang. Gravity has to return to 2 by another way and bring the hero down.
TEST(HeroFaults, AJumpAttackWithoutItsDiveEndsOnTheGroundAnyway) {
    HeroFixture stage([] {
        Gear(4, 0);
        Reshape("Wp/4", [](engine::SkeletonData& d) {
            for (auto& a : d.animations)
                if (a.name == "jumpatt1") a.events.clear();
        });
    });
    HangInJumpAttack(stage);
    stage.StepSeconds(1.5f);
    EXPECT_EQ(stage.hero().rigi->gravityScale(), 2.f);
    EXPECT_NEAR(stage.hero().transform()->position().y, kGround, 0.03f);
}

TEST(HeroFaults, AHeroThatDiesHangingFallsAtOnce) {
    HeroFixture stage([] { Gear(4, 0); });
    HangInJumpAttack(stage);
    // Death plays "fall" over the jump attack: the dive will not come.
    stage.hero().isDeath = true;
    // The flag goes up before the animation changes, so the hero is already dead when "fall"
    // replaces the jump attack.
    stage.hero().SetAnim("fall", false);
    stage.Step(2);
    EXPECT_EQ(stage.hero().rigi->gravityScale(), 2.f);
    stage.StepSeconds(1.f);
    // Checked a second time, so that nothing left over from the jump attack switches gravity off
    // again during the fall.
    EXPECT_EQ(stage.hero().rigi->gravityScale(), 2.f);
    EXPECT_NEAR(stage.hero().transform()->position().y, kGround, 0.03f);
}

// Sets a weapon and a talent level that their tables do not hold. Each is named in the log, and
// the hero must still start with health and obey attack, jump, joystick and gun.
TEST(HeroFaults, ADamagedLoadoutIsLoggedAndLeavesAHeroThatTakesPresses) {
    engine::Log::StartCapture();
    HeroFixture stage([] {
        Gear(4, 2);
        GameManager::idWp = 15;
        GameManager::idSkin = 3;
        GameManager::levelSkin[3] = 0;
        GameManager::levelTalentDef[3] = 9;
    });
    engine::Log::StopCapture();
    EXPECT_TRUE(engine::Log::CapturedContains("damageWp: no item 15"));
    EXPECT_TRUE(engine::Log::CapturedContains("TalentDef: item 3 has no entry 9"));
    PlayerController& hero = stage.hero();
    EXPECT_GT(hero.HealthMaxPlayer, 0.f);
    stage.Tap("BtnAttack");
    stage.Tap("BtnJump", 2);
    stage.Down("Joystick", 3, {90.f, 0.f});
    stage.StepSeconds(1.f);
    stage.Tap("BtnGun", 4);
    stage.StepSeconds(1.f);
    EXPECT_TRUE(hero.isGun);
}

// The step from "attack1" to "attack2" depends on the hero hearing its skeleton. If switching off
// dropped the listener and switching on did not restore it, the chain would stop at "attack1".
TEST(HeroFaults, AHeroSwitchedOffAndOnStillHearsItsSkeleton) {
    HeroFixture stage([] { Gear(4, 0); });
    PlayerController& hero = stage.hero();
    hero.gameObject()->SetActive(false);
    stage.Step();
    hero.gameObject()->SetActive(true);
    stage.Step(HeroFixture::kSettleFrames);
    stage.Down("BtnAttack");
    EXPECT_THAT(stage.Watch(60, "attack2"), ElementsAre("idle", "attack1", "attack2")) << "attack1 chains";
}

} // namespace
