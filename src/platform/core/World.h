#pragma once
// One world per thread: its objects, scheduler, services and the frame loop.
//
// A frame, in this order:
//   1. Input systems poll.
//   2. Fixed steps: as many 0.02 s steps of scaled time as the accumulated time holds; each runs
//      FixedUpdate of every component, then the physics step systems (contacts are delivered
//      after the step, never from inside it).
//   3. Start (once, before a component's first Update), then Update of every active, enabled
//      component in creation order.
//   4. Animation systems: skeletons and tweens advance; their events and completions fire here.
//   5. Due delayed calls (and delayed destroys), then routine resumptions, then the main-thread
//      queue drain.
//   6. LateUpdate.
//   7. Render systems.
//   8. End of frame: destroyed objects go (OnDisable, OnDestroy), then a requested scene load
//      replaces every object not marked DontDestroyOnLoad.
#include "platform/core/Routine.h"
#include "platform/core/WeakRef.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Behaviour;
class Dispatcher;

enum class FramePhase { Input, FixedStep, Animate, Render, EndOfFrame };

// A per-world service (physics world, pools, audio, ...): created on first use, destroyed with the world.
class WorldService {
  public:
    virtual ~WorldService() = default;
};

class World;
namespace detail {
// This thread's world, read inline on every World::Current(); set by the world's owner in World.cpp.
inline constinit thread_local World* currentWorld = nullptr;
} // namespace detail

class World {
  public:
    static World& Current() { return detail::currentWorld ? *detail::currentWorld : MakeCurrent(); }
    // Destroys this thread's world (without calling game hooks) and starts a fresh one.
    static void Reset();

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void Frame(float unscaledDelta);
    // Wall time of the last Frame without its render phase: input to end of frame, drawing excluded.
    double lastLogicSeconds() const { return lastLogicSeconds_; }

    template <class T> T& Service() {
        // The service this thread last found for T, and in which world: input and physics are asked for many
        // times a frame. A dying world fills no slot and matches none.
        struct Slot {
            uint64_t world = 0;
            T* service = nullptr;
        };
        thread_local Slot slot;
        if (slot.world == serial_) return *slot.service;
        T& found = FindOrMakeService<T>();
        if (serial_ != kDying) slot = {serial_, &found};
        return found;
    }
    template <class T> T* FindService() {
        if (WorldService* known = KnownService(typeid(T))) return static_cast<T*>(known);
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(Remember(typeid(T), it->second.get()));
    }

    // Returns an id for RemoveSystem. Systems of one phase run in ascending order, then insertion.
    int AddSystem(FramePhase phase, std::function<void()> fn, int order = 0);
    void RemoveSystem(int id);

    // Objects.
    GameObject* CreateObject(const std::string& name);
    void DestroyObject(GameObject* go, float delay = 0.f);
    void DestroyComponent(Component* c);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    template <class T> T* FindObjectOfType() const;
    template <class T> std::vector<T*> FindObjectsOfType() const;
    // f(Component*, T*) for what FindObjectsOfType<T> would list, in its order, without the list. f adds and
    // removes no components.
    template <class T, class F> void ForEachObjectOfType(F&& f) const;

    // Objects built inside a construction scope awake together when the outermost scope ends.
    void BeginConstruction();
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // Lifecycle plumbing used by GameObject and Component.
    void Register(Component* c);
    void Awaken(Component* c);
    void NotifyActiveChanged(GameObject& go, bool nowActive);

    // Delayed calls.
    void AddInvoke(Behaviour* owner, const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvokes(const Behaviour* owner, const std::string* name);
    bool HasInvoke(const Behaviour* owner, const std::string* name) const;

    // Routines.
    Coroutine StartRoutine(Component* owner, Routine routine, const std::string& name);
    void StopRoutine(const Component* owner, const RoutineState* state, const std::string* name);
    void StopRoutinesOfInactive();

    // Application events.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    Dispatcher& dispatcher();
    std::shared_ptr<Dispatcher> dispatcherPtr() { return dispatcher_; }

    // End-of-frame scene switch support (SceneManager).
    void SetPendingScene(std::function<void()> loader) { pendingScene_ = std::move(loader); }
    void DestroyNonPersistent();
    // Runs OnDisable/OnDestroy of destroyed objects and frees them (end of frame, scene switch).
    void FlushDestroys();

  private:
    static World& MakeCurrent();
    template <class T> T& FindOrMakeService() {
        if (WorldService* known = KnownService(typeid(T))) return static_cast<T&>(*known);
        auto it = services_.find(typeid(T));
        if (it != services_.end()) return static_cast<T&>(*Remember(typeid(T), it->second.get()));
        auto s = std::make_unique<T>();
        T& ref = *s;
        services_.emplace(typeid(T), std::move(s));
        serviceOrder_.push_back(typeid(T));
        Remember(typeid(T), &ref);
        return ref;
    }
    // Tells this thread's worlds apart for the service slots; kDying once the world is being torn down.
    static constexpr uint64_t kDying = ~uint64_t{0};
    uint64_t serial_;

    // Every live component that is a T, in the order of objects_ and then of each object's components: what
    // FindObjectOfType and FindObjectsOfType walk instead of every object. Made on the first question about T,
    // then kept up as components come and go.
    struct TypeRegistry {
        struct Member {
            Component* component;
            void* typed; // the component as a T*
        };
        const std::type_info* type;
        void* (*cast)(Component*);
        std::vector<Member> members;
        static bool Before(const Member& x, const Member& y);
        void Insert(Member m);
    };
    const TypeRegistry& Registry(const std::type_info& type, void* (*cast)(Component*)) const;
    template <class T> const TypeRegistry& RegistryOf() const {
        // The registry this thread last found for T, and in which world (see Service): a registry lives as long as
        // its world, and FindObjectOfType is asked for many times a frame.
        struct Slot {
            uint64_t world = 0;
            const TypeRegistry* registry = nullptr;
        };
        thread_local Slot slot;
        if (slot.world == serial_) return *slot.registry;
        const TypeRegistry& found = Registry(typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); });
        if (serial_ != kDying) slot = {serial_, &found};
        return found;
    }

    struct System {
        int id;
        FramePhase phase;
        int order;
        std::function<void()> fn;
        bool removed = false;
    };
    struct InvokeEntry {
        uint64_t seq;
        Behaviour* owner;
        std::shared_ptr<const Lifetime> life;
        std::string name;
        double due;
        float rate; // < 0: one-shot
        std::function<void()> fn;
        bool cancelled = false;
    };
    struct RoutineEntry {
        Component* owner;
        std::shared_ptr<const Lifetime> life;
        std::string name;
        Routine::Handle handle;
        bool stopped = false;
    };
    struct DelayedDestroy {
        WeakRef<GameObject> target;
        double due;
    };

    void RunSystems(FramePhase phase);
    void FixedSteps();
    void UpdatePhase();
    void RunInvokes();
    void RunRoutines();
    void EndOfFrame();
    void ResumeRoutine(RoutineEntry& e);
    template <class F> void ForEachLiveComponent(F&& f);
    template <class F> static void ForEachLive(const std::vector<Component*>& list, F&& f);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_; // creation order; dead entries compacted at end of frame
    // In creation order too: the components still owed their Start, and those whose class has each hook.
    std::vector<Component*> unstarted_, fixedUpdaters_, updaters_, lateUpdaters_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<GameObject*> constructed_;
    int constructionDepth_ = 0;
    uint64_t nextOrder_ = 1;
    uint64_t nextObjectOrder_ = 1;
    mutable std::vector<std::unique_ptr<TypeRegistry>> registries_;
    // The registries a component of each class joins, so that a new component is cast only where it belongs;
    // forgotten when a registry is added.
    mutable std::unordered_map<std::type_index, std::vector<TypeRegistry*>> registriesOfClass_;

    // A system may add or remove systems while it runs: each stays where it was made, and a removed one keeps its
    // function until no pass is running.
    std::vector<std::unique_ptr<System>> systems_;
    int runningSystems_ = 0;
    bool removedWhileRunning_ = false;
    int nextSystemId_ = 1;

    std::vector<InvokeEntry> invokes_;
    uint64_t nextInvokeSeq_ = 1;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<RoutineEntry> routines_;
    bool runningRoutines_ = false;

    double fixedAccumulator_ = 0.0;
    double lastLogicSeconds_ = 0.0;
    bool quitRequested_ = false;
    std::function<void()> pendingScene_;

    // Services found by the address of their type's info, so that a lookup made many times a frame (input, physics)
    // compares pointers instead of type names; the map by type stays the authority. A service found moves one
    // place up, so the ones asked for most are met first.
    WorldService* KnownService(const std::type_info& type) const {
        for (size_t i = 0; i < knownServices_.size(); ++i)
            if (knownServices_[i].first == &type) {
                if (i == 0) return knownServices_[0].second;
                std::swap(knownServices_[i], knownServices_[i - 1]);
                return knownServices_[i - 1].second;
            }
        return nullptr;
    }
    WorldService* Remember(const std::type_info& type, WorldService* service) {
        knownServices_.emplace_back(&type, service);
        return service;
    }

    std::map<std::type_index, std::unique_ptr<WorldService>> services_;
    std::vector<std::type_index> serviceOrder_;
    mutable std::vector<std::pair<const std::type_info*, WorldService*>> knownServices_;
    std::shared_ptr<Dispatcher> dispatcher_;
};

} // namespace engine

#include "platform/core/GameObject.h"

namespace engine {

template <class T> T* World::FindObjectOfType() const {
    // An object answers with its first live T (as GetComponent would), and only when that one is enabled.
    const GameObject* asked = nullptr;
    for (const TypeRegistry::Member& m : RegistryOf<T>().members) {
        const GameObject* go = m.component->gameObject();
        if (go == asked || !m.component->alive()) continue;
        asked = go;
        if (go->alive() && go->activeInHierarchy() && m.component->enabled()) return static_cast<T*>(m.typed);
    }
    return nullptr;
}

template <class T, class F> void World::ForEachObjectOfType(F&& f) const {
    const std::vector<TypeRegistry::Member>& members = RegistryOf<T>().members;
    for (const TypeRegistry::Member& m : members) {
        const GameObject* go = m.component->gameObject();
        if (m.component->alive() && go->alive() && go->activeInHierarchy()) f(m.component, static_cast<T*>(m.typed));
    }
}

template <class T> std::vector<T*> World::FindObjectsOfType() const {
    std::vector<T*> out;
    ForEachObjectOfType<T>([&out](Component*, T* c) { out.push_back(c); });
    return out;
}

template <class T> T* FindObjectOfType() { return World::Current().FindObjectOfType<T>(); }
template <class T> std::vector<T*> FindObjectsOfType() { return World::Current().FindObjectsOfType<T>(); }

} // namespace engine
