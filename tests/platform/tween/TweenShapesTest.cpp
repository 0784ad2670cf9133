/*
 * Checks the values that the different kinds of tween write: positions, angles, plain values,
 * colours, shakes, paths and jumps. Tests step a Scenario at 60 frames per second, sample the
 * object on the way where the route matters, and compare the end exactly. Many set a linear ease,
 * so that half the time means half the way and the expected midpoints can be worked out by hand.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/tween/ITintable.h"
#include "platform/tween/Tween.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;
using testing_support::Scenario;

namespace {

// Keeps the last colour written, so a test can read straight from the field what a tint or fade
// did.
class Swatch : public Behaviour, public ITintable {
  public:
    Color tweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
    Color color = Color::white();
};

class TweenShapes : public ::testing::Test {
  protected:
    Transform* t() { return &go->transform(); }
    Vector3 pos() const { return go->transform().position(); }

    Scenario world;
    GameObject* go = GameObject::Create("mover");
    int completions = 0;
};

TEST_F(TweenShapes, AxisMovesLeaveTheOtherCoordinatesToOthers) {
    Tween::MoveX(t(), 4.f, 1.f);
    for (int i = 1; i <= 60; ++i) {
        // Passes the tween's own x back and changes y, ending at -0.1 * 60 = -6. A MoveX that
        // wrote the whole position would pull y back to its start.
        go->transform().SetPosition({pos().x, -0.1f * static_cast<float>(i), 0.f}); // gravity, say
        world.Step();
    }
    EXPECT_EQ(pos().x, 4.f);
    EXPECT_FLOAT_EQ(pos().y, -6.f);
}

TEST_F(TweenShapes, LocalMovesAreRelativeToTheParent) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10.f, 0.f, 0.f});
    go->transform().SetParent(&parent->transform(), false);
    Tween::LocalMove(t(), {1.f, 2.f, 0.f}, 0.5f);
    Tween::LocalMoveY(&parent->transform(), 1.f, 0.5f);
    world.Step(30);
    EXPECT_EQ(go->transform().localPosition(), (Vector3{1.f, 2.f, 0.f}));
    // The parent ends at (10, 1, 0) and the child at local (1, 2, 0), so the world position is
    // their sum.
    EXPECT_EQ(pos(), (Vector3{11.f, 3.f, 0.f}));
}

// The same angle, whatever number of whole turns apart.
::testing::AssertionResult SameAngle(float a, float b) {
    // std::remainder gives a result between -180 and 180, so angles just under a full turn apart
    // still come out close: 359.9999 against 0 gives -0.0001, where fmod would give 359.9999.
    if (std::fabs(std::remainder(a - b, 360.f)) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " are different angles";
}

TEST_F(TweenShapes, RotationTakesTheWayItsModeSays) {
    struct Case {
        const char* name;
        float from, to;
        RotateMode mode;
        bool relative;
        float halfway, end;
    };
    // From 350 to 10 the short way is +20, so halfway is 360. From 0 to 270 it is -90, so halfway
    // is -45. The relative row ends at 30 - 360 = -330, with -150 halfway.
    const Case cases[] = {
        {"fast takes the short way over 360", 350.f, 10.f, RotateMode::Fast, false, 360.f, 10.f},
        {"fast never turns more than half", 0.f, 270.f, RotateMode::Fast, false, -45.f, 270.f},
        {"beyond 360 turns the whole way", 0.f, -360.f, RotateMode::FastBeyond360, false, -180.f, -360.f},
        {"relative turns by the amount", 30.f, -360.f, RotateMode::Fast, true, -150.f, -330.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go->transform().SetRotation(c.from);
        Tween::Rotate(t(), c.to, 1.f, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
        world.Step(30);
        // Midway only the direction counts, as the angle may be given a whole turn apart. The end
        // must be the very number asked for, such as 270 and not -90.
        EXPECT_TRUE(SameAngle(go->transform().rotation(), c.halfway));
        world.Step(30);
        EXPECT_EQ(go->transform().rotation(), c.end);
    }
}

TEST_F(TweenShapes, EndlessSpinRestartsFromItsStartAngle) {
    // A turn takes 15 frames, so the loop below covers four. Frame 14 of a turn is at -336, which
    // satisfies the check on the lowest angle.
    Tween::LocalRotate(t(), -360.f, 0.25f, RotateMode::FastBeyond360).SetEase(Ease::Linear).SetLoops(-1);
    float lowest = 0.f;
    for (int i = 0; i < 60; ++i) {
        world.Step();
        lowest = std::min(lowest, go->transform().localRotation());
        EXPECT_LE(go->transform().localRotation(), 0.f);
    }
    EXPECT_LT(lowest, -300.f);
}

TEST_F(TweenShapes, ValueTweensHandTheirValueToTheCallback) {
    std::vector<float> seen;
    Tween::Value(15.f, 0.f, 15.f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear).OnComplete([&] {
        ++completions;
    });
    world.StepSeconds(7.5f);
    // Going from 15 to 0 in 15 seconds, the value equals the seconds left.
    EXPECT_NEAR(seen.back(), 7.5f, 1e-3f);
    world.StepSeconds(7.5f);
    EXPECT_EQ(seen.back(), 0.f);
    EXPECT_EQ(completions, 1);
    // Sorted when read backwards means that the values never rose on the way down.
    EXPECT_TRUE(std::is_sorted(seen.rbegin(), seen.rend()));

    Vector3 last{};
    Tween::Value(Vector3{}, Vector3{1.f, 2.f, 3.f}, 0.5f, [&](Vector3 v) { last = v; });
    world.Step(30);
    EXPECT_EQ(last, (Vector3{1.f, 2.f, 3.f}));
}

TEST_F(TweenShapes, TintAndFadeDriveTheColourOfATintable) {
    Swatch* swatch = go->AddComponent<Swatch>();
    Tween::Tint(swatch, Color{0.2f, 0.4f, 0.6f, 0.8f}, 0.5f);
    world.Step(30);
    EXPECT_EQ(swatch->color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    Tween::Fade(swatch, 0.f, 0.5f).SetDelay(1.5f).OnComplete([&] { ++completions; });
    // The delay of 1.5 seconds is 90 frames, so after 89 the colour is untouched. The next 31
    // complete the delay and the 30 frames of the fade, which changes alpha alone.
    world.Step(89);
    EXPECT_EQ(swatch->color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    world.Step(31);
    EXPECT_EQ(swatch->color, (Color{0.2f, 0.4f, 0.6f, 0.f}));
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenShapes, ATintDiesWithItsComponent) {
    Swatch* swatch = go->AddComponent<Swatch>();
    TweenHandle h = Tween::Fade(swatch, 0.f, 1.f).OnComplete([&] { ++completions; });
    world.Step(10);
    // Destroys the component but not its object. The fade must end with the component it tints,
    // leaving nothing for KillTweensOf to find on go.
    Destroy(swatch);
    world.Step(60);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::KillTweensOf(go), 0);
}

TEST_F(TweenShapes, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
    const Vector3 start{2.f, -1.f, -10.f};
    go->transform().SetPosition(start);
    Tween::Shake(t(), 0.6f, 0.4f, 20, 50.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    float farthest = 0.f;
    for (int i = 0; i < 36; ++i) {
        world.Step();
        farthest = std::max(farthest, Vector3::Distance(pos(), start));
        // The shake stays in the xy plane, so a depth such as -10 is kept on every frame.
        EXPECT_EQ(pos().z, start.z);
    }
    // The lower bound shows that it really moved, and the small slack below allows for float
    // rounding in the distance.
    EXPECT_GT(farthest, 0.1f);
    EXPECT_LE(farthest, 0.4f + 1e-5f);
    EXPECT_EQ(pos(), start);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenShapes, PathPassesThroughEveryWaypointAndEndsOnTheLast) {
    const std::vector<Vector3> waypoints{{2.f, 3.f, 0.f}, {5.f, 1.f, 0.f}, {6.f, -2.f, 0.f}};
    Tween::Path(t(), waypoints, 2.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Starts far above any distance on this path, so the first sample replaces it.
    std::vector<float> closest(waypoints.size(), 1e9f);
    float longestStep = 0.f;
    Vector3 previous = pos();
    for (int i = 0; i < 120; ++i) {
        world.Step();
        // A waypoint passed between two samples lies at most about half a step from the nearer
        // one, so the longest step sets the tolerance used below.
        longestStep = std::max(longestStep, Vector3::Distance(previous, pos()));
        previous = pos();
        for (size_t w = 0; w < waypoints.size(); ++w)
            closest[w] = std::min(closest[w], Vector3::Distance(pos(), waypoints[w]));
    }
    for (size_t w = 0; w < waypoints.size(); ++w)
        EXPECT_LE(closest[w], longestStep / 2.f + 1e-4f) << w;
    EXPECT_EQ(pos(), waypoints.back());
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenShapes, PathAtASpeedMovesEvenlyAndFacesAlongIt) {
    // Three points on a line: a straight path of length 6, at 6 units per second.
    Tween::Path(t(), {{3.f, 0.f, 0.f}, {6.f, 0.f, 0.f}}, 6.f, PathOptions{10, true, 0.01f})
        .SetEase(Ease::Linear)
        .SetSpeedBased();
    // Speed 6 over length 6 takes one second, so 30 frames reach x = 3 and the path may not arrive
    // before frame 60.
    world.Step(30);
    EXPECT_NEAR(pos().x, 3.f, 0.05f);
    EXPECT_NEAR(go->transform().rotation(), 0.f, 1e-3f);
    world.Step(29);
    EXPECT_LT(pos().x, 6.f);
    world.Step();
    EXPECT_EQ(pos(), (Vector3{6.f, 0.f, 0.f}));

    // Without SetSpeedBased the 1 is a duration. The path runs straight up from (6, 0, 0), so
    // facing along it means 90 degrees.
    Tween::Path(t(), {{6.f, 4.f, 0.f}}, 1.f, PathOptions{10, true, 0.01f});
    world.Step(30);
    EXPECT_NEAR(go->transform().rotation(), 90.f, 1e-3f);
}

TEST_F(TweenShapes, JumpHopsAndLandsOnItsEnd) {
    struct Case {
        int jumps;
        float midHeight; // above the line halfway through
    };
    // Halfway along the line is (2, 1). One jump is at its peak there, giving y = 1 + 5 = 6, while
    // two jumps touch down between hops, giving y = 1.
    for (const Case c : {Case{1, 5.f}, Case{2, 0.f}}) {
        SCOPED_TRACE(c.jumps);
        go->transform().SetPosition({});
        const Vector3 end{4.f, 2.f, 0.f};
        Tween::Jump(t(), end, 5.f, c.jumps, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        world.Step(30);
        EXPECT_NEAR(pos().x, 2.f, 1e-4f);
        EXPECT_NEAR(pos().y, 1.f + c.midHeight, 1e-3f);
        world.Step(30);
        EXPECT_EQ(pos(), end);
    }
    // One completion per case, as the counter is not reset between them.
    EXPECT_EQ(completions, 2);
}

} // namespace
