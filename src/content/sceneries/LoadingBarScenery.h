#pragma once
// The loading bar, its frame and the runner, as both loading screens show them.
#include "platform/core/GameObject.h"
#include "shell/LoadingBar.h"

namespace content {

// Fills the bar fields of SCREEN; the bar starts empty (clip x -1) and a full run of steps fills it.
void AddLoadingBar(LoadingBar& screen);

} // namespace content
