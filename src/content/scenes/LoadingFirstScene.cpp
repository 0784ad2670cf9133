/*
 * Builds the first loading screen: services and cameras, two texts, then the LoadingFirst
 * component, which must exist before AddLoadingBar is handed it.
 */
#include "content/sceneries/LoadingBarScenery.h"
#include "content/sceneries/ShellScenery.h"
#include "content/scenes/ShellScenes.h"
#include "shell/LoadingFirst.h"

namespace content {

void BuildLoadingFirst() {
    AddPersistentServices();
    AddCameras();
    AddText("Title", "title", {0.f, 120.f}, 72.f);
    AddText("Loading", "loading", {0.f, -10.f}, 28.f);
    auto* screen = engine::GameObject::Create("LoadingFirst")->AddComponent<LoadingFirst>();
    AddLoadingBar(*screen);
}

} // namespace content
