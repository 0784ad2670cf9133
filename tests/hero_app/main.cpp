// hero_screenshot OUT.png DATA_DIR: the play scene in a window at a fixed step. The hero holds the
// attack key and the picture is taken in the middle of its second attack; the hero's animation and
// height at that frame go to stdout ("attack2 -2.135").
#include "content/GameBoot.h"
#include "hero/PlayerController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"
#include "state/GameManager.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: hero_screenshot OUT.png DATA_DIR\n", stderr);
        return 2;
    }
    const std::string out = argv[1];
    auto window = engine::Window::Open("Korvath", 1280, 720);
    if (!window) return 1;
    if (!content::Boot({argv[2], 1, "GamePlay", false})) return 1;
    window->Attach();
    GameManager::Tutorial = 5;

    engine::World& world = engine::World::Current();
    bool ok = false;
    for (int frame = 1; frame <= 240 && !ok; ++frame) {
        if (!window->PumpEvents()) break;
        if (frame == 30) engine::Input::PressKey(engine::KeyCode::J);
        world.Frame(1.f / 60.f);
        engine::GameObject* go = engine::GameObject::FindWithTag("Player");
        const PlayerController* hero = go ? go->GetComponent<PlayerController>() : nullptr;
        const engine::SkeletonAnimation* sk = hero ? hero->skeletonAnimationHead.get() : nullptr;
        const engine::TrackEntry* entry = sk ? sk->state.GetCurrent(0) : nullptr;
        if (entry && entry->animationName() == "attack2" && entry->animationTime() > 0.1f) {
            ok = window->SaveScreenshot(out);
            std::printf("%s %.3f\n", entry->animationName().c_str(), hero->transform()->position().y);
        }
        window->Present();
    }
    content::Quit();
    engine::World::Reset();
    if (!ok) engine::Log::Error("no screenshot written to {}", out);
    return ok ? 0 : 1;
}
