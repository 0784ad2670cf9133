/*
 * Runs a game world on its thread: it owns the objects and services and drives components, delayed
 * calls and coroutines through each frame. Frame advances the clock, then runs input, fixed steps,
 * Start and Update, animation, delayed calls, routines, dispatched work, LateUpdate and drawing,
 * and EndOfFrame closes it. Destroying takes two steps: the object or component is marked dead at
 * once, and FlushDestroys later calls its hooks and frees it. Game code can add to many lists
 * while they are walked, so those loops use indices and flags rather than iterators and immediate
 * removal.
 */
#include "platform/core/World.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Dispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace engine {
namespace {
// Owns this thread's world; the inline pointer stays on the world while it is destroyed at thread exit.
struct CurrentWorld {
    std::unique_ptr<World> world;
    ~CurrentWorld() {
        world.reset();
        detail::currentWorld = nullptr;
    }
};
thread_local CurrentWorld current;
// Unique in the process: a world made on one thread and run on another still has a serial of its own.
std::atomic<uint64_t> lastSerial{0};
// Slack in seconds for comparing summed times, so that a tiny rounding error does not put off a
// due call or a fixed step to the next frame.
constexpr double kTimeEpsilon = 1e-9;
} // namespace

World& World::MakeCurrent() {
    if (!current.world) current.world = std::make_unique<World>();
    detail::currentWorld = current.world.get();
    return *current.world;
}

void World::Reset() {
    // Unlike at thread exit, the pointer is cleared before the old world is destroyed. The clock,
    // resources and scenes are then reset before the new world is made, so it begins at frame 0.
    detail::currentWorld = nullptr;
    current.world.reset();
    Time::Reset();
    Resources::Clear();
    SceneManager::Clear();
    current.world = std::make_unique<World>();
    detail::currentWorld = current.world.get();
}

World::World() : serial_(++lastSerial), dispatcher_(std::make_shared<Dispatcher>()) {}

World::~World() {
    serial_ = kDying;
    // Destroying a suspended coroutine runs the destructors of its locals, so this comes while the
    // services and objects they may refer to still exist.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    invokes_.clear();
    // Services first (they may hold bodies of objects), newest first.
    for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
        // The entry in knownServices_ goes before the service is erased, so it can no longer be
        // found there by then.
        std::erase_if(knownServices_, [&](const auto& known) { return std::type_index(*known.first) == *it; });
        services_.erase(*it);
    }
    // Everything is marked dead before anything is freed, so weak references between objects read
    // as empty whatever the order of destruction.
    for (auto& go : objects_)
        go->life_->alive = false;
    for (auto* c : components_)
        c->life_->alive = false;
    objects_.clear();
}

Dispatcher& World::dispatcher() { return *dispatcher_; }

int World::AddSystem(FramePhase phase, std::function<void()> fn, int order) {
    const int id = nextSystemId_++;
    // Each system has its own allocation, so the reference RunSystems holds stays valid when an
    // insertion moves the list's elements.
    auto s = std::make_unique<System>(System{id, phase, order, std::move(fn)});
    // Sorts by phase, then by order, and upper_bound puts a newcomer behind its equals: adding
    // orders 0, 10 and 0 in one phase gives 0, 0, 10, with the earlier 0 first.
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), s, [](const auto& a, const auto& b) {
        return a->phase != b->phase ? a->phase < b->phase : a->order < b->order;
    });
    systems_.insert(pos, std::move(s));
    return id;
}

void World::RemoveSystem(int id) {
    for (auto& s : systems_)
        if (s->id == id) {
            // The entry stays in the list, so indices do not shift. Its function is dropped at
            // once only when no system is running, because a system may remove itself and must not
            // lose its captures in mid-call.
            s->removed = true;
            if (runningSystems_ == 0)
                s->fn = nullptr;
            else
                removedWhileRunning_ = true;
        }
}

void World::RunSystems(FramePhase phase) {
    ++runningSystems_;
    // The list is kept in phase order (a system added while it runs takes its place in that order too).
    for (size_t i = 0; i < systems_.size(); ++i) {
        System& s = *systems_[i];
        // The list is sorted by phase, so nothing after this point can match.
        if (s.phase > phase) break;
        if (s.phase == phase && !s.removed) s.fn();
    }
    // Runs can nest; only the outermost one drops the functions of removed systems, when none of
    // them can still be executing.
    if (--runningSystems_ > 0 || !removedWhileRunning_) return;
    removedWhileRunning_ = false;
    for (auto& s : systems_)
        if (s->removed) s->fn = nullptr;
}

// ---- objects ---------------------------------------------------------------------------------

GameObject* World::CreateObject(const std::string& name) {
    objects_.push_back(std::unique_ptr<GameObject>(new GameObject(name)));
    GameObject* go = objects_.back().get();
    go->order_ = nextObjectOrder_++;
    // While a construction is open, the object is only noted; EndConstruction wakes its components
    // once the whole group exists.
    if (constructionDepth_ > 0) {
        go->constructing_ = true;
        constructed_.push_back(go);
    }
    return go;
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    // An end without a begin is ignored, and in nested constructions only the outermost end does
    // the work.
    if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
    // The list is taken out first, so an Awake that opens a construction of its own fills a new
    // one.
    auto built = std::move(constructed_);
    constructed_.clear();
    // All flags are cleared before the first Awake, so that if it switches another object of the
    // group on or off, NotifyActiveChanged no longer skips that object.
    for (GameObject* go : built)
        go->constructing_ = false;
    for (GameObject* go : built) {
        if (!go->alive() || !go->activeInHierarchy()) continue;
        // The size is read again each time round, because Awake may add components to this object.
        for (size_t i = 0; i < go->components_.size(); ++i)
            Awaken(go->components_[i].get());
    }
}

void World::Register(Component* c) {
    c->order_ = nextOrder_++;
    components_.push_back(c);
    unstarted_.push_back(c);
    if (c->Has(Component::kFixedUpdateHook)) fixedUpdaters_.push_back(c);
    if (c->Has(Component::kUpdateHook)) updaters_.push_back(c);
    if (c->Has(Component::kLateUpdateHook)) lateUpdaters_.push_back(c);
    // Remembers which registries a concrete class belongs to, so the casts are tried only for the
    // first component of that class. typeid sees the final class only after construction, so
    // Register must not be called from a base constructor.
    auto [known, fresh] = registriesOfClass_.try_emplace(std::type_index(typeid(*c)));
    if (fresh)
        for (auto& r : registries_)
            if (r->cast(c)) known->second.push_back(r.get());
    for (TypeRegistry* r : known->second)
        r->Insert({c, r->cast(c)});
}

bool World::TypeRegistry::Before(const Member& x, const Member& y) {
    // Objects sort by creation, and components of one object by registration, so a component added
    // late to an old object still comes before those of newer objects.
    const uint64_t ox = x.component->owner_->order_, oy = y.component->owner_->order_;
    return ox != oy ? ox < oy : x.component->order_ < y.component->order_;
}

void World::TypeRegistry::Insert(Member m) {
    // New components mostly belong to the newest object: they go at the end.
    if (members.empty() || Before(members.back(), m)) {
        members.push_back(m);
        return;
    }
    // With members (object 1, component 1) and (object 2, component 2), a new component 3 on
    // object 1 goes between them.
    members.insert(std::upper_bound(members.begin(), members.end(), m, Before), m);
}

const World::TypeRegistry& World::Registry(const std::type_info& type, void* (*cast)(Component*)) const {
    // The first question about a type scans all components; after that, Register and FlushDestroys
    // keep the list up to date.
    for (const auto& r : registries_)
        if (r->type == &type) return *r;
    auto r = std::make_unique<TypeRegistry>();
    r->type = &type;
    r->cast = cast;
    for (Component* c : components_)
        if (c->alive())
            if (void* typed = cast(c)) r->members.push_back({c, typed});
    // components_ is in registration order, which is not object order, so the members must be
    // sorted before Insert can search among them.
    std::sort(r->members.begin(), r->members.end(), TypeRegistry::Before);
    registries_.push_back(std::move(r));
    // No remembered class knows of the new registry, so the cache is emptied and Register works
    // out each class again.
    registriesOfClass_.clear();
    return *registries_.back();
}

void World::Awaken(Component* c) {
    if (!c->alive() || !c->owner_ || !c->owner_->activeInHierarchy()) return;
    // The flag is set before the call, so waking the component again from inside its own Awake
    // does not repeat it. This also lets the method serve reactivation, where only OnEnable is
    // due.
    if (!c->awoken_) {
        c->awoken_ = true;
        c->Awake();
    }
    // Checked afresh, because Awake may have destroyed or disabled the component or switched off
    // its object.
    if (c->alive() && c->enabled_ && !c->enabledCalled_ && c->owner_->activeInHierarchy()) {
        c->enabledCalled_ = true;
        c->OnEnable();
    }
}

void World::NotifyActiveChanged(GameObject& root, bool nowActive) {
    // The subtree is gathered before any hook runs, since hooks may change the children lists.
    std::vector<GameObject*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->transform().children())
            tree.push_back(&child->gameObject());
    for (GameObject* go : tree) {
        // Objects still under construction are left to EndConstruction.
        if (!go->alive() || go->constructing_) continue;
        const bool active = go->activeInHierarchy();
        if (active != nowActive) continue; // a child switched off by itself stays as it is
        for (size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (nowActive) {
                Awaken(c);
            } else if (c->alive() && c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
        }
    }
    // Switching an object off ends its routines for good; switching it on again does not resume
    // them.
    if (!nowActive) StopRoutinesOfInactive();
}

void World::DestroyObject(GameObject* go, float delay) {
    if (!go || !go->alive()) return;
    if (delay > 0.f) {
        // The delay runs on scaled time, so it stands still while timeScale is 0. The weak
        // reference lets the entry lapse if the object is destroyed sooner.
        delayedDestroys_.push_back({WeakRef<GameObject>(go), Time::timeAsDouble + delay});
        return;
    }
    // The list grows while it is walked, so parents come before their children and are queued in
    // that order.
    std::vector<GameObject*> tree{go};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* child : tree[i]->transform().children())
            tree.push_back(&child->gameObject());
    for (GameObject* g : tree) {
        // An object in the subtree that is already dead was queued earlier and must not be queued
        // twice.
        if (!g->alive()) continue;
        g->life_->alive = false;
        for (auto& c : g->components_)
            c->life_->alive = false;
        pendingDestroy_.push_back(g);
    }
}

void World::DestroyComponent(Component* c) {
    if (!c || !c->alive()) return;
    // Weak references read as empty from here on, while the memory stays until FlushDestroys.
    c->life_->alive = false;
    pendingComponentDestroy_.push_back(c);
}

void World::DestroyNonPersistent() {
    // Only roots are examined, and their subtrees go with them, so persistent_ on a child does not
    // save it.
    for (auto& go : objects_)
        if (go->alive() && !go->transform().parent() && !go->persistent_) DestroyObject(go.get());
}

// ---- delayed calls ---------------------------------------------------------------------------

void World::AddInvoke(Behaviour* owner, const std::string& name, float delay, float rate, std::function<void()> fn) {
    if (!owner || !owner->alive() || !fn) return;
    // A negative delay counts as 0. The owner's lifetime is kept beside the raw pointer, so an
    // entry can be checked even after the owner's memory is gone.
    invokes_.push_back({nextInvokeSeq_++, owner, owner->lifetime(), name, Time::timeAsDouble + std::max(0.f, delay),
                        rate, std::move(fn)});
}

void World::CancelInvokes(const Behaviour* owner, const std::string* name) {
    // Entries are flagged, not erased, because RunInvokes may be holding indices into this list. A
    // null name cancels all calls of the owner.
    for (auto& e : invokes_)
        if (e.owner == owner && (!name || e.name == *name)) e.cancelled = true;
}

bool World::HasInvoke(const Behaviour* owner, const std::string* name) const {
    for (const auto& e : invokes_)
        if (!e.cancelled && e.life->alive && e.owner == owner && (!name || e.name == *name)) return true;
    return false;
}

void World::RunInvokes() {
    const double now = Time::timeAsDouble + kTimeEpsilon;
    // Due calls in due order; calls added while running wait for a later frame. Entries are only
    // appended while calls run, so indices stay valid.
    std::vector<size_t> due;
    for (size_t i = 0; i < invokes_.size(); ++i)
        if (!invokes_[i].cancelled && invokes_[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        // Calls due at the same moment run in the order they were added.
        return invokes_[a].due != invokes_[b].due ? invokes_[a].due < invokes_[b].due
                                                  : invokes_[a].seq < invokes_[b].seq;
    });
    for (size_t idx : due) {
        InvokeEntry& e = invokes_[idx];
        // An earlier call in this pass may have cancelled this one or destroyed its owner.
        if (e.cancelled || !e.life->alive) continue;
        std::function<void()> fn;
        // A negative rate marks a call that runs once. Either way the function is held in a local,
        // because the call may add entries and move the one it came from.
        if (e.rate < 0.f) {
            fn = std::move(e.fn); // a one-shot entry is dropped below
            e.cancelled = true;
        } else {
            fn = e.fn;
            // The next time counts from the last due time, so repeats do not drift: due at 1.0
            // with rate 0.5 and run at 1.02, it is next due at 1.5. After a long frame it is set
            // just past the present instead, so missed repeats are not made up. Two epsilons put
            // it beyond the slack, so even a rate of 0 does not repeat while scaled time stands
            // still.
            e.due = std::max(e.due + static_cast<double>(e.rate), Time::timeAsDouble + kTimeEpsilon * 2);
        }
        fn(); // may add or cancel invokes: e is not used past this point
    }
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled || !e.life->alive; });

    for (auto& d : delayedDestroys_)
        if (d.due <= now && d.target) DestroyObject(d.target.get());
    std::erase_if(delayedDestroys_, [now](const DelayedDestroy& d) { return !d.target || d.due <= now; });
}

// ---- routines --------------------------------------------------------------------------------

Coroutine World::StartRoutine(Component* owner, Routine routine, const std::string& name) {
    // The handle has left the Routine, so the coroutine must now be destroyed here or by way of
    // routines_.
    Routine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !owner->alive() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Log::Warn("StartCoroutine on an inactive or destroyed object is ignored");
        // The state is copied out first because the promise is destroyed with the coroutine. The
        // caller gets a Coroutine that is already done.
        auto state = h.promise().state;
        state->done = true;
        h.destroy();
        return Coroutine(state);
    }
    h.promise().owner = owner;
    auto state = h.promise().state;
    // Listed before it first runs, so that StopRoutine called from inside the routine can find it.
    routines_.push_back({owner, owner->lifetime(), name, h});
    // Runs at once up to its first wait; the entry may move while it runs, so find it by handle.
    h.resume();
    if (h.done()) {
        // A finished routine is only marked here; RunRoutines destroys it in its sweep.
        state->done = true;
        for (auto& r : routines_)
            if (r.handle == h) r.stopped = true;
    }
    return Coroutine(state);
}

void World::StopRoutine(const Component* owner, const RoutineState* state, const std::string* name) {
    for (auto& r : routines_) {
        // Null state and null name act as wildcards, so passing both as null stops every routine
        // of the owner.
        if (r.owner != owner || r.stopped) continue;
        if (state && r.handle.promise().state.get() != state) continue;
        if (name && r.name != *name) continue;
        // Only marked, because a routine may stop itself, and a coroutine must not be destroyed
        // while it is running.
        r.stopped = true;
        r.handle.promise().state->done = true;
    }
}

void World::StopRoutinesOfInactive() {
    for (auto& r : routines_) {
        if (r.stopped) continue;
        // The lifetime is tested first, since a dead owner's pointer may no longer lead to valid
        // memory.
        if (!r.life->alive || !r.owner->gameObject() || !r.owner->gameObject()->activeInHierarchy()) {
            r.stopped = true;
            r.handle.promise().state->done = true;
        }
    }
}

void World::ResumeRoutine(RoutineEntry& e) {
    auto h = e.handle;
    const RoutineWait& w = h.promise().wait;
    // A wait begun in frame 5 is first examined in frame 6, so a routine passes at most one wait
    // per frame here, even when its time is already up.
    if (w.suspendFrame >= Time::frameCount) return;
    bool ready = false;
    switch (w.kind) {
    case RoutineWait::Kind::None:
    case RoutineWait::Kind::Frame:
        ready = true;
        break;
    case RoutineWait::Kind::Scaled:
        ready = Time::timeAsDouble + kTimeEpsilon >= w.until;
        break;
    case RoutineWait::Kind::Realtime:
        ready = Time::unscaledTimeAsDouble + kTimeEpsilon >= w.until;
        break;
    case RoutineWait::Kind::Until:
        // A wait without a predicate is ready at once.
        ready = !w.pred || w.pred();
        break;
    }
    if (!ready) return;
    h.resume();
    if (h.done()) {
        h.promise().state->done = true;
        for (auto& r : routines_)
            if (r.handle == h) r.stopped = true;
    }
}

void World::RunRoutines() {
    // The count is fixed up front: routines started during the pass have already run to their
    // first wait and are next looked at in a later pass.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].stopped) continue;
        if (!routines_[i].life->alive) {
            routines_[i].stopped = true;
            routines_[i].handle.promise().state->done = true;
            continue;
        }
        RoutineEntry copy = routines_[i]; // resuming may grow the vector
        ResumeRoutine(copy);
    }
    // Stopped coroutines are destroyed only after the pass, when none of those it resumed is still
    // running.
    for (auto& r : routines_)
        if (r.stopped && r.handle) {
            r.handle.promise().state->done = true;
            r.handle.destroy();
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// ---- the frame -------------------------------------------------------------------------------

template <class F> void World::ForEachLiveComponent(F&& f) { ForEachLive(components_, f); }

// Components added during the pass wait for the next one.
template <class F> void World::ForEachLive(const std::vector<Component*>& list, F&& f) {
    const size_t n = list.size();
    // The second bound covers a list that shrinks during the pass.
    for (size_t i = 0; i < n && i < list.size(); ++i) {
        Component* c = list[i];
        // Tested just before each call, so a component that an earlier one disabled or destroyed
        // is passed over.
        if (c->alive() && c->awoken_ && c->enabled_ && c->owner_->activeInHierarchy()) f(c);
    }
}

void World::FixedSteps() {
    fixedAccumulator_ += static_cast<double>(Time::deltaTime);
    const double step = Time::fixedDeltaTime;
    // Whole steps are taken and the rest carried over: frames of 0.05 with a step of 0.02 give two
    // steps and leave 0.01, then three steps. At timeScale 0 nothing is added, so no step runs.
    while (fixedAccumulator_ + kTimeEpsilon >= step) {
        fixedAccumulator_ -= step;
        Time::fixedTime += Time::fixedDeltaTime;
        ForEachLive(fixedUpdaters_, [](Component* c) {
            // Start runs later in the frame than this, so a new component gets its first
            // FixedUpdate in a frame after its Start.
            if (c->started_) c->FixedUpdate();
        });
        RunSystems(FramePhase::FixedStep);
    }
}

void World::UpdatePhase() {
    // Every waiting live component is started before the first Update. Those that are disabled or
    // inactive stay in unstarted_ until a later frame finds them live.
    ForEachLive(unstarted_, [](Component* c) {
        if (!c->started_) {
            c->started_ = true;
            c->Start();
        }
    });
    std::erase_if(unstarted_, [](Component* c) { return c->started_ || !c->alive(); });
    ForEachLive(updaters_, [](Component* c) {
        // A component added during the Start pass may already be in updaters_, and this check
        // holds it back until it has started.
        if (c->started_) c->Update();
    });
}

void World::EndOfFrame() {
    RunSystems(FramePhase::EndOfFrame);
    FlushDestroys();
    if (pendingScene_) {
        // Taken out before it runs, so a scene change requested by the loader itself is kept for
        // the next end of frame.
        auto loader = std::move(pendingScene_);
        pendingScene_ = nullptr;
        loader();
    }
}

void World::FlushDestroys() {
    // Destroys may cascade (OnDestroy destroying others), so loop until settled.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Taking the batch out first lets hooks queue further components without disturbing this
        // loop.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : comps) {
            // OnDisable answers only an OnEnable that was made, and it comes before OnDestroy. A
            // component that never woke gets neither.
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->OnDisable();
            }
            if (c->awoken_) c->OnDestroy();
        }
        auto objs = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (GameObject* go : objs)
            for (size_t i = 0; i < go->components_.size(); ++i) {
                Component* c = go->components_[i].get();
                if (c->enabledCalled_) {
                    c->enabledCalled_ = false;
                    c->OnDisable();
                }
                c->life_->alive = false;
                if (c->awoken_) c->OnDestroy();
            }
        // The dead leave every list that can hold them before their memory goes: the hook lists of their
        // classes' hooks, and the registries of their classes (all of them for a class not looked up since the
        // last new registry).
        int hooks = 0;
        bool everyRegistry = false;
        std::vector<TypeRegistry*> registries;
        // Notes only the lists that can hold one of the dead, so the others need no scan. It reads
        // each component's class, so it must run before the memory is freed.
        const auto note = [&](Component* c) {
            for (const Component::Hook h :
                 {Component::kFixedUpdateHook, Component::kUpdateHook, Component::kLateUpdateHook})
                if (c->Has(h)) hooks |= h;
            if (everyRegistry) return;
            const auto known = registriesOfClass_.find(std::type_index(typeid(*c)));
            if (known == registriesOfClass_.end()) {
                everyRegistry = true;
                return;
            }
            for (TypeRegistry* r : known->second)
                if (std::find(registries.begin(), registries.end(), r) == registries.end()) registries.push_back(r);
        };
        for (Component* c : comps)
            note(c);
        for (GameObject* go : objs)
            for (const auto& c : go->components_)
                note(c.get());
        const auto dead = [](Component* c) { return !c->alive(); };
        std::erase_if(components_, dead);
        std::erase_if(unstarted_, dead);
        if (hooks & Component::kFixedUpdateHook) std::erase_if(fixedUpdaters_, dead);
        if (hooks & Component::kUpdateHook) std::erase_if(updaters_, dead);
        if (hooks & Component::kLateUpdateHook) std::erase_if(lateUpdaters_, dead);
        const auto deadMember = [](const TypeRegistry::Member& m) { return !m.component->alive(); };
        if (everyRegistry)
            for (auto& r : registries_)
                std::erase_if(r->members, deadMember);
        else
            for (TypeRegistry* r : registries)
                std::erase_if(r->members, deadMember);
        for (Component* c : comps) {
            c->owner_->lookups_.clear();
            auto& list = c->owner_->components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        for (GameObject* go : objs) {
            go->transform_.DetachFromParent();
            for (Transform* child : go->transform_.children()) {
                // The link is cut directly, because DetachFromParent would erase from the children
                // list being walked. Forget is needed as the child's stored world values came
                // through this parent; its local values now serve as its world ones.
                child->parent_ = nullptr;
                child->Forget();
            }
            GameObject::HierarchyChanged();
            go->transform_.children_.clear();
        }
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return !g->alive(); });
    }
}

void World::Frame(float unscaledDelta) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledDelta;
    Time::unscaledTimeAsDouble += unscaledDelta;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    // The scale is read once, so a change to timeScale during the frame shows in deltaTime from
    // the next frame. At 0.5, a frame of 0.02 advances scaled time by 0.01.
    Time::deltaTime = unscaledDelta * Time::timeScale;
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);

    RunSystems(FramePhase::Input);
    FixedSteps();
    UpdatePhase();
    RunSystems(FramePhase::Animate);
    RunInvokes();
    RunRoutines();
    // Drained before LateUpdate, so late updates see what the dispatched work changed.
    dispatcher_->Drain();
    ForEachLive(lateUpdaters_, [](Component* c) {
        if (c->started_) c->LateUpdate();
    });
    const Clock::time_point drawStart = Clock::now();
    RunSystems(FramePhase::Render);
    const Clock::time_point drawEnd = Clock::now();
    EndOfFrame();
    // Time spent drawing is left out: 4 ms before it, 10 ms of drawing and 1 ms after it count as
    // 5 ms.
    lastLogicSeconds_ = std::chrono::duration<double>((drawStart - start) + (Clock::now() - drawEnd)).count();
}

void World::SendApplicationPause(bool paused) {
    // Needs only a live, awake and enabled component, so one whose Start has not run yet is told
    // as well.
    ForEachLiveComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    // Disabled components and those on inactive objects are not told, just as with the pause
    // message.
    ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
}

} // namespace engine
