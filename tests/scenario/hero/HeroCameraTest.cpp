// The play scene's camera after the hero.
#include "hero/CameraFollow.h"
#include "platform/core/World.h"
#include "play/UIGamePlayController.h"
#include "support/HeroFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using hero_testing::Gear;
using hero_testing::HeroFixture;

// Compares the camera with the hero at the start, after one second of walking and at the end of
// the stage. It keeps 2 units behind until its own limit stops it.
TEST(HeroCamera, TheMainCameraFollowsTheHeroTwoUnitsBehindWithinTheStage) {
    HeroFixture stage([] { Gear(0, 0); });
    // An empty stage: no wave comes to stand in the hero's way.
    if (auto* driver = engine::FindObjectOfType<UIGamePlayController>()) driver->CancelInvoke();
    PlayerController& hero = stage.hero();
    ASSERT_TRUE(hero.CMR);
    const engine::Transform& cam = *hero.CMR->transform();
    EXPECT_NEAR(cam.position().x, hero.transform()->position().x - 2.f, 1e-4f);
    stage.Down("Joystick", 1, {90.f, 0.f});
    stage.StepSeconds(1.f);
    EXPECT_NEAR(cam.position().x, hero.transform()->position().x - 2.f, 1e-4f);
    stage.StepSeconds(4.f);
    // The hero stops at 18. Two units behind would be 16, but the camera goes no further than 13.
    EXPECT_FLOAT_EQ(hero.transform()->position().x, 18.f);
    EXPECT_FLOAT_EQ(cam.position().x, 13.f) << "the right end of the stage";
    EXPECT_EQ(cam.position().z, -10.f);
}

// Keeps the largest distance from the resting place over 30 frames, because a single frame could
// catch the shake near its middle. Afterwards the camera must be back at exactly the same
// position, so shakes leave no drift.
TEST(HeroCamera, TheHerosShakeMovesTheCameraAndItSettlesBack) {
    HeroFixture stage([] { Gear(0, 0); });
    PlayerController& hero = stage.hero();
    const engine::Transform& cam = *hero.CMR->transform();
    const engine::Vector3 rest = cam.position();
    hero.CMR->ShakeCamera();
    float moved = 0.f;
    for (int i = 0; i < 30; ++i) {
        stage.Step();
        moved = std::max(moved, (cam.position() - rest).magnitude());
    }
    EXPECT_GT(moved, 0.05f);
    stage.StepSeconds(0.3f);
    EXPECT_EQ(cam.position(), rest);
}

} // namespace
