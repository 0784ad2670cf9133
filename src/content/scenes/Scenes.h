#pragma once
#include <string>

namespace content {

// Registers the builder of every scene of the game's flow by its scene name.
void RegisterScenes();
// Whether NAME is one of those scenes.
bool IsSceneName(const std::string& name);

} // namespace content
