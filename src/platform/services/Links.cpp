/*
 * Records each requested link in the current world, then asks SDL to open it unless the run is
 * headless.
 */
#include "platform/services/Links.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

#include <SDL.h>

namespace engine {
namespace {

struct OpenedLinks : WorldService {
    std::vector<std::string> urls;
};

} // namespace

void Links::Open(const std::string& url) {
    // Recorded before the headless return and before SDL can fail, so the list holds requests, not
    // successes.
    World::Current().Service<OpenedLinks>().urls.push_back(url);
    Log::Info("opening link {}", url);
    if (Application::headless) return;
    if (SDL_OpenURL(url.c_str()) != 0) Log::Warn("could not open link {}: {}", url, SDL_GetError());
}

const std::vector<std::string>& Links::Opened() { return World::Current().Service<OpenedLinks>().urls; }

} // namespace engine
