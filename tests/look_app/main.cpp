// look_screenshot SCREEN OUT.png DATA_DIR REPORT: one screen of the game in a window at a fixed step, for the look's
// screenshot tests. SCREEN is "menu" (the title menu), "map" (the stage map), "fight" (stage 13 with four kinds
// of enemy at the hero), "pause", "win" or "lose" (the dialogs over that fight), or "alert" (the stage map of a
// level 3 hero after a press of the defense button, which tells the level the mode asks for), or "loading" (the first
// loading screen 70 frames in, its bar part filled). Writes the picture of the
// last frame, and writes to REPORT what that frame drew and held:
//   text <a text drawn>
//   name <a sprite id or an animation name of something drawn>
//   caption <the text of a localised caption>
//   box <control|dialog> <object> <left x> <right x>   (an active interface hit box, in screen pixels)
#include "content/AlertDialog.h"
#include "content/GameBoot.h"
#include "content/scenes/GamePlayScene.h"
#include "content/templates/EnemyTemplates.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/ScreenSpace.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderService.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "play/SystemLoseController.h"
#include "play/SystemPause.h"
#include "play/SystemWinController.h"
#include "play/UIGamePlayController.h"
#include "shell/LanguageController.h"
#include "state/GameManager.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <set>
#include <string>

namespace {

constexpr float kStep = 1.f / 60.f;
constexpr int kMaxFrames = 3000;

class Run {
  public:
    explicit Run(engine::Window& window) : window_(window) {}
    // Frames until DONE holds (false when it never did), then SETTLE more.
    bool Until(const std::function<bool()>& done, int settle) {
        for (int f = 0; f < kMaxFrames && !done(); ++f)
            if (!Frame()) return false;
        if (!done()) return false;
        for (int f = 0; f < settle; ++f)
            if (!Frame()) return false;
        return true;
    }
    bool Frame() {
        if (!window_.PumpEvents()) return false;
        engine::World::Current().Frame(kStep);
        window_.Present();
        return true;
    }

  private:
    engine::Window& window_;
};

bool InScene(const char* name) { return engine::SceneManager::ActiveSceneName() == name; }

template <class T> bool Showing() {
    const T* dialog = engine::FindObjectOfType<T>();
    return dialog && dialog->isActiveAndEnabled();
}

// Stage 13 with four kinds of enemy fighting the hero.
bool Fight(Run& run) {
    if (!content::StartStage(12) || !run.Until([] { return InScene("GamePlay"); }, 30)) return false;
    auto* driver = engine::FindObjectOfType<UIGamePlayController>();
    engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
    if (!driver || !hero) return false;
    const float heroX = hero->transform().position().x;
    const auto& kinds = content::EnemyKinds();
    for (std::size_t i = 0; i < 4 && i < kinds.size(); ++i)
        driver->PrepareEnemy(engine::Instantiate(
            "Enemy/" + std::to_string(kinds[i]),
            {heroX + 2.f + 1.5f * static_cast<float>(i), UIGamePlayController::SpawnHeight(kinds[i]), 0.f}));
    return run.Until([] { return true; }, 90);
}

bool IsDialog(const engine::GameObject& go) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent()) {
        const engine::GameObject& o = t->gameObject();
        if (o.GetComponent<SystemPause>() || o.GetComponent<SystemWinController>() ||
            o.GetComponent<SystemLoseController>())
            return true;
    }
    return false;
}

void PrintFrame(std::FILE* out) {
    for (const std::string& text : engine::RenderService::Current().TextsDrawn())
        std::fprintf(out, "text %s\n", text.c_str());
    std::set<std::string> names;
    for (engine::Sprite* s : engine::FindObjectsOfType<engine::Sprite>())
        if (s->isActiveAndEnabled()) names.insert(s->spriteName());
    for (engine::SkeletonAnimation* a : engine::FindObjectsOfType<engine::SkeletonAnimation>())
        if (a->isActiveAndEnabled() && !a->AnimationName().empty()) names.insert(a->AnimationName());
    for (const std::string& name : names)
        std::fprintf(out, "name %s\n", name.c_str());
    for (LanguageController* term : engine::FindObjectsOfType<LanguageController>())
        if (const auto* text = term->GetComponent<engine::TextMesh>(); text && text->isActiveAndEnabled())
            std::fprintf(out, "caption %s\n", text->text().c_str());
    const engine::ScreenSpace ui = engine::ScreenSpace::Of(engine::DrawSpace::Ui);
    for (engine::UiHitBox* box : engine::FindObjectsOfType<engine::UiHitBox>()) {
        if (!box->gameObject()->activeInHierarchy() || box->space() != engine::DrawSpace::Ui) continue;
        const engine::Transform& t = *box->transform();
        const engine::Vector3 scale = t.lossyScale();
        const engine::Vector2 half{box->size().x * std::fabs(scale.x) / 2.f, box->size().y * std::fabs(scale.y) / 2.f};
        const engine::Vector2 centre = engine::Vector2(t.position()) + box->offset();
        const float x0 = ui.ToScreen(centre - half).x, x1 = ui.ToScreen(centre + half).x;
        std::fprintf(out, "box %s %s %.1f %.1f\n", IsDialog(*box->gameObject()) ? "dialog" : "control",
                     box->gameObject()->name().c_str(), std::fmin(x0, x1), std::fmax(x0, x1));
    }
}

bool Reach(const std::string& screen, Run& run) {
    if (screen == "menu") return run.Until([] { return InScene("Menu"); }, 60);
    if (screen == "loading") return run.Until([] { return InScene("LoadingFirst"); }, 70);
    if (screen == "map") {
        engine::SceneManager::LoadScene("Shop");
        return run.Until([] { return InScene("Shop"); }, 90);
    }
    if (screen == "alert") {
        engine::SceneManager::LoadScene("Shop");
        if (!run.Until([] { return InScene("Shop"); }, 90)) return false;
        GameManager::levelPlayer = 3;
        engine::GameObject* defense = engine::GameObject::Find("btnDefense");
        auto* button = defense ? defense->GetComponent<engine::Button>() : nullptr;
        if (!button) return false;
        button->Click();
        return run.Until([] { return engine::GameObject::Find(content::kAlertDialogName) != nullptr; }, 30);
    }
    if (!Fight(run)) return false;
    if (screen == "fight") return true;
    auto* driver = engine::FindObjectOfType<UIGamePlayController>();
    if (screen == "pause") {
        engine::Input::PressKey(engine::KeyCode::Escape);
        run.Frame();
        engine::Input::ReleaseKey(engine::KeyCode::Escape);
        return run.Until([] { return Showing<SystemPause>(); }, 60);
    }
    if (screen == "win") {
        driver->Win();
        return run.Until([] { return Showing<SystemWinController>(); }, 120);
    }
    if (screen == "lose") {
        driver->Lose();
        return run.Until([] { return Showing<SystemLoseController>(); }, 120);
    }
    engine::Log::Error("no screen named {}", screen);
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: look_screenshot menu|map|fight|pause|win|lose|alert|loading OUT.png DATA_DIR REPORT\n",
                   stderr);
        return 2;
    }
    const std::string screen = argv[1];
    auto window = engine::Window::Open("Korvath", 1280, 720);
    if (!window) return 1;
    const bool menus = screen == "menu" || screen == "map" || screen == "alert";
    const std::string first = screen == "loading" ? "LoadingFirst" : menus ? "Menu" : content::kStageLoading;
    if (!content::Boot({argv[3], 1, first, false})) return 1;
    window->Attach();
    Run run(*window);
    bool ok = Reach(screen, run);
    if (ok) {
        // The picture and the report are of one frame: drawn, read, then presented.
        window->PumpEvents();
        engine::World::Current().Frame(kStep);
        ok = window->SaveScreenshot(argv[2]);
        if (std::FILE* out = std::fopen(argv[4], "w")) {
            PrintFrame(out);
            std::fclose(out);
        } else {
            engine::Log::Error("cannot write the report {}", argv[4]);
            ok = false;
        }
        window->Present();
    } else {
        engine::Log::Error("the {} screen was not reached", screen);
    }
    content::Quit();
    engine::World::Reset();
    return ok ? 0 : 1;
}
