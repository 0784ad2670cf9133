// The main-thread queue: actions from any thread run once each, in the order each thread queued them, on the
// main thread at a drain; before the dispatcher exists and after its world ended, actions are dropped.
#include "support/ShellFixture.h"

#include "shell/MainThreadDispatcher.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using shell_testing::ShellFixture;
using Playmode = MainThreadDispatcher::MainThreadDispatcherPlaymode;

class MainThreadDispatcherTest : public ShellFixture {};

TEST_F(MainThreadDispatcherTest, EightThreadsQueueWhileTheMainThreadDrains) {
    // Has to come before the threads start, because actions queued without a dispatcher are
    // dropped and the counts would fall short.
    MainThreadDispatcher::Init(nullptr);
    constexpr int kThreads = 8;
    constexpr int kEach = 2000;
    const auto queue = MainThreadDispatcher::s_executionQueue();
    const std::thread::id main = std::this_thread::get_id();
    // These lists and offMain need no lock or atomic because the queued actions alone write them,
    // and those all run on the main thread. The finished counter is atomic since the worker
    // threads raise it themselves.
    std::vector<std::vector<int>> seen(kThreads);
    int offMain = 0;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            // The thread number and the index are captured by value. By reference, an action run
            // at a later drain would read variables that have moved on or are gone.
            for (int i = 0; i < kEach; ++i)
                queue->Enqueue([&, t, i] {
                    if (std::this_thread::get_id() != main) ++offMain;
                    seen[t].push_back(i);
                });
            ++finished;
        });
    // Keeps draining while the workers are still queueing, which is the overlap under test;
    // joining first would leave one single drain at the end.
    while (finished.load() < kThreads)
        Step();
    for (auto& thread : threads)
        thread.join();
    // Collects the actions queued between the last drain and the moment the loop saw all threads
    // finished.
    Step();
    EXPECT_EQ(offMain, 0);
    for (int t = 0; t < kThreads; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kEach)) << "thread " << t;
        // Each list must read 0 to 1999 with no gap, repeat or swap. How the threads interleave is
        // left open.
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadDispatcherTest, ActionsQueuedBeforeTheDispatcherExistsAreDropped) {
    int ran = 0;
    MainThreadDispatcher::Enqueue([&] { ++ran; });
    // The handle is copied into the thread, so the action is queued from off the main thread as
    // well. Joining before Init makes sure that it comes too early.
    std::thread other([queue = MainThreadDispatcher::s_executionQueue(), &ran] { queue->Enqueue([&] { ++ran; }); });
    other.join();
    MainThreadDispatcher::Init(nullptr);
    Step(2);
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(Playmode::HasInstance());
    // The same call works once the dispatcher exists, so the earlier drop has not closed the queue
    // for good.
    MainThreadDispatcher::Enqueue([&] { ++ran; });
    Step();
    EXPECT_EQ(ran, 1);
}

TEST_F(MainThreadDispatcherTest, AHandleKeptPastItsWorldDropsWhatItIsGiven) {
    MainThreadDispatcher::Init(nullptr);
    const auto queue = MainThreadDispatcher::s_executionQueue();
    EXPECT_TRUE(queue->live());
    // Ends the world while the handle is still held. The handle stays usable but is no longer
    // live.
    engine::World::Reset();
    EXPECT_FALSE(queue->live());
    int ran = 0;
    queue->Enqueue([&] { ++ran; });
    // A dispatcher in the new world must not pick up what was given to the old handle, so two
    // frames are run to give it the chance.
    MainThreadDispatcher::Init(nullptr);
    Step(2);
    EXPECT_EQ(ran, 0);
}

TEST_F(MainThreadDispatcherTest, AFailingActionIsLoggedAndTheRestStillRun) {
    MainThreadDispatcher::Init(nullptr);
    std::vector<int> order;
    MainThreadDispatcher::Enqueue([&] { order.push_back(1); });
    MainThreadDispatcher::Enqueue([] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::Enqueue([&] {
        order.push_back(3);
        // Runs outside the queue's lock: queueing from inside an action must not deadlock.
        MainThreadDispatcher::Enqueue([&] { order.push_back(4); });
    });
    // The first two numbers come from the actions queued up front, with the failing one between
    // them. The 4 is queued during a drain, and two frames leave room for it to run in the same
    // drain or the next.
    Step(2);
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(engine::Log::CapturedContains("boom"));
}

TEST_F(MainThreadDispatcherTest, TheWorkerIsParentedUnderTheHubAndNamedByItsNestedType) {
    engine::GameObject* hub = engine::GameObject::Create("App");
    MainThreadDispatcher::Init(&hub->transform());
    ASSERT_TRUE(Playmode::HasInstance());
    engine::GameObject* worker = Playmode::Instance()->gameObject();
    // The plus sign joins the outer and the nested type in the object's name, so a lookup by name
    // has to use this exact text.
    EXPECT_EQ(worker->name(), "MainThreadDispatcher+MainThreadDispatcherPlaymode");
    EXPECT_EQ(worker->transform().parent(), &hub->transform());
}

} // namespace
