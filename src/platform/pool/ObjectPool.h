#pragma once
// This world's pool of objects by template path. Spawn hands out a despawned object of the path if
// one is kept, else builds the template; Despawn switches the object off and keeps it for the next
// Spawn of its path, so busy paths (enemy waves) do not build templates during play.
//
// What a pooled object's running components (awake, enabled, on an active object) see:
//   first spawn: Awake, OnEnable (inside Instantiate), OnSpawned
//   despawn:     OnDespawned, OnDisable
//   reuse:       OnEnable, OnSpawned
// The object is already at its spawn position in OnEnable. Components put themselves back in
// order in OnSpawned: the pool hands the object out as it was left.
//
// The pool belongs to the scene: despawned objects wait under a root object "Pool" that a scene load
// destroys with them. A pooled object destroyed from anywhere is forgotten, never handed out again.
// Despawning an object that did not come from the pool logs a warning and destroys it: whoever
// despawns wants it out of play.
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/core/World.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Transform;

class ObjectPool : public WorldService {
  public:
    // Delayed despawns fall due in the animation phase, after the tweens.
    static constexpr int kSystemOrder = 200;

    static ObjectPool& Current() { return World::Current().Service<ObjectPool>(); }

    ObjectPool();

    // World position and rotation (degrees), under parent if given. nullptr (logged) for a path with
    // no template.
    GameObject* Spawn(const std::string& path, Vector3 position = {}, float rotation = 0.f,
                      Transform* parent = nullptr);
    // After delay seconds of scaled time, if the object is still out by this same spawn by then.
    void Despawn(GameObject* go, float delay = 0.f);
    bool IsSpawned(const GameObject* go) const;

  private:
    struct Entry {
        WeakRef<GameObject> object;
        std::string path;
        uint64_t spawn = 0; // which spawn of the object this is; a late despawn must match it
        bool out = false;
    };
    struct DueDespawn {
        WeakRef<GameObject> object;
        uint64_t spawn;
        double due;
    };

    Entry* Find(const GameObject* go);
    const Entry* Find(const GameObject* go) const;
    GameObject* TakeKept(const std::string& path);
    void DespawnNow(Entry& entry, GameObject* go);
    Transform& Root();
    void RunDue();

    std::unordered_map<const GameObject*, Entry> entries_;
    std::map<std::string, std::vector<WeakRef<GameObject>>> kept_;
    std::vector<DueDespawn> due_;
    WeakRef<GameObject> root_;
    uint64_t nextSpawn_ = 1;
};

} // namespace engine
