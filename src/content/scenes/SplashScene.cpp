/*
 * Sets up persistent services and cameras, then creates the object that carries the Splash
 * component.
 */
#include "content/sceneries/ShellScenery.h"
#include "content/scenes/ShellScenes.h"
#include "shell/Splash.h"

namespace content {

void BuildSplash() {
    AddPersistentServices();
    AddCameras();
    engine::GameObject::Create("Splash")->AddComponent<Splash>();
}

} // namespace content
