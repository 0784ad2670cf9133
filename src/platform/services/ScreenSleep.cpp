/*
 * Records per world that the screen is to stay awake and, outside headless runs, turns off the
 * screen saver through SDL. Headless runs set just the flag.
 */
#include "platform/services/ScreenSleep.h"

#include "platform/core/Application.h"
#include "platform/core/World.h"

#include <SDL.h>

namespace engine {
namespace {

struct SleepState : WorldService {
    bool neverSleep = false;
};

} // namespace

void ScreenSleep::SetNeverSleep() {
    World::Current().Service<SleepState>().neverSleep = true;
    if (!Application::headless) SDL_DisableScreenSaver();
}

bool ScreenSleep::neverSleep() { return World::Current().Service<SleepState>().neverSleep; }

} // namespace engine
