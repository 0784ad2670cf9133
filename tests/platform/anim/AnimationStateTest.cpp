// Tracks, completion, events and their order, queues, and handlers that change or destroy things.
#include "support/AnimFixture.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using anim_test::Recorder;
using testing_support::Scenario;

namespace {

// Gives each test a world with one skeleton and a recorder that logs every callback as text with
// its frame number. The expectations rest on a few lengths: "combo" lasts 0.31 s, "once" 0.19 s,
// "zero" 0.5 s and "idle" 1 s, at 60 frames a second.
class AnimState : public ::testing::Test {
  protected:
    // The skeleton data must be registered before a skeleton is made from it by name, and the
    // recorder comes last because it attaches to that skeleton's state. Handlers that a test adds
    // are therefore registered after the recorder's.
    void SetUp() override {
        ASSERT_TRUE(SkeletonDataRegistry::Current().Register(anim_test::TimingSkeleton()));
        skel = anim_test::MakeSkeleton("timing");
        ASSERT_TRUE(skel->valid());
        rec = std::make_unique<Recorder>(skel->state);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted up before the step, so callbacks from the first step carry frame 1 and not
            // 0.
            ++rec->frame;
            world.Step();
        }
    }
    // Matches the whole text, prefix included, so "complete:once" and "end:once" are counted
    // separately.
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& c : rec->calls)
            n += c.what == what;
        return n;
    }

    // Members are destroyed in reverse order, so the recorder goes before the world. Its list does
    // not depend on the skeleton staying alive: some tests destroy the object and read the calls
    // afterwards.
    Scenario world;
    SkeletonAnimation* skel = nullptr;
    std::unique_ptr<Recorder> rec;
};

// Two factors that multiply into one rate. The suite has pairs with the same product, such as 3 by
// 1 and 1.5 by 2, which must give the same frames.
struct Speed {
    float skeleton;
    float entry;
};

class AnimStateSpeed : public AnimState, public ::testing::WithParamInterface<Speed> {};

// Every event fires at the first frame whose time reaches it, in time order, several to a frame where
// they share one, and the loop end sits between the last event of a loop and the first of the next.
TEST_P(AnimStateSpeed, EventsAndLoopEndsFireInTimeOrderAtTheFrameThatReachesThem) {
    const Speed speed = GetParam();
    const float rate = speed.skeleton * speed.entry;
    skel->timeScale = speed.skeleton;
    skel->state.SetAnimation(0, "combo", true)->timeScale = speed.entry;
    // Animation time gained per frame. At rate 1 this is 1/60 s, so two loops of 0.31 s need 37.2
    // frames, rounded up to 38, and one more is added for a total of 39.
    const float step = Scenario::kStep * rate;
    const int frames = static_cast<int>(std::ceil(2.f * 0.31f / step)) + 1;
    Frames(frames);

    std::vector<anim_test::Call> expected{{"start:combo", 1}};
    const std::vector<std::pair<std::string, float>> marks{{"a", 0.101f}, {"b", 0.207f}, {"c", 0.213f}, {"d", 0.31f}};
    // A mark fires in the first frame that reaches it, hence the rounding up: at rate 1, "a" at
    // 0.101 s is 6.06 frames in and fires in frame 7, while "b" and "c" share frame 13. "d" lies
    // exactly on the loop end and still comes before the complete.
    for (int loop = 0; loop < 2; ++loop) {
        for (const auto& [name, t] : marks)
            expected.push_back({"event:" + name, static_cast<int>(std::ceil((loop * 0.31f + t) / step))});
        expected.push_back({"complete:combo", static_cast<int>(std::ceil((loop + 1) * 0.31f / step))});
    }
    // One more call is allowed if the run reaches "a" of a third loop at 0.721 s. With the listed
    // rates it does not: even at rate 3 the 14 frames end at 0.7 s.
    ASSERT_EQ(rec->Names().size(), expected.size() + (frames * step >= 2 * 0.31f + 0.101f ? 1 : 0));
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rec->calls[i].what, expected[i].what) << i;
        EXPECT_EQ(rec->calls[i].frame, expected[i].frame) << expected[i].what << " #" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AnimScales, AnimStateSpeed,
                         ::testing::Values(Speed{1.f, 1.f}, Speed{0.5f, 1.f}, Speed{1.f, 0.5f}, Speed{3.f, 1.f},
                                           Speed{1.f, 3.f}, Speed{1.5f, 2.f}),
                         [](const auto& info) {
                             // Test names may not contain a decimal point, so the factors are
                             // multiplied by ten: 1.5 and 2 become "s15e20".
                             return "s" + std::to_string(static_cast<int>(info.param.skeleton * 10)) + "e" +
                                    std::to_string(static_cast<int>(info.param.entry * 10));
                         });

TEST_F(AnimState, SeveralEventsInOneFrameAndALoopEndInsideOneFrame) {
    // 0.25 s per frame: 0.101 and 0.207 and 0.213 in frame 1, then d, Complete and a of loop 2 in frame 2.
    skel->state.SetAnimation(0, "combo", true)->timeScale = 0.25f / Scenario::kStep;
    Frames(1);
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"start:combo", "event:a", "event:b", "event:c"}));
    rec->calls.clear();
    Frames(1);
    // The second frame ends at 0.5 s. It passes "d" and the loop end at 0.31 s and the next "a" at
    // 0.411 s, but not the next "b" at 0.517 s.
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"event:d", "complete:combo", "event:a"}));
}

TEST_F(AnimState, SeveralWholeLoopsInOneFrameEachComplete) {
    skel->state.SetAnimation(0, "once", true)->timeScale = 0.7f / Scenario::kStep; // 3.7 loops of 0.19 s
    Frames(1);
    // One frame of 0.7 s crosses the ends at 0.19, 0.38 and 0.57 s. Each must be reported, and the
    // remaining 0.13 s is the position in the fourth loop.
    EXPECT_EQ(Count("complete:once"), 3);
    EXPECT_NEAR(skel->state.GetCurrent(0)->animationTime(), 0.13f, 1e-3f);
}

TEST_F(AnimState, EventAtTimeZeroFiresOnTheFirstAdvanceAndAtEveryLoopStart) {
    skel->state.SetAnimation(0, "zero", true);
    // SetAnimation does not report the start itself. The start comes with the first advance, just
    // ahead of an event at time zero.
    EXPECT_TRUE(rec->calls.empty());
    Frames(1);
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"start:zero", "event:z"}));
    Frames(30); // one loop of 0.5 s and a frame
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"start:zero", "event:z", "event:y", "complete:zero", "event:z"}));
}

TEST_F(AnimState, PausedSkeletonFiresNothingButItsStart) {
    skel->timeScale = 0.f;
    skel->state.SetAnimation(0, "combo", true);
    Frames(100);
    EXPECT_EQ(rec->Names(), std::vector<std::string>{"start:combo"});
    // This scale is global, so it has to be put back to 1 at the end or later tests in the same
    // process would stand still.
    Time::timeScale = 0.f; // game pause stops it as well
    skel->timeScale = 1.f;
    Frames(100);
    EXPECT_EQ(rec->Names(), std::vector<std::string>{"start:combo"});
    Time::timeScale = 1.f;
}

TEST_F(AnimState, CompleteAtEveryLoopEndAndNeverOnInterruption) {
    skel->state.SetAnimation(0, "idle", true);
    // The ends at 1 s and 2 s are passed, and the third loop is half done when "once" replaces it.
    // That cut gives an end but no third complete.
    Frames(150); // 2.5 s
    EXPECT_EQ(Count("complete:idle"), 2);
    skel->state.SetAnimation(0, "once", false);
    // An end is reported at once, inside SetAnimation or ClearTrack, with no frame needed in
    // between.
    EXPECT_EQ(rec->Names().back(), "end:idle");
    Frames(60);
    EXPECT_EQ(Count("complete:idle"), 2);
    EXPECT_EQ(Count("complete:once"), 1);
    skel->state.ClearTrack(0);
    EXPECT_EQ(rec->Names().back(), "end:once");
    EXPECT_EQ(Count("complete:once"), 1);
}

// A second passes, far more than the 0.19 s of the animation. Its time stops at the last frame,
// complete comes once, and no end is sent because nothing has replaced the entry.
TEST_F(AnimState, OneShotHoldsItsLastFrameAndStaysCurrent) {
    TrackEntry* e = skel->state.SetAnimation(0, "once", false);
    Frames(60);
    EXPECT_EQ(skel->AnimationName(), "once");
    EXPECT_EQ(skel->state.GetCurrent(0), e);
    EXPECT_TRUE(e->isComplete());
    EXPECT_FLOAT_EQ(e->animationTime(), 0.19f);
    EXPECT_EQ(Count("complete:once"), 1);
    EXPECT_EQ(Count("end:once"), 0);
}

TEST_F(AnimState, MissingAnimationIsLoggedAndLeavesTheTrackAsItWas) {
    skel->state.SetAnimation(0, "idle", true);
    Frames(6);
    const float before = skel->state.GetCurrent(0)->trackTime();
    Log::StartCapture();
    // Unknown names and track numbers just outside the range on both sides return null. A refused
    // call must not end the running entry, move its time or send a callback.
    EXPECT_EQ(skel->state.SetAnimation(0, "flying", true), nullptr);
    EXPECT_EQ(skel->state.AddAnimation(0, "swimming", true, 0.f), nullptr);
    EXPECT_EQ(skel->state.SetAnimation(-1, "idle", true), nullptr);
    EXPECT_EQ(skel->state.SetAnimation(AnimationState::kMaxTracks, "idle", true), nullptr);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("flying"));
    EXPECT_TRUE(Log::CapturedContains("swimming"));
    EXPECT_TRUE(Log::CapturedContains("track -1"));
    EXPECT_EQ(skel->AnimationName(), "idle");
    EXPECT_FLOAT_EQ(skel->state.GetCurrent(0)->trackTime(), before);
    EXPECT_EQ(rec->Names(), std::vector<std::string>{"start:idle"});
    Frames(6);
    EXPECT_GT(skel->state.GetCurrent(0)->trackTime(), before);
}

TEST_F(AnimState, QueuedEntryStartsWhenTheCurrentCompletesWithTheTimeLeftOver) {
    skel->state.SetAnimation(0, "once", false);
    skel->state.AddAnimation(0, "idle", true, 0.f);
    Frames(11);
    EXPECT_EQ(skel->AnimationName(), "once");
    Frames(1); // 0.19 s is reached in frame 12
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"start:once", "complete:once", "end:once", "start:idle"}));
    EXPECT_EQ(skel->AnimationName(), "idle");
    // Frame 12 stands at 0.2 s, so the queued animation starts 0.01 s in and not at zero. Dropping
    // that remainder would let chained animations drift behind the clock.
    EXPECT_NEAR(skel->state.GetCurrent(0)->animationTime(), 12 * Scenario::kStep - 0.19f, 1e-4f);
}

TEST_F(AnimState, QueueDelayCountsFromTheCompletion) {
    skel->state.SetAnimation(0, "once", false);
    skel->state.AddAnimation(0, "combo", true, 0.5f);
    // During the delay the finished entry stays current and holds its pose, so the track is not
    // empty in the gap.
    Frames(41); // 0.683 s: once completed at 0.19, combo due at 0.69
    EXPECT_EQ(skel->AnimationName(), "once");
    EXPECT_TRUE(skel->state.GetCurrent(0)->isComplete());
    Frames(1);
    EXPECT_EQ(skel->AnimationName(), "combo");
    EXPECT_EQ(rec->calls.back().frame, 42);
}

TEST_F(AnimState, QueueBehindALoopWaitsForItsNextLoopEnd) {
    skel->state.SetAnimation(0, "idle", true);
    Frames(30);
    // Added at 0.5 s, in the middle of a loop, yet a queued entry does not cut the loop short. The
    // two entries then run in the order they were added.
    skel->state.AddAnimation(0, "once", false, 0.f);
    skel->state.AddAnimation(0, "combo", true, 0.f);
    Frames(29); // 0.983 s
    EXPECT_EQ(skel->AnimationName(), "idle");
    Frames(2); // 1.017 s: idle's loop ended at 1 s, once started
    EXPECT_EQ(skel->AnimationName(), "once");
    Frames(10);
    EXPECT_EQ(skel->AnimationName(), "once");
    Frames(1); // once ends at 1.19 s, combo follows
    EXPECT_EQ(skel->AnimationName(), "combo");
    EXPECT_EQ(Count("complete:idle"), 1);
    EXPECT_EQ(Count("end:idle"), 1);
    EXPECT_EQ(Count("end:once"), 1);
}

TEST_F(AnimState, QueueOnAnEmptyTrackAndSetAnimationDropsTheQueue) {
    // With nothing playing, the delay counts from this call: five frames reach 0.083 s, the sixth
    // 0.1 s, past the 0.09 s asked for.
    skel->state.AddAnimation(1, "once", false, 0.09f);
    Frames(5);
    EXPECT_EQ(skel->state.GetCurrent(1), nullptr);
    Frames(1);
    ASSERT_NE(skel->state.GetCurrent(1), nullptr);
    EXPECT_EQ(skel->state.CurrentName(1), "once");
    skel->state.AddAnimation(1, "idle", true, 0.f);
    // SetAnimation also throws away what was queued. "combo" passes several loop ends in the next
    // 60 frames, and "idle" would have started at the first of them.
    skel->state.SetAnimation(1, "combo", true);
    Frames(60);
    EXPECT_EQ(skel->state.CurrentName(1), "combo");
    EXPECT_EQ(Count("start:idle"), 0);
    skel->state.ClearTracks();
    EXPECT_EQ(skel->state.CurrentName(1), "");
    EXPECT_EQ(rec->Names().back(), "end:combo");
}

TEST_F(AnimState, EventsComeWithTheEntryThatFiredThem) {
    std::vector<std::string> seen;
    skel->state.OnEvent([&](TrackEntry& e, const AnimationEvent& ev) {
        seen.push_back(std::to_string(e.trackIndex()) + ":" + e.animationName() + ":" + ev.name);
    });
    skel->state.SetAnimation(0, "zero", false);
    skel->state.SetAnimation(1, "combo", false);
    // Seven frames reach 0.117 s: "z" fires in the first and "a" in the last. The handler is
    // shared by both tracks, so only the entry tells them apart.
    Frames(7);
    EXPECT_EQ(seen, (std::vector<std::string>{"0:zero:z", "1:combo:a"}));
}

TEST_F(AnimState, RemovedHandlersAreNotCalledEvenWithinTheSameDelivery) {
    int first = 0, second = 0;
    // Captured by reference, because the first handler is registered before this id is known. It
    // is filled in before any frame runs.
    int secondId = 0;
    skel->state.OnComplete([&](TrackEntry&) {
        ++first;
        skel->state.RemoveHandler(secondId);
    });
    secondId = skel->state.OnComplete([&](TrackEntry&) { ++second; });
    skel->state.SetAnimation(0, "once", true);
    Frames(30);
    // Half a second holds two loop ends. The second handler is removed during the first of them,
    // before its turn, so it does not run even once.
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(skel->state.RemoveHandler(secondId));
}

TEST_F(AnimState, HandlerSettingAnAnimationEndsTheOldOneAndStartsTheNewNextFrame) {
    skel->state.OnEvent([&](TrackEntry&, const AnimationEvent& ev) {
        if (ev.name == "b") skel->state.SetAnimation(0, "once", false);
    });
    skel->state.OnComplete([&](TrackEntry& e) {
        if (e.animationName() == "once") skel->state.SetAnimation(0, "idle", true);
    });
    skel->state.SetAnimation(0, "combo", true);
    Frames(13); // b and c share frame 13: c must not fire once combo is replaced
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"start:combo", "event:a", "event:b", "end:combo"}));
    Frames(1);
    // The replacement set in frame 13 makes its first advance, and sends its start, in frame 14.
    // Its 0.19 s then run out in frame 25, and "idle" follows the same pattern in frame 26.
    EXPECT_EQ(rec->Names().back(), "start:once");
    EXPECT_EQ(rec->calls.back().frame, 14);
    Frames(11); // once completes in its 12th frame
    EXPECT_EQ(rec->Names().back(), "end:once");
    Frames(1);
    EXPECT_EQ(rec->Names().back(), "start:idle");
    EXPECT_EQ(skel->AnimationName(), "idle");
}

TEST_F(AnimState, HandlerThatDestroysTheObjectStopsAllFurtherDelivery) {
    GameObject* go = skel->gameObject();
    skel->state.OnEvent([&](TrackEntry&, const AnimationEvent& ev) {
        if (ev.name == "b") Destroy(go);
    });
    skel->state.SetAnimation(0, "combo", true);
    skel->state.SetAnimation(1, "idle", true);
    Frames(13);
    // The recorder's handler was registered first, so it still logs "b" before the object goes.
    // After that "c" in the same frame is dropped, and so is everything from the second track.
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"start:combo", "start:idle", "event:a", "event:b"}));
    Frames(60);
    EXPECT_EQ(rec->calls.size(), 4u);
}

TEST_F(AnimState, HandlerThatDestroysTheObjectOnCompleteSkipsTheQueue) {
    skel->state.OnComplete([&](TrackEntry&) { Destroy(skel->gameObject()); });
    skel->state.SetAnimation(0, "once", false);
    skel->state.AddAnimation(0, "idle", true, 0.f);
    Frames(30);
    // Neither an end nor the queued start may follow, although the queue would have moved on in
    // this very frame.
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"start:once", "complete:once"}));
}

TEST_F(AnimState, DeactivatedInAHandlerItStopsAndGoesOnWhenActiveAgain) {
    skel->state.OnEvent([&](TrackEntry&, const AnimationEvent& ev) {
        if (ev.name == "a") skel->gameObject()->SetActive(false);
    });
    skel->state.SetAnimation(0, "combo", false);
    Frames(30);
    EXPECT_EQ(rec->Names(), (std::vector<std::string>{"start:combo", "event:a"}));
    skel->gameObject()->SetActive(true);
    // The entry goes on from where it stopped in frame 7. No event is lost or repeated, and no
    // second start is sent.
    Frames(30);
    EXPECT_EQ(rec->Names(),
              (std::vector<std::string>{"start:combo", "event:a", "event:b", "event:c", "event:d", "complete:combo"}));
}

TEST_F(AnimState, EntryPointerOutlivesAReplacementUntilTheNextAdvance) {
    // No frame runs between the replacement and the checks. Code that keeps an entry pointer may
    // read it only until the next advance.
    TrackEntry* first = skel->state.SetAnimation(0, "idle", true);
    skel->state.SetAnimation(0, "once", false);
    EXPECT_TRUE(first->hasEnded());
    EXPECT_EQ(first->animationName(), "idle");
}

} // namespace
