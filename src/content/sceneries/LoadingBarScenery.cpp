/*
 * Creates the loading bar's frame, fill and runner in the scene and hands the last two to the
 * given LoadingBar, which can then move them.
 */
#include "content/sceneries/LoadingBarScenery.h"

#include "content/sceneries/ShellScenery.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/Sprite.h"

namespace content {

void AddLoadingBar(LoadingBar& screen) {
    engine::GameObject* frame = engine::GameObject::Create("BarFrame");
    frame->transform().SetPosition({0.f, -1.6f, 0.f});
    frame->AddComponent<engine::Sprite>(kShellSprites, "bar_frame", engine::Vector2{8.6f, 0.45f});

    engine::GameObject* fill = engine::GameObject::Create("ClipBar");
    fill->transform().SetPosition({0.f, -1.6f, 0.f});
    auto* bar = fill->AddComponent<engine::ClippedSprite>(kShellSprites, "bar_fill", engine::Vector2{8.3f, 0.3f});
    bar->SetSortingOrder(1);
    // The visible window is one full width wide and starts one width to the left, so none of the
    // fill shows.
    bar->SetClipRect(-1.f, 0.f, 1.f, 1.f);

    engine::GameObject* runner = engine::GameObject::Create("Player");
    // The fill's left edge is at x -4.15, so the runner starts at the empty end.
    runner->transform().SetPosition({-4.1f, -1.05f, 0.f});
    runner->AddComponent<engine::Sprite>(kShellSprites, "runner", engine::Vector2{0.45f, 0.65f})->SetSortingOrder(2);

    screen.clipBar = bar;
    screen.Player = runner;
}

} // namespace content
