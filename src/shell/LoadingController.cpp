#include "shell/LoadingController.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "state/SaveGameController.h"

void LoadingController::Start() { StartLoading(); }

engine::Routine LoadingController::EndLoading() {
    int i = 0;
    co_await engine::Wait(kStepSeconds);
    while (true) {
        Step(i);
        if (++i >= kSteps) break;
        co_await engine::Wait(kStepSeconds);
    }
    co_await engine::Wait(0.5f);
    switch (typeOfLoading) {
    case 0:
        engine::SceneManager::LoadScene("Shop");
        break;
    case 1:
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
