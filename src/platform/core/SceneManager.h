#pragma once
// Scenes by name, built by registered builders. LoadScene takes effect at the end of the frame:
// every object not marked DontDestroyOnLoad goes, then the new scene is built.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
  public:
    static void RegisterScene(const std::string& name, std::function<void()> builder);
    static bool HasScene(const std::string& name);
    static std::vector<std::string> SceneNames();
    // false (logged) for an unknown name; nothing changes then.
    static bool LoadScene(const std::string& name);
    // Builds the scene now (start-up and tests).
    static bool LoadSceneImmediate(const std::string& name);
    static const std::string& ActiveSceneName();
    static int LoadCount();
    // Called after every scene build, with the scene's name.
    static int AddSceneLoaded(std::function<void(const std::string&)> fn);
    static void RemoveSceneLoaded(int id);
    static void Clear();
};

} // namespace engine
