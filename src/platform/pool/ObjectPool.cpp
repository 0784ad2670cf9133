/*
 * Reuses objects by template path: a despawned object is switched off, parked under a root object
 * and handed out again by a later spawn of the same path. Each spawn gets a fresh number in the
 * object's entry, which ties a delayed despawn to the life it was asked for. Delayed despawns wait
 * in a queue that a per-frame system empties. Objects are held by weak references, so one
 * destroyed elsewhere simply drops out.
 */
#include "platform/pool/ObjectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

// The running components of the object and its children (awake, enabled, active), each asked again
// just before its call, since an earlier one may have destroyed or switched off the rest.
void Notify(GameObject& go, void (Component::*hook)()) {
    for (Component* c : go.GetComponentsInChildren<Component>())
        if (c->isActiveAndEnabled()) (c->*hook)();
}

} // namespace

ObjectPool::ObjectPool() {
    World::Current().AddSystem(
        FramePhase::Animate, [this] { RunDue(); }, kSystemOrder);
}

GameObject* ObjectPool::Spawn(const std::string& path, Vector3 position, float rotation, Transform* parent) {
    GameObject* go = TakeKept(path);
    if (go) {
        // Activation comes last, so OnEnable handlers already see the new parent and pose.
        go->transform().SetParent(parent, false);
        go->transform().SetPosition(position);
        go->transform().SetRotation(rotation);
        go->SetActive(true);
    } else {
        if (!Resources::Exists(path)) {
            Log::Error("ObjectPool.Spawn: no template at \"{}\"", path);
            return nullptr;
        }
        go = Instantiate(Resources::Load(path), position, rotation, parent);
    }
    // Registered before the hooks run, so OnSpawned may despawn its own object; the caller then
    // gets back an inactive one.
    entries_[go] = Entry{go, path, nextSpawn_++, true};
    Notify(*go, &Component::OnSpawned);
    return go;
}

void ObjectPool::Despawn(GameObject* go, float delay) {
    if (!go) {
        Log::Warn("ObjectPool.Despawn: no object");
        return;
    }
    if (!go->alive()) return;
    Entry* entry = Find(go);
    if (!entry) {
        Log::Warn("ObjectPool.Despawn: \"{}\" did not come from the pool; destroyed instead", go->name());
        Destroy(go, delay);
        return;
    }
    if (!entry->out) {
        Log::Warn("ObjectPool.Despawn: \"{}\" is already despawned", go->name());
        return;
    }
    if (delay > 0.f) {
        // Several delayed requests may queue for one spawn; the first one due wins and the rest
        // are dropped in RunDue.
        due_.push_back({go, entry->spawn, Time::timeAsDouble + delay});
        return;
    }
    DespawnNow(*entry, go);
}

bool ObjectPool::IsSpawned(const GameObject* go) const {
    const Entry* entry = Find(go);
    return entry && entry->out;
}

ObjectPool::Entry* ObjectPool::Find(const GameObject* go) {
    auto it = entries_.find(go);
    if (it == entries_.end()) return nullptr;
    // A destroyed object's address may come back for a new object: only a live reference counts.
    if (it->second.object.get() != go) {
        entries_.erase(it);
        return nullptr;
    }
    return &it->second;
}

const ObjectPool::Entry* ObjectPool::Find(const GameObject* go) const {
    auto it = entries_.find(go);
    return it != entries_.end() && it->second.object.get() == go ? &it->second : nullptr;
}

GameObject* ObjectPool::TakeKept(const std::string& path) {
    auto it = kept_.find(path);
    if (it == kept_.end()) return nullptr;
    auto& list = it->second;
    // Takes the most recently parked object first, discarding references whose object is gone or
    // already out.
    while (!list.empty()) {
        GameObject* go = list.back().get();
        list.pop_back();
        const Entry* entry = go ? Find(go) : nullptr;
        if (entry && !entry->out) return go;
    }
    return nullptr;
}

void ObjectPool::DespawnNow(Entry& entry, GameObject* go) {
    // Cleared before the hooks, so a Despawn of the same object from OnDespawned only warns
    // instead of recursing.
    entry.out = false;
    const std::string path = entry.path; // OnDespawned may spawn, and entries_ may rehash
    Notify(*go, &Component::OnDespawned);
    if (!go->alive()) return;
    go->SetActive(false);
    // Local values stay as they were, so a respawn under the same parent looks like the first spawn.
    go->transform().SetParent(&Root(), false);
    // Parked last, so a Spawn of this path from OnDespawned cannot be handed the object halfway
    // through its despawn.
    kept_[path].push_back(go);
}

Transform& ObjectPool::Root() {
    if (!root_) root_ = GameObject::Create("Pool");
    return root_->transform();
}

void ObjectPool::RunDue() {
    std::erase_if(entries_, [](const auto& kv) { return !kv.second.object; });
    for (auto& kv : kept_)
        std::erase_if(kv.second, [](const WeakRef<GameObject>& w) { return !w; });
    if (due_.empty()) return;
    // The margin absorbs rounding: an entry due at 2.0 runs at a clock of 1.9999999995 instead of
    // a frame later.
    const double now = Time::timeAsDouble + 1e-9;
    std::vector<DueDespawn> ready;
    // Ready entries move to their own list first, because hooks run below may call Despawn with a
    // delay and grow due_.
    std::erase_if(due_, [&](const DueDespawn& d) {
        if (d.object && d.due > now) return false;
        if (d.object) ready.push_back(d);
        return true;
    });
    std::stable_sort(ready.begin(), ready.end(),
                     [](const DueDespawn& a, const DueDespawn& b) { return a.due < b.due; });
    for (const DueDespawn& d : ready) {
        GameObject* go = d.object.get();
        Entry* entry = go ? Find(go) : nullptr;
        // Checked again at this point, since an earlier hook may have changed things. If spawn 7
        // was despawned early and the object reused as spawn 8, the old request no longer matches
        // and is ignored.
        if (entry && entry->out && entry->spawn == d.spawn) DespawnNow(*entry, go);
    }
}

} // namespace engine
