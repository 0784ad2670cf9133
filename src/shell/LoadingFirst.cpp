#include "shell/LoadingFirst.h"

#include "platform/core/SceneManager.h"
#include "platform/tween/TweenService.h"

void LoadingFirst::Start() {
    // The tween service starts with its default settings, once per run.
    engine::World::Current().Service<engine::TweenService>();
    StartLoading();
}

engine::Routine LoadingFirst::EndLoading() {
    int i = 0;
    co_await engine::Wait(kStepSeconds);
    while (true) {
        Step(i);
        if (++i >= kSteps) break;
        co_await engine::Wait(kStepSeconds);
    }
    engine::SceneManager::LoadScene("Menu");
}
