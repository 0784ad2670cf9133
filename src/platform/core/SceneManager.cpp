/*
 * Holds a per-thread table of scene builders and listeners, and switches scenes either through the
 * world's pending slot or at once. Both ways destroy the non-persistent objects, flush those
 * destroys and then build, so a builder never runs beside the old scene's leftovers.
 */
#include "platform/core/SceneManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <map>

namespace engine {
namespace {
struct SceneRegistry {
    std::map<std::string, std::function<void()>> builders;
    std::map<int, std::function<void(const std::string&)>> loaded;
    int nextId = 1;
    std::string active;
    int loadCount = 0;
};
thread_local SceneRegistry scenes;

void Build(const std::string& name) {
    World& world = World::Current();
    // Set before the builder runs, so code called during the build already sees the new name and
    // count.
    scenes.active = name;
    ++scenes.loadCount;
    world.BeginConstruction();
    scenes.builders[name]();
    world.EndConstruction();
    // Iterating a copy lets a listener add or remove listeners. One added now waits for the next
    // build, and one removed now is still called this time.
    auto listeners = scenes.loaded;
    for (auto& [_, fn] : listeners)
        fn(name);
}
} // namespace

void SceneManager::RegisterScene(const std::string& name, std::function<void()> builder) {
    scenes.builders[name] = std::move(builder);
}

bool SceneManager::HasScene(const std::string& name) { return scenes.builders.count(name) != 0; }

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (const auto& [name, _] : scenes.builders)
        out.push_back(name);
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named \"{}\"", name);
        return false;
    }
    // A true result means only that the request was accepted: the active name and load count stay
    // the old scene's until this callback runs. It captures the name by value because the caller's
    // string may be gone by then.
    World::Current().SetPendingScene([name] {
        World& world = World::Current();
        world.DestroyNonPersistent();
        world.SetPendingScene(nullptr);
        // The old scene's objects go before the new one is built, as a real scene switch would.
        world.FlushDestroys();
        Build(name);
    });
    return true;
}

bool SceneManager::LoadSceneImmediate(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("LoadScene: no scene named \"{}\"", name);
        return false;
    }
    World& world = World::Current();
    world.DestroyNonPersistent();
    world.FlushDestroys();
    Build(name);
    return true;
}

const std::string& SceneManager::ActiveSceneName() { return scenes.active; }

int SceneManager::LoadCount() { return scenes.loadCount; }

int SceneManager::AddSceneLoaded(std::function<void(const std::string&)> fn) {
    // Ids rise from 1 and key an ordered map, so listeners run in the order they were added.
    const int id = scenes.nextId++;
    scenes.loaded[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveSceneLoaded(int id) { scenes.loaded.erase(id); }

// Numbering restarts as well, so an id from before must not be passed to RemoveSceneLoaded
// afterwards: it may belong to a new listener.
void SceneManager::Clear() { scenes = SceneRegistry{}; }

} // namespace engine
