/*
 * Starts the shared bar and, once it has been held full, opens the scene that typeOfLoading
 * selects.
 */
#include "shell/LoadingController.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "state/SaveGameController.h"

void LoadingController::Start() { StartLoading(); }

void LoadingController::BarFull() {
    switch (typeOfLoading) {
    case 0:
        engine::SceneManager::LoadScene("Shop");
        break;
    case 1:
        // Saves before the scene change, so the state is stored as it was before play begins; the
        // other kinds do not save here.
        SaveGameController::SaveAllGame();
        engine::SceneManager::LoadScene("GamePlay");
        break;
    case 2:
        engine::SceneManager::LoadScene("GameDefense");
        break;
    default:
        engine::Log::Warn("loading screen: typeOfLoading {} leads nowhere; staying", typeOfLoading);
        break;
    }
}
