/*
 * Checks how the object pool builds, hands out, takes back and forgets objects. The fixture
 * registers builders under two paths, and a component writes the hooks it receives into one shared
 * list and carries the number of its construction. Tests spawn and despawn through the pool and
 * step the scenario to let game time, destruction and scene loads happen. A reused object shows
 * its old number, a rebuilt one a higher number. This works because the list and the counter are
 * reset before each test.
 */
#include "platform/pool/ObjectPool.h"
#include "platform/core/Behaviour.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::Scenario;

namespace {

// The list outlives a single test, and recorders on all objects append to it, so it gives one
// order across parents and children.
std::vector<std::string>& Calls() {
    thread_local std::vector<std::string> calls;
    return calls;
}

// Records its hooks as "<name>#<instance>.<hook>", so a reused object shows by its instance number.
class Recorder : public Behaviour {
  public:
    // Counted up before it is stored, so the first recorder after a reset is 1. Reuse constructs
    // nothing and so keeps the number.
    explicit Recorder(std::string name) : name_(std::move(name)), instance_(++Built()) {}
    static int& Built() {
        thread_local int built = 0;
        return built;
    }
    int instance() const { return instance_; }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }
    // The position is read inside the hook, which lets a test tell that the object was placed
    // before OnSpawned ran and not after it.
    void OnSpawned() override {
        spawnedAt = transform()->position();
        Record("OnSpawned");
    }
    void OnDespawned() override { Record("OnDespawned"); }
    Vector3 spawnedAt{};

  private:
    void Record(const char* hook) { Calls().push_back(name_ + "#" + std::to_string(instance_) + "." + hook); }
    std::string name_;
    int instance_;
};

class Pool : public ::testing::Test {
  protected:
    void SetUp() override {
        Calls().clear();
        Recorder::Built() = 0;
        // One build of this path uses up three numbers in a fixed order: enemy 1, bar 2, hidden 3.
        // Tests that name instances rely on it.
        Resources::Register("Enemy/0", [](GameObject& go) {
            go.AddComponent<Recorder>("enemy");
            GameObject* bar = GameObject::Create("bar", &go.transform());
            bar->AddComponent<Recorder>("bar");
            GameObject* hidden = GameObject::Create("hidden", &go.transform());
            // Switched off before its recorder is added, so that recorder is built and counted but
            // gets no Awake or OnEnable.
            hidden->SetActive(false);
            hidden->AddComponent<Recorder>("hidden");
        });
        Resources::Register("Enemy/1", [](GameObject& go) { go.AddComponent<Recorder>("other"); });
    }
    // Needs a live object with a Recorder on it; neither pointer is checked.
    static int Instance(GameObject* go) { return go->GetComponent<Recorder>()->instance(); }

    // Declared before the pool because members are built in this order: the scenario stands before
    // Current() is asked.
    Scenario world;
    ObjectPool& pool = ObjectPool::Current();
};

TEST_F(Pool, ADespawnedObjectComesBackOnTheNextSpawnOfItsPath) {
    GameObject* first = pool.Spawn("Enemy/0", {1.f, -2.05f, 0.f});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(pool.IsSpawned(first));
    world.Step();
    pool.Despawn(first);
    EXPECT_FALSE(pool.IsSpawned(first));
    EXPECT_FALSE(first->activeSelf());
    ASSERT_NE(first->transform().parent(), nullptr);
    EXPECT_EQ(first->transform().parent()->gameObject().name(), "Pool");
    world.Step();

    // The kept object belongs to another path, so this one has to be built: it gets number 4,
    // after the three of Enemy/0.
    GameObject* other = pool.Spawn("Enemy/1");
    EXPECT_NE(Instance(other), Instance(first));
    GameObject* again = pool.Spawn("Enemy/0", {7.f, -1.6f, 0.f}, 0.f);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Instance(again), 1);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->transform().parent(), nullptr);
    EXPECT_EQ(again->GetComponent<Recorder>()->spawnedAt, (Vector3{7.f, -1.6f, 0.f}));
    EXPECT_TRUE(pool.IsSpawned(again));
}

TEST_F(Pool, HooksComeInOrderOnTheObjectAndItsActiveChildren) {
    GameObject* go = pool.Spawn("Enemy/0");
    world.Step();
    pool.Despawn(go);
    pool.Spawn("Enemy/0");
    // The first spawn wakes and enables object by object, then sends OnSpawned to both. Despawning
    // sends OnDespawned while they are still enabled, and OnDisable after it. The second spawn has
    // no Awake, as nothing is built again. "hidden" appears nowhere because it is inactive.
    const std::vector<std::string> expected{
        "enemy#1.Awake",    "enemy#1.OnEnable",    "bar#2.Awake",       "bar#2.OnEnable",    "enemy#1.OnSpawned",
        "bar#2.OnSpawned",  "enemy#1.OnDespawned", "bar#2.OnDespawned", "enemy#1.OnDisable", "bar#2.OnDisable",
        "enemy#1.OnEnable", "bar#2.OnEnable",      "enemy#1.OnSpawned", "bar#2.OnSpawned",
    };
    EXPECT_EQ(Calls(), expected);
}

TEST_F(Pool, APooledObjectDestroyedFromOutsideIsForgotten) {
    struct Case {
        const char* name;
        bool despawnFirst;
    };
    for (const Case c : {Case{"while out", false}, Case{"while kept", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* go = pool.Spawn("Enemy/0");
        // Noted while the object lives. Numbers are compared later, not pointers, since a new
        // object may get the address of a destroyed one.
        const int instance = Instance(go);
        if (c.despawnFirst) pool.Despawn(go);
        Destroy(go);
        // Asked before the step: the pool must deny the object from the moment of Destroy, not
        // only once it is gone.
        EXPECT_FALSE(pool.IsSpawned(go));
        world.Step();
        GameObject* fresh = pool.Spawn("Enemy/0");
        ASSERT_NE(fresh, nullptr);
        EXPECT_NE(Instance(fresh), instance);
        EXPECT_TRUE(fresh->activeInHierarchy());
        // Destroyed without being despawned, so the next case starts with nothing kept and builds
        // its own object.
        Destroy(fresh);
        world.Step();
    }
}

TEST_F(Pool, AnUnknownPathIsLoggedAndGivesNothing) {
    Log::StartCapture();
    EXPECT_EQ(pool.Spawn("Enemy/99"), nullptr);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("Enemy/99"));
}

// Three wrong calls, each with its own message: an object the pool never made, one despawned
// twice, and null.
TEST_F(Pool, DespawningWhatIsNotOutIsLogged) {
    GameObject* stranger = GameObject::Create("stranger");
    stranger->AddComponent<Recorder>("stranger");
    GameObject* go = pool.Spawn("Enemy/0");
    pool.Despawn(go);
    // Drops what the spawn and the proper despawn recorded, so the list shows only what the three
    // calls below cause.
    Calls().clear();
    Log::StartCapture();
    pool.Despawn(stranger);
    pool.Despawn(go);
    pool.Despawn(nullptr);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("did not come from the pool"));
    EXPECT_TRUE(Log::CapturedContains("already despawned"));
    EXPECT_TRUE(Log::CapturedContains("no object"));
    EXPECT_FALSE(stranger->alive()); // whoever despawns wants it out of play
    EXPECT_TRUE(Calls().empty());
    // The repeated despawn must not cost the pool its kept object.
    EXPECT_EQ(pool.Spawn("Enemy/0"), go);
}

// The despawn falls due on the 30th step, which fits steps of a 60th of a second: 29/60 is about
// 0.483, still under 0.5, and 30/60 reaches it.
TEST_F(Pool, ADelayedDespawnFallsDueInGameTime) {
    GameObject* go = pool.Spawn("Enemy/0");
    pool.Despawn(go, 0.5f);
    world.Step(29);
    EXPECT_TRUE(pool.IsSpawned(go));
    world.Step();
    EXPECT_FALSE(pool.IsSpawned(go));
    EXPECT_FALSE(go->activeSelf());
}

// A delayed despawn counts for the spawn it was asked for, not for the object. Here the object is
// back and out again before the delay ends, and 60 steps run well past it.
TEST_F(Pool, ALateDespawnDoesNotHitTheObjectsNextSpawn) {
    GameObject* go = pool.Spawn("Enemy/0");
    pool.Despawn(go, 0.5f);
    pool.Despawn(go);
    EXPECT_EQ(pool.Spawn("Enemy/0"), go);
    world.Step(60);
    EXPECT_TRUE(pool.IsSpawned(go));
    EXPECT_TRUE(go->activeInHierarchy());
}

TEST_F(Pool, ThePoolGoesWithTheScene) {
    SceneManager::RegisterScene("Next", [] {});
    // Weak references, because both objects die with the scene: one kept in the pool, one still
    // out.
    WeakRef<GameObject> kept = pool.Spawn("Enemy/0");
    pool.Despawn(kept.get());
    WeakRef<GameObject> out = pool.Spawn("Enemy/1");
    SceneManager::LoadScene("Next");
    world.Step();
    EXPECT_FALSE(kept);
    EXPECT_FALSE(out);
    EXPECT_EQ(GameObject::Find("Pool"), nullptr);
    // Only the objects go; the pool itself stays the same, so the fixture's reference remains
    // usable.
    EXPECT_EQ(&ObjectPool::Current(), &pool);

    GameObject* fresh = pool.Spawn("Enemy/0");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Instance(fresh), 5); // four recorders were built before the load
    // The old "Pool" parent died with its scene, so keeping this object needs a new one.
    pool.Despawn(fresh);
    EXPECT_EQ(fresh->transform().parent()->gameObject().name(), "Pool");
    EXPECT_EQ(pool.Spawn("Enemy/0"), fresh);
}

TEST_F(Pool, SpawnUnderAParentPlacesInWorldSpaceAndKeepsTheLookOfTheFirstSpawn) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10.f, 0.f, 0.f});
    parent->transform().SetLocalScale({2.f, 2.f, 1.f});
    GameObject* go = pool.Spawn("Enemy/1", {3.f, 1.f, 0.f}, 0.f, &parent->transform());
    EXPECT_EQ(go->transform().parent(), &parent->transform());
    // Read as local to the parent, {3, 1} would land at {16, 2}: 10 + 2 * 3 and 0 + 2 * 1.
    EXPECT_EQ(go->transform().position(), (Vector3{3.f, 1.f, 0.f}));
    // Compared with the second spawn and not with a fixed number: the way out to the pool and back
    // under a parent scaled by 2 must not change the size.
    const Vector3 scale = go->transform().lossyScale();
    pool.Despawn(go);
    GameObject* again = pool.Spawn("Enemy/1", {4.f, 2.f, 0.f}, 90.f, &parent->transform());
    EXPECT_EQ(again, go);
    EXPECT_EQ(again->transform().parent(), &parent->transform());
    EXPECT_EQ(again->transform().position(), (Vector3{4.f, 2.f, 0.f}));
    EXPECT_EQ(again->transform().rotation(), 90.f);
    EXPECT_EQ(again->transform().lossyScale(), scale);
}

} // namespace
