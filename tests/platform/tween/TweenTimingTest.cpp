/*
 * Times tweens against a clock stepped frame by frame, 60 frames to a second of game time, so an
 * expected position is the share of the duration that the frames so far make up. The tests share
 * one world, one object that starts at x 0 and counters that the tweens' callbacks raise. A test
 * starts a tween, steps the world and reads the object or the handle, mostly one frame before the
 * end and again on it, so that an end a frame early or late fails.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Scenario;

namespace {

class TweenTiming : public ::testing::Test {
  protected:
    float x() const { return go->transform().position().x; }
    // Moves from wherever the object stands to x 1. With linear ease the position is the elapsed
    // share of the way, so frame counts turn straight into expected values.
    TweenHandle MoveRight(float duration) {
        return Tween::MoveX(&go->transform(), 1.f, duration).SetEase(Ease::Linear);
    }

    // Members are built in the order they stand in, so the world exists before the object is
    // created in it.
    Scenario world;
    GameObject* go = GameObject::Create("mover");
    int completions = 0;
    int updates = 0;
};

TEST_F(TweenTiming, DurationIsInSecondsOfGameTime) {
    TweenHandle h = MoveRight(1.f).OnComplete([&] { ++completions; }).OnUpdate([&] { ++updates; });
    world.Step(30);
    EXPECT_NEAR(x(), 0.5f, 1e-4f);
    world.Step(29);
    EXPECT_TRUE(h.IsActive());
    EXPECT_LT(x(), 1.f);
    EXPECT_EQ(completions, 0);
    world.Step();
    EXPECT_EQ(x(), 1.f);
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completions, 1);
    // The update callback runs on the finishing frame too: 60 frames, 60 updates.
    EXPECT_EQ(updates, 60);
    world.Step(60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updates, 60);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTiming, HalfTimeScaleTakesTwiceTheFrames) {
    // Each frame now adds half of 1/60 s, so one second of game time takes 120 frames.
    Time::timeScale = 0.5f;
    TweenHandle h = MoveRight(1.f);
    world.Step(119);
    EXPECT_TRUE(h.IsActive());
    world.Step();
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenTiming, DelayWaitsThenReadsTheStartWhereTheObjectIsThen) {
    TweenHandle h = MoveRight(1.f).SetDelay(0.5f);
    world.Step(29);
    EXPECT_EQ(x(), 0.f);
    EXPECT_TRUE(h.IsActive());
    // Moved in the last frame of the 30 the delay takes. A start read when the tween was made
    // would be 0, and the halfway point below would then be 0.5.
    go->transform().SetPosition({-1.f, 0.f, 0.f});
    // 60 frames in all: 30 for the delay and 30 for half of the move.
    world.Step(31);
    EXPECT_NEAR(x(), 0.f, 1e-4f); // halfway from -1 to 1
    world.Step(30);
    EXPECT_EQ(x(), 1.f);
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenTiming, RestartLoopsPlayFromTheStartAndCompleteOnceAfterTheLast) {
    MoveRight(1.f).SetLoops(3).OnComplete([&] { ++completions; });
    world.Step(90);
    EXPECT_NEAR(x(), 0.5f, 1e-4f);
    // Frame 120 is the border between the second and third pass, and it must show the start of the
    // new pass, not the end of the old one.
    world.Step(30);
    EXPECT_NEAR(x(), 0.f, 1e-4f);
    world.Step(59);
    EXPECT_EQ(completions, 0);
    world.Step();
    EXPECT_EQ(x(), 1.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, YoyoLoopsComeBackAndEndWhereTheirCountSays) {
    struct Case {
        int loops;
        float end;
    };
    for (const Case c : {Case{2, 0.f}, Case{3, 1.f}}) {
        SCOPED_TRACE(c.loops);
        go->transform().SetPosition({});
        completions = 0;
        MoveRight(1.f).SetLoops(c.loops, LoopType::Yoyo).OnComplete([&] { ++completions; });
        // 75 frames are one pass out and a quarter of the pass back: 1 - 0.25 = 0.75.
        world.Step(75);
        EXPECT_NEAR(x(), 0.75f, 1e-4f); // on the way back
        // Brings the total to 60 frames a loop, 45 more for two loops and 105 for three. An even
        // count ends back at the start, an odd one at the target.
        world.Step(60 * c.loops - 75);
        EXPECT_EQ(x(), c.end);
        EXPECT_EQ(completions, 1);
        world.Step(60);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTiming, InfiniteLoopsNeverCompleteUntilCompletedByHand) {
    TweenHandle h = MoveRight(0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // 100.25 s at 0.5 s a pass are 200.5 passes. After an even number of whole passes the object
    // is on its way out again, half way.
    world.StepSeconds(100.25f);
    EXPECT_TRUE(h.IsActive());
    EXPECT_NEAR(x(), 0.5f, 1e-3f);
    EXPECT_EQ(completions, 0);
    h.Complete();
    EXPECT_EQ(x(), 1.f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(h.IsComplete());
}

TEST_F(TweenTiming, UnscaledRunsWhileTimeStandsStillAndScaledWaits) {
    GameObject* paused = GameObject::Create("paused");
    Time::timeScale = 0.f;
    TweenHandle unscaled = Tween::Scale(&go->transform(), 2.f, 0.25f).SetEase(Ease::Linear).SetUnscaled();
    TweenHandle scaled = Tween::Scale(&paused->transform(), 2.f, 0.25f).SetEase(Ease::Linear).SetDelay(0.1f);
    world.Step(15);
    EXPECT_TRUE(unscaled.IsComplete());
    EXPECT_EQ(go->transform().localScale(), (Vector3{2.f, 2.f, 2.f}));
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(paused->transform().localScale(), Vector3::one());
    world.Step(600);
    EXPECT_EQ(paused->transform().localScale(), Vector3::one());
    Time::timeScale = 1.f;
    // 0.1 s of delay and 0.25 s of tween are 21 frames. Had the delay run down while time stood
    // still, the tween would be done sooner, but the check on its scale above shows that it never
    // started.
    world.Step(21);
    EXPECT_TRUE(scaled.IsComplete());
    EXPECT_EQ(paused->transform().localScale(), (Vector3{2.f, 2.f, 2.f}));
}

TEST_F(TweenTiming, AZeroDurationTweenLandsOnItsEndNextFrame) {
    MoveRight(0.f).OnComplete([&] { ++completions; });
    EXPECT_EQ(x(), 0.f);
    world.Step();
    EXPECT_EQ(x(), 1.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, SpeedBasedDurationIsDistanceOverSpeed) {
    go->transform().SetPosition({-5.f, 0.f, 0.f});
    // The last number is a speed here: 10 units at 5 a second take 2 s, 120 frames.
    TweenHandle h = Tween::MoveX(&go->transform(), 5.f, 5.f).SetEase(Ease::Linear).SetSpeedBased();
    world.Step(119);
    EXPECT_TRUE(h.IsActive());
    world.Step();
    EXPECT_TRUE(h.IsComplete());
    EXPECT_EQ(x(), 5.f);
}

} // namespace
