#pragma once
// Free functions that make and end objects: instantiate templates, destroy, mark persistent.
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace engine {

// Deferred and idempotent: the object reads as destroyed at once and goes at the end of the frame.
inline void Destroy(GameObject* go, float delay = 0.f) { World::Current().DestroyObject(go, delay); }
inline void Destroy(Component* c) { World::Current().DestroyComponent(c); }
inline void DontDestroyOnLoad(GameObject* go) {
    if (go) go->DontDestroyOnLoad();
}

GameObject* Instantiate(const Prefab* prefab, Vector3 position = {}, float rotation = 0.f, Transform* parent = nullptr);
// Keeps the template's own position, under the parent (local to it).
GameObject* InstantiateUnder(const Prefab* prefab, Transform* parent);
GameObject* Instantiate(const std::string& path, Vector3 position = {}, float rotation = 0.f,
                        Transform* parent = nullptr);

} // namespace engine
