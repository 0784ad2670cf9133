// One signal type for every event with handlers: the order of calls, removal by id, handlers that die
// with their owner, and handlers that change the list or kill owners while a call runs.
#include "platform/core/Signal.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::Scenario;

namespace {

struct Owner : Behaviour {};

Owner* MakeOwner() { return GameObject::Create("owner")->AddComponent<Owner>(); }

TEST(Signal, CallsInOrderOfAddingAndForgetsRemovedHandlers) {
    Signal<int> s;
    std::vector<std::string> heard;
    s.Add([&](int v) { heard.push_back("a" + std::to_string(v)); });
    // Only this id is kept, to take out the middle handler and show that the others keep their
    // order.
    const int b = s.Add([&](int v) { heard.push_back("b" + std::to_string(v)); });
    s.Add([&](int v) { heard.push_back("c" + std::to_string(v)); });
    s.Invoke(1);
    EXPECT_TRUE(s.Remove(b));
    EXPECT_FALSE(s.Remove(b)) << "an id is removed once";
    s.Invoke(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
    s.Clear();
    EXPECT_TRUE(s.empty());
    s.Invoke(3);
    EXPECT_EQ(heard.size(), 5u);
}

TEST(Signal, AnEmptyHandlerIsLoggedAndNotAdded) {
    Signal<> s;
    Log::StartCapture();
    // 0 is the answer for a handler that was not added, so it does not stand for a registration.
    EXPECT_EQ(s.Add(nullptr), 0);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("empty handler"));
    EXPECT_TRUE(s.empty());
    s.Invoke();
}

TEST(Signal, IdsDifferAcrossSignalsSoOneOwnerRemovesByIdAlone) {
    Signal<> first, second;
    const int a = first.Add([] {});
    const int b = second.Add([] {});
    EXPECT_NE(a, b);
    // Removing another signal's id fails and touches nothing, which the successful removal from
    // the second signal then confirms.
    EXPECT_FALSE(first.Remove(b));
    EXPECT_TRUE(second.Remove(b));
}

TEST(Signal, AHandlerDiesWithItsOwner) {
    Scenario world;
    Owner* owner = MakeOwner();
    Signal<> s;
    int owned = 0, free = 0;
    s.Add([&] { ++owned; }, owner);
    s.Add([&] { ++free; });
    s.Invoke();
    Destroy(owner->gameObject());
    EXPECT_FALSE(s.empty()) << "the handler without owner is still there";
    // Called between Destroy and the step: the owned handler must already be silent here. It runs
    // in the first of the three calls only, the free one in all three.
    s.Invoke();
    world.Step();
    s.Invoke();
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(free, 3);
}

TEST(Signal, ChangesMadeByAHandlerDuringACall) {
    Scenario world;
    Owner* doomed = MakeOwner();
    Signal<> s;
    std::vector<std::string> heard;
    // Declared ahead of the first handler, which captures it by reference and so reads the id
    // assigned further down, once that handler is already in the list.
    int later = 0;
    s.Add([&] {
        heard.push_back("first");
        // Limits the changes to the first call. In the second call "first" is the second entry, so
        // nothing more is added, removed or destroyed.
        if (heard.size() == 1) {
            s.Add([&] { heard.push_back("added"); });
            s.Remove(later);
            Destroy(doomed->gameObject());
        }
    });
    s.Add([&] { heard.push_back("owned"); }, doomed);
    later = s.Add([&] { heard.push_back("later"); });
    s.Invoke();
    EXPECT_EQ(heard, std::vector<std::string>{"first"}) << "removed and dead handlers are skipped at once";
    s.Invoke();
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "added"})) << "an added handler runs next call";
}

TEST(Signal, InvokeWhileStopsWhenTheEmitterIsDone) {
    Signal<int&> s;
    bool going = true;
    s.Add([&](int& n) {
        ++n;
        going = false;
    });
    s.Add([](int& n) { n += 10; });
    int n = 0;
    // The condition is asked again before the second handler. The first one takes n from 0 to 1
    // and clears the flag; without the check n would end at 11.
    s.InvokeWhile([&] { return going; }, n);
    EXPECT_EQ(n, 1);
}

} // namespace
