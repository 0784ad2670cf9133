/*
 * Builds a bare screen with the given title and a back button that loads "LoadingShop".
 */
#include "content/sceneries/ShellScenery.h"
#include "content/scenes/ShellScenes.h"
#include "platform/core/SceneManager.h"
#include "shell/AudioController.h"

namespace content {

void BuildPlaceholderPlay(const std::string& titleTerm) {
    AddPersistentServices();
    AddCameras();
    AddText("Title", titleTerm, {0.f, 120.f}, 64.f);
    AddButton("BtnBack", "btn_back", {0.f, -120.f}, {320.f, 88.f},
              [] {
                  // The sound is optional: without an AudioController the way back to the map
                  // still works.
                  if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
                  engine::SceneManager::LoadScene("LoadingShop");
              },
              {engine::KeyCode::Escape, engine::KeyCode::Backspace});
}

} // namespace content
