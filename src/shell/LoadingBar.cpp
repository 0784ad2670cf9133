/*
 * Moves the bar and the runner in timed steps, then lets the derived screen hold the full bar and
 * decide what follows.
 */
#include "shell/LoadingBar.h"

#include "platform/core/Time.h"
#include "state/GameManager.h"

void LoadingBar::StartLoading() {
    GameManager::isMSGamePlay = false;
    // A pause or the end-of-run slow motion of the scene before must not hold up the bar.
    engine::Time::timeScale = 1.f;
    // Each step moves the clip by a / 100, so 60 steps move it by 0.999, just short of one full
    // width.
    a = 1.665f;
    StartCoroutine(EndLoading(), "EndLoading");
}

engine::Routine LoadingBar::EndLoading() {
    int i = 0;
    co_await engine::Wait(kStepSeconds);
    while (true) {
        Step(i);
        // Leaves before another wait, so a screen without a hold goes on at once.
        if (++i >= kSteps) break;
        co_await engine::Wait(kStepSeconds);
    }
    if (const float hold = HoldFullBar(); hold > 0.f) co_await engine::Wait(hold);
    BarFull();
}

void LoadingBar::Step(int i) {
    if (engine::ClippedSprite* bar = clipBar.get()) {
        const engine::ClipRect old = bar->clipRect();
        bar->SetClipRect(old.x + a / 100.f, 0.f, 1.f, 1.f);
    }
    if (engine::GameObject* runner = Player.get()) {
        engine::Transform& t = runner->transform();
        // Runs from x = -4.1 at step 0 to about 4.05 at step 59.
        t.SetPosition({a * static_cast<float>(i) * 8.3f / 100.f - 4.1f, t.position().y, 0.f});
    }
}
