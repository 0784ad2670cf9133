// The frame order, scene switches, the main-thread queue, transforms and the seeded random source.
#include "support/ProbeFixture.h"

#include "platform/core/Dispatcher.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using testing_support::Calls;
using testing_support::Probe;
using testing_support::Scenario;

namespace {

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
    Scenario world;
    Calls().clear();
    struct Recorder : Behaviour {
        int updates = 0;
        // Started from Start in the first frame, so its NextFrame wait ends in the second frame,
        // the one that is measured.
        void Start() override { StartCoroutine(Resume()); }
        Routine Resume() {
            co_await NextFrame();
            Calls().push_back("routine");
        }
        void FixedUpdate() override { Calls().push_back("fixed"); }
        void Update() override {
            Calls().push_back("update");
            // Scheduled in the second Update only and without delay, so it falls due later in the
            // measured frame, after the animate phase.
            if (++updates == 2) Invoke("Due", 0.f, [] { Calls().push_back("invoke"); });
        }
        void LateUpdate() override { Calls().push_back("late"); }
    };
    struct Victim : Behaviour {
        void OnDestroy() override { Calls().push_back("destroy"); }
    };
    World& w = World::Current();
    w.AddSystem(FramePhase::Input, [] { Calls().push_back("input"); });
    w.AddSystem(FramePhase::FixedStep, [] { Calls().push_back("physics"); });
    w.AddSystem(FramePhase::Animate, [] { Calls().push_back("animate"); });
    w.AddSystem(FramePhase::Render, [] { Calls().push_back("render"); });
    GameObject::Create("r")->AddComponent<Recorder>();
    GameObject* victim = GameObject::Create("v");
    victim->AddComponent<Victim>();
    // This 1/60 s frame is shorter than a fixed step of 0.02 s, so it runs none and leaves its
    // time over for the next frame.
    world.Step(); // Start runs here; the routine waits for the next frame
    Calls().clear();
    // The 0.03 s delay is shorter than the 0.04 s frame below, so the object is destroyed in it,
    // and only after rendering.
    Destroy(victim, 0.03f);
    w.dispatcher().Enqueue([] { Calls().push_back("dispatch"); });
    World::Current().Frame(0.04f); // two fixed steps; the delayed destroy falls due in this frame
    // Each fixed step calls the components' FixedUpdate and then the FixedStep systems, and both
    // steps are finished before Update. The two leftovers make 0.0167 + 0.04 = 0.0567 s, enough
    // for two steps but not three.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"input", "fixed", "physics", "fixed", "physics", "update", "animate",
                                                 "invoke", "routine", "dispatch", "late", "render", "destroy"}));
}

TEST(FrameOrder, FixedStepsFollowScaledTime) {
    Scenario world;
    int steps = 0;
    World::Current().AddSystem(FramePhase::FixedStep, [&] { ++steps; });
    world.Step(60);
    // 60 frames are one second, which at 0.02 s a step gives 50. Half speed adds 25 for the next
    // second, and a scale of zero adds none.
    EXPECT_EQ(steps, 50);
    Time::timeScale = 0.5f;
    world.Step(60);
    EXPECT_EQ(steps, 75);
    Time::timeScale = 0.f;
    world.Step(60);
    EXPECT_EQ(steps, 75);
}

TEST(FrameOrder, ASystemMayRemoveItselfAndAddAnotherWhileItRuns) {
    Scenario world;
    World& w = World::Current();
    std::vector<std::string> runs;
    auto token = std::make_shared<std::string>("kept");
    // Watches the token without keeping it alive. Once the test lets go of its own pointer, only
    // the system's function holds the token, so the watch expires exactly when that function is
    // destroyed.
    std::weak_ptr<std::string> watch = token;
    int self = 0;
    // The id is captured by reference because it is known only after AddSystem has returned; the
    // function reads it when it runs.
    self = w.AddSystem(FramePhase::Animate, [&runs, &w, &self, token] {
        // Must not destroy the running function on the spot, since the lines below still use its
        // captures.
        w.RemoveSystem(self);
        w.AddSystem(
            FramePhase::Animate, [&runs] { runs.push_back("added"); }, 1);
        runs.push_back(*token); // still its own captures after removing itself
    });
    token.reset();
    world.Step(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"kept", "added"})); // the one added behind it ran in the same pass
    EXPECT_TRUE(watch.expired()) << "a removed system's function is let go once the pass is over";
    world.Step(1);
    EXPECT_EQ(runs, (std::vector<std::string>{"kept", "added", "added"}));
}

TEST(Services, EachWorldOnAThreadKeepsItsOwnAndAFreshWorldStartsWithNone) {
    struct Counter : WorldService {
        int value = 0;
    };
    World a, b;
    a.Service<Counter>().value = 1;
    b.Service<Counter>().value = 2;
    // Reads alternate between the two worlds, so a lookup that remembered the service it found
    // last would return the other world's value.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.Service<Counter>().value, 1);
        EXPECT_EQ(b.Service<Counter>().value, 2);
    }
    EXPECT_EQ(&a.Service<Counter>(), a.FindService<Counter>());
    World::Current().Service<Counter>().value = 3;
    // The world is asked for again afterwards; its service is made anew and starts at the default
    // 0, not at the 3 set before.
    World::Reset();
    EXPECT_EQ(World::Current().Service<Counter>().value, 0);
}

TEST(Scenes, LoadSceneSwitchesAtTheEndOfTheFrameAndKeepsPersistentObjects) {
    Scenario world;
    Calls().clear();
    SceneManager::RegisterScene("One", [] { GameObject::Create("inOne")->AddComponent<Probe>("one"); });
    SceneManager::RegisterScene("Two", [] { GameObject::Create("inTwo"); });
    // This form switches at once, so the objects made below come into being while "One" is active.
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("One"));
    GameObject* keeper = GameObject::Create("keeper");
    keeper->DontDestroyOnLoad();
    // Created after its parent was marked and never marked itself; it survives the switch because
    // it hangs under a persistent object.
    GameObject* child = GameObject::Create("keeperChild", &keeper->transform());
    EXPECT_TRUE(SceneManager::LoadScene("Two"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    EXPECT_NE(GameObject::Find("inOne"), nullptr) << "the switch waits for the end of the frame";
    world.Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Two");
    EXPECT_EQ(GameObject::Find("inOne"), nullptr);
    EXPECT_NE(GameObject::Find("inTwo"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(GameObject::Find("keeperChild"), child);
    // The old scene's objects go through the usual destruction, so their components get OnDestroy
    // and do not merely vanish.
    EXPECT_NE(std::find(Calls().begin(), Calls().end(), "one.OnDestroy"), Calls().end());
}

TEST(Scenes, UnknownSceneIsLoggedAndChangesNothing) {
    Scenario world;
    SceneManager::RegisterScene("One", [] { GameObject::Create("inOne"); });
    SceneManager::LoadSceneImmediate("One");
    Log::StartCapture();
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    // The step gives a wrongly queued switch the chance to happen; the scene and its object must
    // still be there afterwards.
    world.Step();
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("Nowhere"));
    EXPECT_EQ(SceneManager::ActiveSceneName(), "One");
    EXPECT_NE(GameObject::Find("inOne"), nullptr);
}

TEST(Dispatcher, ActionsFromManyThreadsRunOnTheMainThreadInOneDrain) {
    Scenario world;
    auto queue = MainThreadQueue();
    const auto mainId = std::this_thread::get_id();
    // A plain int and bool are enough: the workers only queue the actions that touch them, and
    // those run one after another in the drain.
    int ran = 0;
    bool allOnMain = true;
    std::vector<std::thread> workers;
    for (int t = 0; t < 8; ++t)
        workers.emplace_back([&, queue] {
            for (int i = 0; i < 100; ++i)
                queue->Enqueue([&] {
                    ++ran;
                    allOnMain = allOnMain && std::this_thread::get_id() == mainId;
                });
        });
    // All workers are joined before the step, so the 8 x 100 actions are queued when the drain
    // begins and one drain must run all 800.
    for (auto& w : workers)
        w.join();
    world.Step();
    EXPECT_EQ(ran, 800);
    EXPECT_TRUE(allOnMain);
}

TEST(Dispatcher, AnActionMayEnqueueAnotherWhichRunsAtTheNextDrain) {
    Scenario world;
    auto queue = MainThreadQueue();
    std::vector<int> order;
    queue->Enqueue([&] {
        order.push_back(1);
        // The drain must not pick up what is added while it runs; otherwise an action that keeps
        // queuing itself would hold up the frame for good.
        queue->Enqueue([&] { order.push_back(2); });
    });
    world.Step();
    EXPECT_EQ(order, std::vector<int>{1});
    world.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Transforms, WorldAndLocalValuesThroughTheParentChain) {
    Scenario world;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10.f, 0.f});
    parent->transform().SetLocalScale({-1.f, 1.f, 1.f});
    GameObject* child = GameObject::Create("child");
    child->transform().SetPosition({12.f, 3.f});
    // true keeps the world position, so the local one is worked out from the parent: 12 = 10 +
    // (-1) * x gives x = -2.
    child->transform().SetParent(&parent->transform(), true);
    EXPECT_FLOAT_EQ(child->transform().position().x, 12.f);
    EXPECT_FLOAT_EQ(child->transform().localPosition().x, -2.f) << "mirrored parent";
    // The local -2 stays as it is, so the world position becomes 0 + (-1) * (-2) = 2.
    parent->transform().SetPosition({0.f, 0.f});
    EXPECT_FLOAT_EQ(child->transform().position().x, 2.f);
    // false keeps the local values instead, so without the mirrored parent the child's -2 is also
    // its world position.
    child->transform().SetParent(nullptr, false);
    EXPECT_FLOAT_EQ(child->transform().position().x, -2.f);
    parent->transform().SetLocalRotation(90.f);
    GameObject* rotated = GameObject::Create("r", &parent->transform());
    rotated->transform().SetLocalPosition({1.f, 0.f});
    // Scale is applied before rotation: the mirror turns (1, 0) into (-1, 0), and the 90 degree
    // turn takes that to (0, -1). The tolerance covers the rounding of the rotation.
    EXPECT_NEAR(rotated->transform().position().y, -1.f, 1e-5f);
}

TEST(Transforms, WorldValuesReadBeforeAChangeUpTheChainFollowIt) {
    Scenario world;
    struct Chain {
        Transform *root, *mid, *leaf;
    };
    const auto build = [] {
        Chain c;
        c.root = &GameObject::Create("root")->transform();
        c.mid = &GameObject::Create("mid", c.root)->transform();
        c.leaf = &GameObject::Create("leaf", c.mid)->transform();
        c.root->SetPosition({3.f, -1.f});
        c.mid->SetLocalPosition({0.5f, 2.f});
        c.mid->SetLocalRotation(-20.f);
        c.leaf->SetLocalPosition({1.25f, -0.75f});
        c.leaf->SetLocalScale({0.5f, 2.f, 1.f});
        return c;
    };
    using Change = void (*)(Chain&);
    // Plain functions on a chain, without captures, so that the same change can be replayed on any
    // freshly built one. The list covers the root, the middle and the leaf, with both local and
    // world setters.
    const std::vector<std::pair<const char*, Change>> changes{
        {"root turned", [](Chain& c) { c.root->SetLocalRotation(33.f); }},
        {"mid scaled",
         [](Chain& c) {
             c.mid->SetLocalScale({-2.f, 1.5f, 1.f});
         }},
        {"root moved",
         [](Chain& c) {
             c.root->SetPosition({-7.f, 4.5f});
         }},
        {"mid turned back", [](Chain& c) { c.mid->SetRotation(0.f); }},
        {"leaf moved in the world",
         [](Chain& c) {
             c.leaf->SetPosition({1.f, 1.f});
         }},
    };
    // One chain is read before every change (so it works its values out and keeps them); the other is built fresh
    // with the changes so far and read once. They must agree to the bit.
    Chain read = build();
    // The changes add up: round n applies one more to the chain that is read, and replays 0 to n
    // on the fresh one. In round 2, for instance, the fresh chain gets the first three.
    for (size_t n = 0; n < changes.size(); ++n) {
        // Position, rotation and scale are all read before the change; a value kept from here and
        // not renewed would differ from the fresh chain below.
        const Vector3 before = read.leaf->position();
        const unsigned version = read.leaf->version();
        (void)read.leaf->rotation();
        (void)read.leaf->lossyScale();
        changes[n].second(read);
        Chain fresh = build();
        for (size_t i = 0; i <= n; ++i)
            changes[i].second(fresh);
        SCOPED_TRACE(changes[n].first);
        // The leaf's version has to change even when only an ancestor was touched, so that whoever
        // compares versions notices the change.
        EXPECT_NE(read.leaf->version(), version);
        EXPECT_NE(read.leaf->position(), before);
        EXPECT_EQ(read.leaf->position(), fresh.leaf->position());
        EXPECT_EQ(read.leaf->rotation(), fresh.leaf->rotation());
        EXPECT_EQ(read.leaf->lossyScale(), fresh.leaf->lossyScale());
        EXPECT_EQ(read.leaf->TransformPoint({2.f, -3.f}), fresh.leaf->TransformPoint({2.f, -3.f}));
        EXPECT_EQ(read.leaf->InverseTransformPoint({2.f, -3.f}), fresh.leaf->InverseTransformPoint({2.f, -3.f}));
    }
    // Taken off its parent, the leaf's local values are its world values again.
    (void)read.leaf->position();
    // With false the local values are kept, so the world values read just before are out of date
    // and have to be worked out again without a parent.
    read.leaf->SetParent(nullptr, false);
    EXPECT_EQ(read.leaf->position(), read.leaf->localPosition());
    EXPECT_EQ(read.leaf->rotation(), read.leaf->localRotation());
}

TEST(RandomSource, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i)
        a.push_back(Random::Range(0, 100));
    // Seeding again with the same number restarts the sequence, so the next 50 draws must repeat
    // the first 50.
    Random::InitState(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::Range(0, 100), a[static_cast<size_t>(i)]);
    bool sawMax = false;
    for (int i = 0; i < 2000; ++i) {
        // For ints the upper bound is left out, so 3 to 6 gives 3, 4 or 5, and 5 is the largest
        // value to look for. The float form below may return its upper bound.
        const int v = Random::Range(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        sawMax = sawMax || v == 5;
        const float f = Random::Range(-1.f, 1.f);
        EXPECT_GE(f, -1.f);
        EXPECT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMax);
    // An empty int range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}

} // namespace
