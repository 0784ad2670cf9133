#pragma once
// Keeping the display awake while the game runs.
namespace engine {

class ScreenSleep {
  public:
    // The screen never dims or locks for idleness from now on (in the window: no screen saver).
    static void SetNeverSleep();
    static bool neverSleep();
};

} // namespace engine
