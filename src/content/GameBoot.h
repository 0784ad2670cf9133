#pragma once
// Start-up shared by the window, the headless runner and the scenario tests: registers the game's
// scenes and templates in this thread's world, opens the data folder and opens the first scene.
#include <cstdint>
#include <string>

namespace content {

struct BootOptions {
    std::string dataDir;
    uint32_t seed = 1;
    std::string scene; // empty: the first scene of the flow
    bool headless = true;
};

inline constexpr const char* kFirstScene = "Splash";

// false (logged) when the data folder or the scene cannot be opened.
bool Boot(const BootOptions& options);
// Registers every scene builder and template of the game in this thread's world.
void RegisterContent();
// Quits as the app would: OnApplicationQuit runs everywhere.
void Quit();

} // namespace content
