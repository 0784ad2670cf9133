/*
 * Builds one loading screen for several scenes, told apart only by the number stored on the
 * controller before its bar is added.
 */
#include "content/sceneries/LoadingBarScenery.h"
#include "content/sceneries/ShellScenery.h"
#include "content/scenes/ShellScenes.h"
#include "shell/LoadingController.h"

namespace content {

void BuildLoading(int typeOfLoading) {
    AddPersistentServices();
    AddCameras();
    AddText("Loading", "loading", {0.f, -10.f}, 28.f);
    auto* screen = engine::GameObject::Create("LoadingController")->AddComponent<LoadingController>();
    screen->typeOfLoading = typeOfLoading;
    AddLoadingBar(*screen);
}

} // namespace content
