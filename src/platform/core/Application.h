#pragma once
// App-level facts and requests the game makes of the engine.
#include <string>

namespace engine {

class Application {
  public:
    static void Quit();
    static bool isQuitting();
    static thread_local int targetFrameRate;
    static thread_local bool headless;
    static thread_local std::string persistentDataPath;
    static const char* platform() { return "LinuxPlayer"; }
    static const char* version() { return "1.0"; }
    static const char* identifier() { return "com.korvath.game"; }
};

} // namespace engine
