/*
 * Checks how tweens end: by a kill, by completion, with the object they follow, from inside their
 * own callbacks, or by never starting because of bad arguments. A typical test starts a tween on
 * the fixture's object, steps some frames, acts through the handle or the object, then steps on to
 * show that nothing more happens. The callback counters live in the fixture or the test body, so
 * loops that expect an exact count per case reset them first. Log capture is opened just before
 * the call under test and closed before the text is searched.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace engine;
using testing_support::Scenario;

namespace {

class TweenControl : public ::testing::Test {
  protected:
    Transform* t() { return &go->transform(); }
    float x() const { return go->transform().position().x; }
    // Linear and one unit long, so from x = 0 the position equals the elapsed fraction: 30 steps
    // of a one-second move give 0.5. The callbacks count into the fixture through this.
    TweenHandle MoveRight(float duration = 1.f) {
        return Tween::MoveX(t(), 1.f, duration)
            .SetEase(Ease::Linear)
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] { ++completions; });
    }

    // Members are built in declaration order, so the Scenario must stay above go, whose
    // initialiser already creates an object.
    Scenario world;
    GameObject* go = GameObject::Create("mover");
    int completions = 0;
    int updates = 0;
};

TEST_F(TweenControl, KillByHandleStopsWhereItIsWithoutCallbacks) {
    TweenHandle h = MoveRight();
    world.Step(30);
    // Taken after the first 30 frames, so a single stray update in the next 60 would show.
    const int updatesSoFar = updates;
    h.Kill();
    world.Step(60);
    EXPECT_NEAR(x(), 0.5f, 1e-4f);
    EXPECT_EQ(updates, updatesSoFar);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(h.IsActive());
    // A plain kill leaves a tween neither active nor complete, which tells it apart from one that
    // reached its end.
    EXPECT_FALSE(h.IsComplete());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenControl, KillWithCompleteJumpsToTheEndAndCompletesOnce) {
    struct Case {
        const char* name;
        float delay;
        int framesFirst;
    };
    // A delay of 1 is 60 frames, so 20 frames leave that tween waiting. With 0 frames the tween is
    // completed before its first update.
    for (const Case c :
         {Case{"playing", 0.f, 20}, Case{"still in its delay", 1.f, 20}, Case{"made this frame", 0.f, 0}}) {
        SCOPED_TRACE(c.name);
        // The previous case ended at x = 1, where the check on x would pass without any movement.
        go->transform().SetPosition({});
        completions = 0;
        TweenHandle h = MoveRight().SetDelay(c.delay);
        world.Step(c.framesFirst);
        h.Kill(true);
        EXPECT_EQ(x(), 1.f);
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(h.IsComplete());
        // Completing again must neither fail nor run OnComplete a second time.
        h.Kill(true);
        world.Step(90);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenControl, KillTweensOfStopsEveryTweenOfThatObjectOnly) {
    GameObject* other = GameObject::Create("other");
    struct Case {
        const char* name;
        std::function<int()> kill;
    };
    // An object, its transform and a component on it all name the same target. The component case
    // adds a fresh Behaviour that no tween was made for, yet it must still reach the tweens of the
    // whole object.
    const Case cases[] = {
        {"by object", [this] { return Tween::KillTweensOf(go); }},
        {"by transform", [this] { return Tween::KillTweensOf(t()); }},
        {"by component", [this] { return Tween::KillTweensOf(go->AddComponent<Behaviour>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenHandle move = MoveRight();
        TweenHandle scale = Tween::Scale(t(), 2.f, 1.f);
        TweenHandle untouched = Tween::MoveY(&other->transform(), 3.f, 1.f);
        int valueCalls = 0;
        // A value tween has no object of its own. SetTarget ties it to go, which is why the kill
        // below counts three: move, scale and value.
        TweenHandle value = Tween::Value(0.f, 1.f, 1.f, [&](float) { ++valueCalls; }).SetTarget(go);
        world.Step(10);
        EXPECT_EQ(c.kill(), 3);
        EXPECT_FALSE(move.IsActive());
        EXPECT_FALSE(scale.IsActive());
        EXPECT_FALSE(value.IsActive());
        EXPECT_TRUE(untouched.IsActive());
        // Ended by hand so that it does not run on into the next case.
        untouched.Kill();
    }
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControl, KillTweensOfWithCompleteFinishesThem) {
    MoveRight();
    Tween::Scale(t(), 2.f, 1.f);
    world.Step(10);
    EXPECT_EQ(Tween::KillTweensOf(go, true), 2);
    EXPECT_EQ(x(), 1.f);
    EXPECT_EQ(go->transform().localScale(), (Vector3{2.f, 2.f, 2.f}));
    // Two tweens finish, but only the one from MoveRight has a callback that counts.
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControl, ATweenDiesWithItsTargetWithoutCallbacks) {
    GameObject* first = GameObject::Create("first", t());
    GameObject* second = GameObject::Create("second", t());
    struct Case {
        const char* name;
        GameObject* target;
        std::function<void()> destroy;
    };
    // The order matters: the second case destroys go, the parent of both children, so nothing that
    // needs go may follow it.
    const Case cases[] = {
        {"its object destroyed", first, [first] { Destroy(first); }},
        {"its parent destroyed", second, [this] { Destroy(go); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        TweenHandle h =
            Tween::Move(&c.target->transform(), {5.f, 5.f, 0.f}, 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] {
                ++calls;
            });
        world.Step(10);
        const int before = calls;
        c.destroy();
        // No frame has been stepped since the destroy, so the tween must already count its target
        // as gone.
        h.Kill(true); // completing a tween whose target is gone completes nothing
        world.Step(60);
        EXPECT_EQ(calls, before);
        EXPECT_FALSE(h.IsActive());
        EXPECT_FALSE(h.IsComplete());
    }
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenControl, AValueTweenTiedToAnObjectDiesWithIt) {
    int calls = 0;
    TweenHandle h = Tween::Value(0.f, 1.f, 1.f, [&](float) { ++calls; }).SetTarget(go).OnComplete([&] { ++calls; });
    world.Step(10);
    Destroy(go);
    world.Step(60);
    // One call for each of the 10 frames. OnComplete adds to the same counter, so this also shows
    // that it never ran.
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenControl, ATweenMadeForADestroyedObjectIsRefused) {
    Destroy(go);
    Log::StartCapture();
    // Made in the same frame as the Destroy, with no step between them.
    TweenHandle h = Tween::Move(t(), {1.f, 1.f, 0.f}, 1.f);
    Log::StopCapture();
    EXPECT_FALSE(h);
    EXPECT_TRUE(Log::CapturedContains("destroyed"));
}

TEST_F(TweenControl, KillingItselfInsideItsOwnCallbacksIsSafe) {
    struct Case {
        const char* name;
        bool complete;
        float endX;
        int completions;
    };
    // The kill comes on update 15 of 60, so a plain kill stops at 0.25, while a completing one
    // jumps to 1 and runs OnComplete once.
    for (const Case c : {Case{"kill", false, 0.25f, 0}, Case{"complete", true, 1.f, 1}}) {
        SCOPED_TRACE(c.name);
        go->transform().SetPosition({});
        completions = 0;
        // The callbacks need the handle before the tween that fills it exists. They capture the
        // shared pointer by value, so the handle lives as long as they do.
        auto self = std::make_shared<TweenHandle>();
        int seen = 0;
        *self = Tween::MoveX(t(), 1.f, 1.f)
                    .SetEase(Ease::Linear)
                    .OnUpdate([&, self] {
                        // Equality makes this fire once, even if completing brings a further
                        // update.
                        if (++seen == 15) self->Kill(c.complete);
                    })
                    .OnComplete([this, self] {
                        ++completions;
                        self->Complete(); // completing a finished tween again does nothing
                        self->Kill();
                    });
        world.Step(60);
        EXPECT_NEAR(x(), c.endX, 1e-4f);
        EXPECT_EQ(completions, c.completions);
        EXPECT_FALSE(self->IsActive());
    }
}

TEST_F(TweenControl, OnCompleteMayStartTheNextTweenWhichRunsFromTheNextFrame) {
    TweenHandle second;
    // The first tween ends on frame 60 and starts the second there. The second must not move in
    // that same frame, so x is still exactly 1, and it then takes a full 60 frames: active after
    // 59, finished on the next.
    Tween::MoveX(t(), 1.f, 1.f).SetEase(Ease::Linear).OnComplete([&] {
        second = Tween::MoveX(t(), 3.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    });
    world.Step(60);
    EXPECT_EQ(x(), 1.f);
    EXPECT_TRUE(second.IsActive());
    world.Step(59);
    EXPECT_TRUE(second.IsActive());
    world.Step();
    EXPECT_EQ(x(), 3.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControl, ACallbackMayKillOtherTweensOfItsObject) {
    TweenHandle slow = Tween::Scale(t(), 2.f, 5.f).OnComplete([&] { ++completions; });
    // Ends after 30 frames, long before the 300 of the scale tween, and kills without completing,
    // so the count stays at zero.
    Tween::MoveX(t(), 1.f, 0.5f).OnComplete([this] { Tween::KillTweensOf(go); });
    world.Step(60);
    EXPECT_FALSE(slow.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControl, HandlesOutliveTheirWorld) {
    TweenHandle h = MoveRight();
    world.Step(5);
    World::Reset();
    EXPECT_FALSE(h.IsActive());
    // The handle is still held after the reset, so calls on it must be harmless and must not run
    // the old OnComplete.
    h.Kill(true);
    h.SetDelay(1.f).OnComplete([] {});
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenControl, BadArgumentsAreLoggedAndLeaveNothingRunning) {
    struct Case {
        const char* name;
        std::function<TweenHandle()> make;
        const char* logged;
    };
    // The logged text is a fragment the message must contain. Not-a-number has its own row because
    // NaN < 0 is false, so a test for negative durations alone would let it through.
    const Case cases[] = {
        {"no transform", [] { return Tween::Move(nullptr, {}, 1.f); }, "no transform"},
        {"negative duration", [this] { return Tween::Move(t(), {}, -1.f); }, "not a duration"},
        {"not-a-number duration", [this] { return Tween::Scale(t(), 1.f, std::nanf("")); }, "not a duration"},
        {"nothing to tint", [] { return Tween::Fade(nullptr, 0.f, 1.f); }, "nothing to tint"},
        {"no value callback", [] { return Tween::Value(0.f, 1.f, 1.f, nullptr); }, "no callback"},
        {"no waypoints", [this] { return Tween::Path(t(), {}, 1.f); }, "no waypoints"},
        {"path resolution",
         [this] {
             return Tween::Path(t(), {{1.f, 1.f, 0.f}}, 1.f, PathOptions{0});
         },
         "resolution"},
        {"no jumps", [this] { return Tween::Jump(t(), {}, 1.f, 0, 1.f); }, "jumps"},
        {"no vibrato", [this] { return Tween::Shake(t(), 1.f, 1.f, 0); }, "vibrato"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::StartCapture();
        TweenHandle h = c.make();
        // A refused tween still returns a handle that can be chained. Even Kill(true) on it must
        // not run the callback.
        h.SetEase(Ease::OutBack).SetLoops(2).OnComplete([&] { ++completions; }).Kill(true);
        Log::StopCapture();
        EXPECT_FALSE(h);
        EXPECT_TRUE(Log::CapturedContains(c.logged));
    }
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenControl, BadSettingsAreLoggedAndIgnored) {
    struct Case {
        const char* name;
        std::function<void(TweenHandle&)> set;
        const char* logged;
    };
    // A move already follows the object it moves, so naming a different one is refused.
    const Case cases[] = {
        {"no loops", [](TweenHandle& h) { h.SetLoops(0); }, "loops"},
        {"loops below -1", [](TweenHandle& h) { h.SetLoops(-3, LoopType::Yoyo); }, "loops"},
        {"negative delay", [](TweenHandle& h) { h.SetDelay(-1.f); }, "not a delay"},
        {"target of its own", [this](TweenHandle& h) { h.SetTarget(GameObject::Create("other")); }, "of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        go->transform().SetPosition({});
        completions = 0;
        TweenHandle h = MoveRight();
        Log::StartCapture();
        c.set(h);
        Log::StopCapture();
        EXPECT_TRUE(Log::CapturedContains(c.logged));
        // The bad setting must leave no trace: the move still makes one pass, takes 60 frames and
        // completes once.
        world.Step(60);
        EXPECT_EQ(x(), 1.f);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenControl, NamingTheObjectATweenAlreadyFollowsIsQuietAndKeepsIt) {
    TweenHandle h = MoveRight();
    Log::StartCapture();
    h.SetTarget(go);
    Log::StopCapture();
    // Looks for the prefix of a SetTarget message, since repeating the current target is not an
    // error.
    EXPECT_FALSE(Log::CapturedContains("Tween.SetTarget"));
    world.Step(60);
    EXPECT_EQ(x(), 1.f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenControl, ASpeedOfZeroIsRefused) {
    Log::StartCapture();
    // SetSpeedBased turns the last argument from a duration into a speed. As the speed is refused,
    // the zero stays a duration and the tween completes on the next step.
    TweenHandle h = Tween::MoveX(t(), 1.f, 0.f).SetSpeedBased();
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("never arrives"));
    world.Step();
    EXPECT_TRUE(h.IsComplete());
}

} // namespace
