/*
 * Keeps a per-thread registry of templates by path and turns them into objects. Both ways of
 * instantiating end in one Build helper, which creates the object, runs the template's builder and
 * then applies the caller's placement. A path with no template passes through as null, so the
 * caller gets a null object and one logged error.
 */
#include "platform/core/Resources.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"

#include <map>
#include <memory>

namespace engine {
namespace {
// Registered per world so tests can run worlds side by side with their own content.
thread_local std::map<std::string, std::unique_ptr<Prefab>> registry;
} // namespace

void Resources::Register(const std::string& path, std::function<void(GameObject&)> build) {
    // Registering a path again destroys the old Prefab, so a pointer obtained from Load is good
    // only until its path is registered again or Clear runs.
    registry[path] = std::make_unique<Prefab>(Prefab{path, std::move(build)});
}

void Resources::RegisterIfAbsent(const std::string& path, std::function<void(GameObject&)> build) {
    if (!Exists(path)) Register(path, std::move(build));
}

const Prefab* Resources::Load(const std::string& path) {
    auto it = registry.find(path);
    if (it == registry.end()) {
        Log::Error("Resources.Load: nothing at \"{}\"", path);
        return nullptr;
    }
    return it->second.get();
}

bool Resources::Exists(const std::string& path) { return registry.count(path) != 0; }

std::vector<std::string> Resources::Paths(const std::string& prefix) {
    std::vector<std::string> out;
    // The map is ordered, so the paths come out sorted; an empty prefix matches them all.
    for (const auto& [path, _] : registry)
        if (path.compare(0, prefix.size(), prefix) == 0) out.push_back(path);
    return out;
}

void Resources::Clear() { registry.clear(); }

namespace {
// The object is named after the last path segment: "Enemy/31" gives "31", and a path without a
// slash is used whole. Placement follows the builder, so the caller's position and rotation win
// over any the builder set, and both happen before construction ends.
GameObject* Build(const Prefab* prefab, Transform* parent, const std::function<void(GameObject&)>& place) {
    if (!prefab) return nullptr;
    World& world = World::Current();
    const auto slash = prefab->path.find_last_of('/');
    world.BeginConstruction();
    GameObject* go =
        GameObject::Create(slash == std::string::npos ? prefab->path : prefab->path.substr(slash + 1), parent);
    prefab->build(*go);
    place(*go);
    world.EndConstruction();
    return go;
}
} // namespace

GameObject* Instantiate(const Prefab* prefab, Vector3 position, float rotation, Transform* parent) {
    return Build(prefab, parent, [&](GameObject& go) {
        go.transform().SetPosition(position);
        go.transform().SetRotation(rotation);
    });
}

GameObject* InstantiateUnder(const Prefab* prefab, Transform* parent) {
    return Build(prefab, parent, [](GameObject&) {});
}

GameObject* Instantiate(const std::string& path, Vector3 position, float rotation, Transform* parent) {
    return Instantiate(Resources::Load(path), position, rotation, parent);
}

} // namespace engine
