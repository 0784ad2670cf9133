#pragma once

namespace content {

// Registers the builder of every scene of the game's flow by its scene name.
void RegisterScenes();

} // namespace content
