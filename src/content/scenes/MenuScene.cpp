/*
 * Builds the title menu: a title and one play button, also pressed by Return and Space.
 */
#include "content/sceneries/ShellScenery.h"
#include "content/scenes/ShellScenes.h"
#include "platform/core/WeakRef.h"
#include "shell/MenuController.h"

namespace content {

void BuildMenu() {
    AddPersistentServices();
    AddCameras();
    AddText("Title", "title", {0.f, 150.f}, 96.f);
    // Held weakly, so a press after the menu object is destroyed does nothing.
    const engine::WeakRef<MenuController> menu = engine::GameObject::Create("Menu")->AddComponent<MenuController>();
    AddButton("BtnPlay", "menu_play", {0.f, -120.f}, {320.f, 96.f},
              [menu] {
                  if (menu) menu->OnclickPlay();
              },
              {engine::KeyCode::Return, engine::KeyCode::Space});
}

} // namespace content
