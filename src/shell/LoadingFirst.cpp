#include "shell/LoadingFirst.h"

#include "platform/core/SceneManager.h"
#include "platform/tween/TweenService.h"

void LoadingFirst::Start() {
    // The tween service starts with its default settings, once per run.
    engine::World::Current().Service<engine::TweenService>();
    StartLoading();
}

void LoadingFirst::BarFull() { engine::SceneManager::LoadScene("Menu"); }
