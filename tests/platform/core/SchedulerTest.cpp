// Delayed calls by name and waiting routines, in scaled and unscaled time.
#include "platform/core/Behaviour.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::Scenario;

namespace {

struct Host : Behaviour {
    std::vector<std::string> log;
    void Note(const std::string& s) { log.push_back(s); }
};

Host* MakeHost() { return GameObject::Create("host")->AddComponent<Host>(); }

// A frame lasts 1/60 s, so the sixth is the first to reach 0.1 s. Once fired, the call is no
// longer pending under its name.
TEST(Invoke, FiresAtTheFirstFrameThatReachesItsTime) {
    Scenario world;
    Host* h = MakeHost();
    h->Invoke("End", 0.1f, [h] { h->Note("End"); });
    EXPECT_TRUE(h->IsInvoking("End"));
    world.Step(5); // 0.0833 s
    EXPECT_TRUE(h->log.empty());
    world.Step(1); // 0.1 s
    EXPECT_EQ(h->log, std::vector<std::string>{"End"});
    EXPECT_FALSE(h->IsInvoking("End"));
}

TEST(Invoke, CancelByNameLeavesOtherNamesAndCancelAllClearsEverything) {
    Scenario world;
    Host* h = MakeHost();
    h->Invoke("A", 0.1f, [h] { h->Note("A"); });
    h->Invoke("A", 0.2f, [h] { h->Note("A2"); });
    h->Invoke("B", 0.1f, [h] { h->Note("B"); });
    // Takes both pending "A" calls, the one due at 0.1 s and the one due at 0.2 s.
    h->CancelInvoke("A");
    EXPECT_FALSE(h->IsInvoking("A"));
    EXPECT_TRUE(h->IsInvoking("B"));
    world.StepSeconds(0.5f);
    EXPECT_EQ(h->log, std::vector<std::string>{"B"});
    h->Invoke("C", 0.1f, [h] { h->Note("C"); });
    h->CancelInvoke();
    EXPECT_FALSE(h->IsInvoking());
    world.StepSeconds(0.5f);
    EXPECT_EQ(h->log, std::vector<std::string>{"B"});
}

TEST(Invoke, SeveralPendingCallsOfOneNameAllRunInDueOrder) {
    Scenario world;
    Host* h = MakeHost();
    // Scheduled first but due last, so the log shows whether calls run by due time or by order of
    // scheduling.
    h->Invoke("Hit", 0.3f, [h] { h->Note("late"); });
    h->Invoke("Hit", 0.1f, [h] { h->Note("early"); });
    world.StepSeconds(0.2f);
    EXPECT_TRUE(h->IsInvoking("Hit"));
    world.StepSeconds(0.2f);
    EXPECT_EQ(h->log, (std::vector<std::string>{"early", "late"}));
}

TEST(Invoke, RepeatingKeepsItsPeriodUntilCancelledEvenFromItsOwnCall) {
    Scenario world;
    Host* h = MakeHost();
    int ticks = 0;
    h->InvokeRepeating("Tick", 0.f, 0.5f, [&] {
        // The fourth call, at 1.5 s, cancels the series from inside itself. Without that, the 5 s
        // stepped below would bring many more ticks.
        if (++ticks == 4) h->CancelInvoke("Tick");
    });
    world.StepSeconds(1.05f);
    EXPECT_EQ(ticks, 3); // at 0, 0.5 and 1.0
    world.StepSeconds(5.f);
    EXPECT_EQ(ticks, 4);
    EXPECT_FALSE(h->IsInvoking("Tick"));
}

TEST(Invoke, FollowsTimeScaleAndDiesWithItsObject) {
    Scenario world;
    Host* h = MakeHost();
    bool fired = false;
    h->Invoke("End", 1.f, [&] { fired = true; });
    Time::timeScale = 0.f;
    world.StepSeconds(5.f);
    EXPECT_FALSE(fired);
    // At half speed 1.9 s count as 0.95 s, just short of the 1 s delay; the next 0.2 s bring it to
    // 1.05 s.
    Time::timeScale = 0.5f;
    world.StepSeconds(1.9f);
    EXPECT_FALSE(fired);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(fired);

    Host* h2 = MakeHost();
    bool fired2 = false;
    h2->Invoke("End", 0.1f, [&] { fired2 = true; });
    // Destroyed while its call is still pending; the call must be dropped with the object and not
    // run at 0.1 s.
    Destroy(h2->gameObject());
    world.StepSeconds(1.f);
    EXPECT_FALSE(fired2);
}

Routine WaitTwice(Host* h, float a, float b) {
    h->Note("begin");
    co_await Wait(a);
    // The frame number goes into the log so that a test can tell in which frame the wait ended.
    h->Note("after " + std::to_string(Time::frameCount));
    co_await Wait(b);
    h->Note("end");
}

TEST(Routines, RunSynchronouslyToTheFirstWaitAndResumeInScaledTime) {
    Scenario world;
    Host* h = MakeHost();
    Coroutine c = h->StartCoroutine(WaitTwice(h, 0.05f, 0.1f));
    // "begin" is there before any step: StartCoroutine itself runs the body up to its first wait.
    EXPECT_EQ(h->log, std::vector<std::string>{"begin"});
    world.Step(2); // 0.033
    EXPECT_EQ(h->log.size(), 1u);
    world.Step(1); // 0.05 reached at frame 3
    EXPECT_EQ(h->log.back(), "after 3");
    EXPECT_FALSE(c.Done());
    world.StepSeconds(0.1f);
    EXPECT_EQ(h->log.back(), "end");
    EXPECT_TRUE(c.Done());
}

Routine RealtimeWait(Host* h) {
    co_await WaitRealtime(0.5f);
    h->Note("realtime");
}

TEST(Routines, ScaledWaitsStopAtTimeScaleZeroRealtimeWaitsDoNot) {
    Scenario world;
    Host* h = MakeHost();
    // The second wait is far longer than the test, so "end" never enters the count of entries.
    h->StartCoroutine(WaitTwice(h, 0.5f, 100.f));
    h->StartCoroutine(RealtimeWait(h));
    Time::timeScale = 0.f;
    world.StepSeconds(1.f);
    EXPECT_EQ(h->log, (std::vector<std::string>{"begin", "realtime"}));
    Time::timeScale = 0.5f;
    // 0.9 s at half speed is 0.45 s, still short of the 0.5 s wait; 0.2 s more make it 0.55 s and
    // add the third entry.
    world.StepSeconds(0.9f);
    EXPECT_EQ(h->log.size(), 2u);
    world.StepSeconds(0.2f);
    EXPECT_EQ(h->log.size(), 3u);
}

Routine Frames(Host* h) {
    for (int i = 0; i < 3; ++i) {
        h->Note("f" + std::to_string(Time::frameCount));
        co_await NextFrame();
    }
}

TEST(Routines, NextFrameNeverResumesInTheFrameItWaitedIn) {
    Scenario world;
    Host* h = MakeHost();
    h->StartCoroutine(Frames(h));
    world.Step(3);
    // "f0" is logged inside StartCoroutine, before any frame. Two steps add "f1" and "f2", and the
    // third only lets the loop end.
    EXPECT_EQ(h->log, (std::vector<std::string>{"f0", "f1", "f2"}));
}

Routine Child(Host* h) {
    co_await Wait(0.1f);
    h->Note("child");
}

// The flag comes as a pointer because a coroutine keeps copies of its parameters; a plain bool
// would never show the test's later change.
Routine Parent(Host* h, bool* flag) {
    co_await Child(h);
    h->Note("parent");
    co_await WaitUntil([flag] { return *flag; });
    h->Note("flag");
}

TEST(Routines, AwaitANestedRoutineAndAPredicate) {
    Scenario world;
    Host* h = MakeHost();
    bool flag = false;
    h->StartCoroutine(Parent(h, &flag));
    world.StepSeconds(0.2f);
    EXPECT_EQ(h->log, (std::vector<std::string>{"child", "parent"}));
    // The predicate stays false for five frames, so the routine remains where it is without
    // logging.
    world.Step(5);
    EXPECT_EQ(h->log.size(), 2u);
    flag = true;
    world.Step();
    EXPECT_EQ(h->log.back(), "flag");
}

// Has no end of its own, so it stops only when something outside ends it.
Routine Forever(Host* h) {
    for (;;) {
        h->Note("tick");
        co_await NextFrame();
    }
}

TEST(Routines, DieWithTheObjectStopOnDeactivationAndOnRequest) {
    Scenario world;
    Host* a = MakeHost();
    a->StartCoroutine(Forever(a));
    world.Step(2);
    const size_t ticks = a->log.size();
    a->gameObject()->SetActive(false);
    world.Step(3);
    // Switching the object back on must not revive the routine; it would have to be started again.
    a->gameObject()->SetActive(true);
    world.Step(3);
    EXPECT_EQ(a->log.size(), ticks) << "deactivation ends routines for good";

    Host* b = MakeHost();
    Coroutine c = b->StartCoroutine(Forever(b), "Forever");
    b->StopCoroutine("Forever");
    world.Step(3);
    // The single tick is the one logged inside StartCoroutine; stopped by name before the first
    // step, the routine never resumes.
    EXPECT_EQ(b->log.size(), 1u);
    EXPECT_TRUE(c.Done());

    Host* d = MakeHost();
    d->StartCoroutine(Forever(d));
    world.Step();
    Destroy(d->gameObject());
    world.Step(3); // would touch freed memory if the routine outlived its owner
    SUCCEED();
}

Routine StopsItself(Host* h) {
    h->Note("once");
    // The body is still executing when it is stopped, so its frame has to stay alive up to the
    // co_await. After that nothing resumes it and "never" is not logged.
    h->StopAllCoroutines();
    co_await NextFrame();
    h->Note("never");
}

TEST(Routines, ARoutineMayStopItselfWhileRunning) {
    Scenario world;
    Host* h = MakeHost();
    h->StartCoroutine(StopsItself(h));
    world.Step(3);
    EXPECT_EQ(h->log, std::vector<std::string>{"once"});
}

} // namespace
