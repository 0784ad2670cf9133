#pragma once
// Templates registered by resource path ("Enemy/31", "UIGamePlay/SystemWin"): a template is a
// builder that fills a fresh object with its components, children and field values.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct Prefab {
    std::string path;
    std::function<void(GameObject&)> build;
};

class Resources {
  public:
    static void Register(const std::string& path, std::function<void(GameObject&)> build);
    // Keeps a template already registered under the path (a scene may have set up its own).
    static void RegisterIfAbsent(const std::string& path, std::function<void(GameObject&)> build);
    // nullptr (logged) when nothing is registered under the path.
    static const Prefab* Load(const std::string& path);
    static bool Exists(const std::string& path);
    static std::vector<std::string> Paths(const std::string& prefix = {});
    static void Clear();
};

} // namespace engine
