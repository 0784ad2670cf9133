/*
 * Loads the LoadingFirst scene as soon as the component starts.
 */
#include "shell/Splash.h"

#include "platform/core/SceneManager.h"

void Splash::Start() { engine::SceneManager::LoadScene("LoadingFirst"); }
