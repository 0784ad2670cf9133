// The cameras that follow the fighter: by rule and range, and paused while they shake.
#include "hero/CameraFollow.h"
#include "platform/core/Camera.h"
#include "platform/core/InstantiateDestroy.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Places a fighter and a following camera in a world, steps it and compares the camera's position
// with worked-out numbers. typeCamera picks the rule that turns the fighter's x into the camera's
// x, and the arena flag picks the range that x is held in, so both are set before the first step.
// The first step also runs the camera's start, which may place it by itself; tests that care about
// the follow alone set the position again or use a known rule. The shake tests rely on isShake,
// which holds the follow back while it is true.
struct Rig {
    engine::GameObject* fighter;
    CameraFollow* follow;
};

// The fighter stands at y -2, so a camera that followed its height would not stay at 0.
Rig MakeRig(int typeCamera, float fighterX, float offsetX = 0.f) {
    engine::GameObject* fighter = engine::GameObject::Create("Fighter");
    fighter->transform().SetPosition({fighterX, -2.f, 0.f});
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->AddComponent<engine::Camera>();
    auto* follow = cam->AddComponent<CameraFollow>();
    follow->typeCamera = typeCamera;
    follow->offset = {offsetX, 0.f, 0.f};
    follow->Player = fighter;
    return {fighter, follow};
}

TEST(CameraFollow, FollowsTheFightersXByItsRuleWithinTheStagesRange) {
    struct Case {
        int type;
        bool arena;
        float fighterX, offsetX, cameraX;
    };
    // The unlimited rows show the rules: type 0 gives x - 2 (5 to 3), type 1 x / 20 (10 to 0.5),
    // type 2 x / 6 (6 to 1), type 3 x × 0.625 (8 to 5). An offset of -2 moves type 0 from 3 to 5,
    // so the offset is taken off. The rest reach a limit: a fighter at 18 would put type 0 at 16,
    // which the arena allows and the normal stage cuts to 13.
    for (const Case c : {
             Case{0, false, 5.f, 0.f, 3.f},
             Case{0, false, 18.f, 0.f, 13.f},
             Case{0, false, -12.f, 0.f, -6.5f},
             Case{0, false, 5.f, -2.f, 5.f},
             Case{0, true, 18.f, 0.f, 16.f},
             Case{0, true, 25.f, 0.f, 18.7f},
             Case{0, true, -12.f, 0.f, -10.7f},
             Case{1, false, 10.f, 0.f, 0.5f},
             Case{1, false, 18.f, 0.f, 0.6f},
             Case{1, false, -12.f, 0.f, -0.25f},
             Case{1, true, 18.f, 0.f, 0.9f},
             Case{2, false, 6.f, 0.f, 1.f},
             Case{2, false, 18.f, 0.f, 1.95f},
             Case{2, true, 18.f, 0.f, 3.f},
             Case{3, false, 8.f, 0.f, 5.f},
             Case{3, false, -12.f, 0.f, -4.1f},
             Case{3, true, -12.f, 0.f, -6.7f},
             Case{3, true, 18.f, 0.f, 11.25f},
         }) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << (c.arena ? " in the arena" : "") << ", fighter at "
                                        << c.fighterX);
        testing_support::Scenario world;
        GameManager::ResetToDefaults();
        GameManager::isArena = c.arena;
        Rig rig = MakeRig(c.type, c.fighterX, c.offsetX);
        world.Step();
        const engine::Vector3 p = rig.follow->transform()->position();
        EXPECT_NEAR(p.x, c.cameraX, 1e-5f);
        EXPECT_EQ(p.y, 0.f);
        EXPECT_EQ(p.z, -10.f);
    }
}

TEST(CameraFollow, ABackgroundCameraMovesOneUnitWhileTheFighterCrossesTwenty) {
    testing_support::Scenario world;
    GameManager::ResetToDefaults();
    GameManager::isArena = true; // the wider stage has room for all of it
    // x / 20 gives -0.4 here and 0.6 at x 12. The normal stage's lower limit of -0.25 would
    // shorten the move to 0.85.
    Rig rig = MakeRig(1, -8.f);
    world.Step();
    const float from = rig.follow->transform()->position().x;
    rig.fighter->transform().SetPosition({12.f, -2.f, 0.f});
    world.Step();
    EXPECT_NEAR(rig.follow->transform()->position().x - from, 1.f, 1e-5f);
}

TEST(CameraFollow, AnUnknownRuleOrAMissingFighterLeavesTheCameraWhereItIs) {
    testing_support::Scenario world;
    GameManager::ResetToDefaults();
    // Rules 0 to 3 move the camera; 4 is the first number without one.
    Rig odd = MakeRig(4, 5.f);
    Rig lost = MakeRig(0, 5.f);
    // Lets the start do its own placing first. The positions set next can then be changed by the
    // follow alone.
    world.Step();
    odd.follow->transform()->SetPosition({1.f, 2.f, -10.f});
    lost.follow->transform()->SetPosition({-3.f, 0.f, -10.f});
    // The camera's Player still refers to this fighter, and the frames after must cope with it
    // being gone.
    engine::Destroy(lost.fighter);
    world.Step(3);
    EXPECT_EQ(odd.follow->transform()->position(), (engine::Vector3{1.f, 2.f, -10.f}));
    EXPECT_EQ(lost.follow->transform()->position(), (engine::Vector3{-3.f, 0.f, -10.f}));
}

// The fighter stands at 9, so a camera placed by its start shows 9, while one left alone in the
// online modes stays at the 0 it was created at.
TEST(CameraFollow, StartsOverTheFighterOnlyOutsideTheOnlineModes) {
    struct Case {
        const char* name;
        bool arena, coop;
        float x;
    };
    for (const Case c :
         {Case{"single player", false, false, 9.f}, Case{"arena", true, false, 0.f}, Case{"co-op", false, true, 0.f}}) {
        SCOPED_TRACE(c.name);
        testing_support::Scenario world;
        GameManager::ResetToDefaults();
        GameManager::isArena = c.arena;
        GameManager::isDefenseMultiplayer = c.coop;
        Rig rig = MakeRig(7, 9.f); // a rule that never follows shows what the start alone did
        world.Step();
        EXPECT_EQ(rig.follow->transform()->position().x, c.x);
    }
}

TEST(CameraFollow, AShakePausesTheFollowAndItResumesWhereTheFighterIs) {
    testing_support::Scenario world;
    GameManager::ResetToDefaults();
    Rig rig = MakeRig(0, 5.f);
    world.Step();
    rig.follow->ShakeCamera();
    EXPECT_TRUE(rig.follow->isShake);
    // A follow that was not paused would head for 9 - 2 = 7, four units from the resting 3 and far
    // outside the 0.4 allowed below.
    rig.fighter->transform().SetPosition({9.f, -2.f, 0.f});
    float furthest = 0.f;
    for (int i = 0; i < 30; ++i) {
        world.Step();
        // Measured from 3, where the follow had put the camera before the shake.
        furthest = std::max(furthest, std::abs(rig.follow->transform()->position().x - 3.f));
    }
    EXPECT_TRUE(rig.follow->isShake);
    EXPECT_LE(furthest, 0.4f + 1e-4f) << "shakes around where it was, within the strength";
    EXPECT_GT(furthest, 0.f) << "and does shake";
    world.StepSeconds(0.2f);
    EXPECT_FALSE(rig.follow->isShake) << "0.6 s later it is over";
    // The follow needs a frame of its own after the shake to bring the camera to the fighter's new
    // place.
    world.Step();
    EXPECT_NEAR(rig.follow->transform()->position().x, 7.f, 1e-5f);
}

TEST(CameraFollow, AShakeOnTopOfAShakeStillEndsOnTheFollowPosition) {
    testing_support::Scenario world;
    GameManager::ResetToDefaults();
    Rig rig = MakeRig(0, 5.f);
    world.Step();
    rig.follow->ShakeCamera();
    // Ten frames in, the first shake is still running and may have the camera off its place. The
    // second must not take that spot as the one to come back to.
    world.Step(10);
    rig.follow->ShakeCamera1();
    // By now about 0.42 s have passed since the first shake began, less than its 0.6 s, yet the
    // flag must be down: the end of the second shake ends both.
    world.StepSeconds(0.25f);
    EXPECT_FALSE(rig.follow->isShake);
    EXPECT_NEAR(rig.follow->transform()->position().x, 3.f, 1e-5f);
    EXPECT_EQ(rig.follow->transform()->position().y, 0.f);
}

} // namespace
