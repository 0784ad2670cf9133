/*
 * Steps small scenes frame by frame and checks which lifecycle calls objects and their components
 * receive, and in what order. Probe components append entries such as "a.Awake" to the shared
 * Calls() log, Only() picks one kind of entry out of it, and the tests compare the result with a
 * literal list. The log is not part of the fixture, so SetUp empties it, and a test clears it
 * again wherever its setup calls should not count. Behaviours declared inside a test are used
 * where a component has to act from its own Awake or Update.
 */
#include "support/ProbeFixture.h"

#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Resources.h"
#include "platform/core/WeakRef.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using testing_support::Calls;
using testing_support::Probe;
using testing_support::Scenario;

namespace {

// Calls that are `what` itself, that method on any probe ("Update"), or that start with it ("c.On").
std::vector<std::string> Only(const std::string& what) {
    std::vector<std::string> out;
    for (const auto& c : Calls()) {
        // An entry without a dot is compared whole: find gives npos, npos + 1 wraps to 0, and
        // substr(0) is the full string.
        const auto dot = c.find('.');
        // "Update" takes "c.Update" by the part after the dot but not "c.LateUpdate", because that
        // part is compared whole. The prefix test is anchored at position 0, so "c.On" takes
        // "c.OnEnable" and "c.OnDisable" but leaves "c.Awake" out.
        if (c == what || c.substr(dot + 1) == what || c.rfind(what, 0) == 0) out.push_back(c);
    }
    return out;
}

class Lifecycle : public ::testing::Test {
  protected:
    // The world member is built before SetUp runs, so anything its construction logs is dropped
    // here too.
    void SetUp() override { Calls().clear(); }
    Scenario world;
};

// Awake and OnEnable run inside AddComponent, before it returns; Start waits for the next frame
// and comes just ahead of the first Update.
TEST_F(Lifecycle, AddComponentAwakesAtOnceAndStartsBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    world.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateAwakesAfterTheTemplateIsBuilt) {
    struct Field : Behaviour {
        int value = 0;
        // Starts at -1 so that an Awake that never ran can be told from one that ran too early and
        // saw the default 0.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    // The value is set only after AddComponent has returned. On an ordinary active object Awake
    // would already have run by then and seen 0, so Instantiate has to hold Awake back until this
    // builder is done.
    Resources::Register("Test/Field", [](GameObject& go) { go.AddComponent<Field>()->value = 7; });
    GameObject* go = Instantiate("Test/Field", {1.f, 2.f});
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->GetComponent<Field>()->seenInAwake, 7);
    EXPECT_EQ(go->transform().position(), (Vector3{1.f, 2.f, 0.f}));
    // A name nobody registered gives null, not an empty object, so callers have to check the
    // result.
    EXPECT_EQ(Instantiate("Test/Missing"), nullptr);
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject* go = GameObject::Create("a");
    // Switched off before the component is added; the other way round, Awake and OnEnable would
    // run at once inside AddComponent.
    go->SetActive(false);
    go->AddComponent<Probe>("a");
    world.Step();
    EXPECT_TRUE(Calls().empty());
    go->SetActive(true);
    world.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    Calls().clear();
    // Switching off gives OnDisable alone: no Update in the frame that follows, and no OnDestroy,
    // since the object lives on.
    go->SetActive(false);
    world.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnDisable"}));
}

// An object counts as active in the hierarchy only if its parents are too. The parent's switch
// leaves the child's own one untouched, which is why the child comes back by itself when the
// parent does.
TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenButNotTheirOwnSwitch) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>("c");
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // The three entries come from AddComponent, the parent going off and the parent coming back
    // on, in that order.
    EXPECT_EQ(Only("c.On"), (std::vector<std::string>{"c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

// Destroy works in two stages: weak references to the object and to its components read empty at
// once, and by the end of the next step OnDisable and OnDestroy have each run once.
TEST_F(Lifecycle, DestroyIsDeferredIdempotentAndFinal) {
    GameObject* go = GameObject::Create("a");
    auto* probe = go->AddComponent<Probe>("a");
    WeakRef<GameObject> ref(go);
    WeakRef<Probe> probeRef(probe);
    world.Step();
    Calls().clear();
    Destroy(go);
    EXPECT_FALSE(ref) << "a weak reference reads empty in the frame of the destroy";
    EXPECT_FALSE(probeRef);
    // The repeated call comes before the step, while the first is still pending. The single
    // OnDestroy in the list below shows that the object was not queued twice.
    Destroy(go);
    world.Step();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    Calls().clear();
    // Three further frames show that nothing trails in later, neither an Update nor a second
    // OnDestroy.
    world.Step(3);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(GameObject::Find("a"), nullptr);
}

TEST_F(Lifecycle, DestroyWithDelayFollowsScaledTime) {
    GameObject* go = GameObject::Create("a");
    WeakRef<GameObject> ref(go);
    Destroy(go, 0.5f);
    // 0.4 s is short of the 0.5 s delay, so the reference still holds; the next 0.2 s bring the
    // total to 0.6 s and the object is gone.
    world.StepSeconds(0.4f);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyTakesChildrenAndDestroyedObjectsAreNeverUpdated) {
    struct Killer : Behaviour {
        // Has to be set before the first step, and the test takes one step only: Update does not
        // reset the pointer, so a second step would hand the destroyed parent to Destroy again.
        GameObject* victim = nullptr;
        void Update() override { Destroy(victim); }
    };
    // The killer comes first in creation order, so its Update runs before the victim's.
    GameObject* k = GameObject::Create("killer");
    auto* killer = k->AddComponent<Killer>();
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>("c");
    killer->victim = parent;
    WeakRef<GameObject> childRef(child);
    world.Step();
    EXPECT_FALSE(childRef);
    // The probe is on the child, while Destroy was given the parent. The child must therefore be
    // out of the running Update pass and of the LateUpdate pass after it, although neither had
    // reached it yet.
    EXPECT_TRUE(Only("c.Update").empty() && Only("c.LateUpdate").empty())
        << "destroyed in the frame, never updated after";
    EXPECT_EQ(Only("c.OnDestroy").size(), 1u);
}

TEST_F(Lifecycle, ComponentsUpdateInCreationOrderAndNewOnesStartNextFrame) {
    struct Spawner : Behaviour {
        // Without this flag each Update would create one more object and the second frame's list
        // would not hold.
        bool done = false;
        void Update() override {
            // Written in the same form as the probes' entries, so that Only("Update") finds it
            // among them.
            Calls().push_back("s.Update");
            if (!done) {
                done = true;
                GameObject::Create("late")->AddComponent<Probe>("late");
            }
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    GameObject::Create("b")->AddComponent<Probe>("b");
    world.Step();
    // The new object appears before b has had its turn, yet it does not join the running pass. Its
    // first Update comes in the next frame, at the end of the creation order.
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"s.Update", "b.Update"}));
    Calls().clear();
    world.Step();
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"s.Update", "b.Update", "late.Update"}));
}

// The frame calls each per-frame hook only on classes that have one (also through a base class), still in
// creation order, and an object kept inactive still starts on its first active frame.
TEST_F(Lifecycle, EachPerFrameHookReachesTheClassesThatHaveItInCreationOrder) {
    // Overrides Start but none of the per-frame hooks, so an object with just this component must
    // be started and then left out of each per-frame pass.
    struct Named : Behaviour {
        explicit Named(std::string n) : name(std::move(n)) {}
        void Start() override { Calls().push_back(name + ".Start"); }
        std::string name;
    };
    struct Updates : Named {
        using Named::Named;
        void Update() override { Calls().push_back(name + ".Update"); }
    };
    // Has its Update only by inheritance, so a check that looked at the most derived class alone
    // would miss it.
    struct UpdatesAndLate : Updates {
        using Updates::Updates;
        void LateUpdate() override { Calls().push_back(name + ".LateUpdate"); }
    };
    struct Fixed : Named {
        using Named::Named;
        void FixedUpdate() override { Calls().push_back(name + ".FixedUpdate"); }
    };
    // Created first and inactive from the start, so it keeps the first place in creation order
    // although it is started last.
    GameObject* sleeper = GameObject::Create("sleeper");
    sleeper->SetActive(false);
    sleeper->AddComponent<Probe>("sleeper");
    GameObject::Create("a")->AddComponent<Updates>("a");
    GameObject::Create("quiet")->AddComponent<Named>("quiet");
    GameObject::Create("b")->AddComponent<UpdatesAndLate>("b");
    GameObject::Create("f")->AddComponent<Fixed>("f");
    GameObject::Create("p")->AddComponent<Probe>("p");
    // Several frames are run so that a component started more than once would show up as an extra
    // entry in the list below.
    world.Step(3);
    EXPECT_EQ(Only("Start"), (std::vector<std::string>{"a.Start", "quiet.Start", "b.Start", "f.Start", "p.Start"}));
    Calls().clear();
    world.Step();
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"a.Update", "b.Update", "p.Update"}));
    EXPECT_EQ(Only("LateUpdate"), (std::vector<std::string>{"b.LateUpdate", "p.LateUpdate"}));
    Calls().clear();
    // Long enough for several fixed steps. How many depends on the time left over from earlier
    // frames, so the checks ask only that f comes first and that the entries come in pairs.
    world.StepSeconds(0.1f);
    const auto fixed = Only("FixedUpdate");
    ASSERT_FALSE(fixed.empty());
    EXPECT_EQ(fixed.front(), "f.FixedUpdate");
    EXPECT_EQ(fixed.size() % 2, 0u) << "f and p each step";

    sleeper->SetActive(true);
    Calls().clear();
    world.Step();
    // Only the sleeper is started; the others had their Start frames ago and must not get another.
    EXPECT_EQ(Only("Start"), (std::vector<std::string>{"sleeper.Start"}));
    EXPECT_EQ(Only("Update"), (std::vector<std::string>{"sleeper.Update", "a.Update", "b.Update", "p.Update"}))
        << "the sleeper was made first";
}

// The pass calls what is active when its turn comes: a component an earlier Update switches on is updated in the
// same pass, and one it switches off is not, however long either had been in its state.
TEST_F(Lifecycle, WhatAnEarlierUpdateSwitchesOnOrOffIsUpdatedOrNotInTheSamePass) {
    struct Switcher : Behaviour {
        std::function<void()> act;
        void Update() override {
            if (!act) return;
            // The action is moved to a local and the member emptied before the call, so it runs
            // once and the running function is not the one being cleared. The explicit null is
            // needed because a moved-from std::function may still hold something.
            const auto now = std::move(act);
            act = nullptr;
            now();
        }
    };
    // before puts the target into its starting state, during is run from the switcher's Update,
    // and updated tells whether the target must be updated in that same pass.
    struct Case {
        const char* name;
        std::function<void(GameObject&, Probe&, GameObject&)> before, during;
        bool updated;
    };
    const auto nothing = [](GameObject&, Probe&, GameObject&) {};
    // The first three cases start with the target out of the pass and bring it in; the last three
    // start with it active and take it out.
    const Case cases[] = {
        {"activated", [](GameObject& t, Probe&, GameObject&) { t.SetActive(false); },
         [](GameObject& t, Probe&, GameObject&) { t.SetActive(true); }, true},
        {"enabled", [](GameObject&, Probe& p, GameObject&) { p.SetEnabled(false); },
         [](GameObject&, Probe& p, GameObject&) { p.SetEnabled(true); }, true},
        {"taken from an inactive parent",
         [](GameObject& t, Probe&, GameObject& shelf) { t.transform().SetParent(&shelf.transform()); },
         [](GameObject& t, Probe&, GameObject&) { t.transform().SetParent(nullptr); }, true},
        {"deactivated", nothing, [](GameObject& t, Probe&, GameObject&) { t.SetActive(false); }, false},
        {"disabled", nothing, [](GameObject&, Probe& p, GameObject&) { p.SetEnabled(false); }, false},
        {"destroyed", nothing, [](GameObject& t, Probe&, GameObject&) { Destroy(&t); }, false},
    };
    for (const Case& c : cases) {
        // Creation order is what the test rests on: the switcher takes its turn before the target,
        // and "after" comes behind both.
        auto* switcher = GameObject::Create("switch")->AddComponent<Switcher>();
        GameObject* shelf = GameObject::Create("shelf");
        // Being inactive itself, the shelf makes whatever is parented to it inactive in the
        // hierarchy without touching that object's own switch.
        shelf->SetActive(false);
        GameObject* target = GameObject::Create("t");
        Probe* probe = target->AddComponent<Probe>("t");
        const engine::WeakRef<GameObject> left(target);
        GameObject* after = GameObject::Create("after");
        after->AddComponent<Probe>("after");
        world.Step();
        c.before(*target, *probe, *shelf);
        // Three frames in the starting state, so that the result cannot depend on the target
        // having changed only just before.
        world.Step(3);
        Calls().clear();
        // Captures this iteration's locals by reference, so it has to run before the iteration
        // ends; the step right after sees to that.
        switcher->act = [&] { c.during(*target, *probe, *shelf); };
        world.Step();
        // "after.Update" is expected either way, since a change to the target must not cut the
        // pass short for those behind it.
        EXPECT_EQ(Only("Update"), c.updated ? (std::vector<std::string>{"t.Update", "after.Update"})
                                            : (std::vector<std::string>{"after.Update"}))
            << c.name;
        Calls().clear();
        world.Step();
        EXPECT_EQ(Only("t.Update").size(), c.updated ? 1u : 0u) << c.name << ", the frame after";
        // The cases share one world. An "after" left over from this one would add a second
        // "after.Update" to the next case's list.
        Destroy(after);
        Destroy(switcher->gameObject());
        Destroy(shelf);
        if (GameObject* t = left.get()) Destroy(t); // the "destroyed" case took it already
        world.Step();
    }
}

TEST_F(Lifecycle, ApplicationPauseAndQuitReachEveryActiveComponent) {
    GameObject::Create("a")->AddComponent<Probe>("a");
    world.Step();
    Calls().clear();
    // These calls reach the components directly, without a frame in between: true is logged as
    // Pause and false as Resume.
    World::Current().SendApplicationPause(true);
    World::Current().SendApplicationPause(false);
    World::Current().SendApplicationQuit();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"a.Pause", "a.Resume", "a.Quit"}));
}

TEST_F(Lifecycle, FindByTagAndTypeSkipsInactiveAndDestroyed) {
    GameObject* a = GameObject::Create("a");
    a->SetTag("Enemy");
    GameObject* b = GameObject::Create("b");
    b->SetTag("Enemy");
    b->AddComponent<Probe>();
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Enemy").size(), 2u);
    b->SetActive(false);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), a);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    b->SetActive(true);
    EXPECT_NE(FindObjectOfType<Probe>(), nullptr);
    // No step follows, so the lookup has to skip a destroyed object at once, even before the frame
    // that finishes it off.
    Destroy(a);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), b);
}

TEST_F(Lifecycle, ComponentLookupThroughTheHierarchy) {
    GameObject* parent = GameObject::Create("parent");
    auto* probe = parent->AddComponent<Probe>();
    GameObject* child = GameObject::Create("child", &parent->transform());
    EXPECT_EQ(child->GetComponentInParent<Probe>(), probe);
    // The search downwards begins with the object itself: the probe sits on the parent, and the
    // child has none. GetComponent, in contrast, looks at its own object only.
    EXPECT_EQ(parent->GetComponentInChildren<Probe>(), probe);
    EXPECT_EQ(child->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(parent->transform().Find("child"), &child->transform());
}

} // namespace
