/*
 * Prepares the game when the title menu starts, then opens the map's loading screen on Play. The
 * starter pet is granted before the app services start and does not depend on an App instance.
 */
#include "shell/MenuController.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "shell/App.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"

void MenuController::Start() {
    engine::Application::targetFrameRate = 60;
    GrantStarterPet();
    if (App* app = App::Instance()) app->Init();
}

void MenuController::GrantStarterPet() {
    std::vector<int>& levels = GameManager::levelPet;
    if (levels.size() < GameManager::kPetCount) {
        engine::Log::Warn("menu: levelPet holds {} entries, fewer than {}; the missing ones count as not owned",
                          levels.size(), GameManager::kPetCount);
        // Padding comes before levels[2] is read, since a short list may not hold that entry;
        // existing levels are kept.
        levels.resize(GameManager::kPetCount, 0);
    }
    // An owner keeps both the pet's level and whichever pet is equipped.
    if (levels[2] > 0) return;
    levels[2] = 1;
    GameManager::idPet = 2;
}

void MenuController::OnclickPlay() {
    if (AudioController* audio = AudioController::Instance()) audio->SoundButtonAll();
    engine::SceneManager::LoadScene("LoadingShop");
}
