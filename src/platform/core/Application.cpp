/*
 * Holds the run settings, one copy per thread, and passes quit requests and the question about
 * them to the current World.
 */
#include "platform/core/Application.h"

#include "platform/core/World.h"

namespace engine {

thread_local int Application::targetFrameRate = 60;
thread_local bool Application::headless = true;
thread_local std::string Application::persistentDataPath;

void Application::Quit() { World::Current().RequestQuit(); }

bool Application::isQuitting() { return World::Current().quitRequested(); }

} // namespace engine
