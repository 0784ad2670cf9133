// The scene flow played headless at 1/60 s: the first scene through "LoadingFirst" to "Menu", the loading
// screens into their scenes, and the whole way from the menu to a stage and back, by keys and by taps.
#include "support/ArenaStub.h"
#include "support/HeardButtonTaps.h"
#include "support/Scenario.h"

#include "defense/SystemLoseGameDefense.h"
#include "menus/SelectMapController.h"
#include "platform/core/Application.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/ClippedSprite.h"
#include "shell/AdsVideoController.h"
#include "shell/App.h"
#include "shell/AudioController.h"
#include "shell/LoadingController.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::ButtonSounds;

using testing_support::Scenario;

// Every scene build of the run with the frame it happened in.
struct SceneLog {
    struct Load {
        std::string scene;
        int frame;
    };
    SceneLog() {
        id = engine::SceneManager::AddSceneLoaded([this](const std::string& name) {
            loads.push_back({name, engine::Time::frameCount});
        });
    }
    std::optional<int> FrameOf(const std::string& scene) const {
        for (const Load& l : loads)
            if (l.scene == scene) return l.frame;
        return std::nullopt;
    }
    std::vector<std::string> Scenes() const {
        std::vector<std::string> names;
        for (const Load& l : loads)
            names.push_back(l.scene);
        return names;
    }
    std::vector<Load> loads;
    int id;
};

bool In(const std::string& scene) { return engine::SceneManager::ActiveSceneName() == scene; }

void PressKey(Scenario& world, engine::KeyCode key) {
    engine::Input::PressKey(key);
    world.Step();
    engine::Input::ReleaseKey(key);
    world.Step();
}

void Tap(Scenario& world, engine::Vector2 screen) {
    engine::Input::Touch(1, screen, engine::TouchPhase::Began);
    world.Step();
    engine::Input::Touch(1, screen, engine::TouchPhase::Ended);
    world.Step();
}

engine::ClippedSprite* Bar() {
    engine::GameObject* bar = engine::GameObject::Find("ClipBar");
    return bar ? bar->GetComponent<engine::ClippedSprite>() : nullptr;
}

// Reads the bar and the runner late in every frame, after the routines, so the step of the frame that loads the
// next scene is seen too.
class BarProbe : public engine::Behaviour {
  public:
    void LateUpdate() override {
        engine::ClippedSprite* bar = Bar();
        if (!bar || (!barX.empty() && bar->clipRect().x == barX.back())) return;
        barX.push_back(bar->clipRect().x);
        runnerX.push_back(engine::GameObject::Find("Player")->transform().position().x);
    }
    static thread_local std::vector<float> barX, runnerX;
};
thread_local std::vector<float> BarProbe::barX, BarProbe::runnerX;

TEST(Flow, TheFirstSceneReachesTheMenuAfterExactlySixtyWaitsOfTheBar) {
    Scenario world;
    BarProbe::barX.clear();
    BarProbe::runnerX.clear();
    SceneLog log;
    engine::SceneManager::AddSceneLoaded([](const std::string& name) {
        if (name == "LoadingFirst") engine::GameObject::Create("BarProbe")->AddComponent<BarProbe>();
    });
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.StepUntil([] { return In("Menu"); }, 400));
    EXPECT_EQ(log.Scenes(), (std::vector<std::string>{"Splash", "LoadingFirst", "Menu"}));
    // The bar starts the frame after its scene is built; each wait of 0.02 s ends at the first frame at which it
    // has passed: two frames of 1/60 s.
    EXPECT_EQ(*log.FrameOf("Menu") - *log.FrameOf("LoadingFirst"), 1 + 2 * 60);
    const auto& barX = BarProbe::barX;
    const auto& runnerX = BarProbe::runnerX;
    // The empty bar as the scene shows it, then the sixty steps.
    ASSERT_EQ(barX.size(), 61u);
    EXPECT_FLOAT_EQ(barX.front(), -1.f);
    EXPECT_NEAR(barX[1], -1.f + 0.01665f, 1e-5f);
    EXPECT_NEAR(barX.back(), -1.f + 0.999f, 1e-4f);
    EXPECT_NEAR(runnerX[1], -4.1f, 1e-5f);
    // The last step is i = 59: about 4.05, not the 4.2 of i = 60.
    EXPECT_NEAR(runnerX.back(), 1.665f * 59.f * 8.3f / 100.f - 4.1f, 1e-4f);

    // The menu started with the game state loaded and every persistent service there.
    world.Step();
    EXPECT_TRUE(SaveGameController::instance);
    EXPECT_NE(AudioController::Instance(), nullptr);
    EXPECT_TRUE(AdsVideoController::singleton);
    EXPECT_TRUE(App::Ad);
    EXPECT_TRUE(App::Rate);
    EXPECT_EQ(GameManager::levelPet[2], 1);
    EXPECT_EQ(GameManager::idPet, 2);
    EXPECT_FALSE(GameManager::isMSGamePlay);
}

struct LoadingCase {
    const char* screen;
    const char* leadsTo;
    bool saves;
};

TEST(Flow, EachLoadingScreenLeadsToItsSceneAndOnlyThePlayOneSaves) {
    const LoadingCase cases[] = {
        {"LoadingShop", "Shop", false},
        {"LoadingGamePlay", "GamePlay", true},
        {"LoadingGameDefense", "GameDefense", false},
    };
    for (const LoadingCase& c : cases) {
        SCOPED_TRACE(c.screen);
        Scenario world;
        ASSERT_TRUE(world.Boot(c.screen));
        GameManager::totalCoin = 4242;
        SceneLog log;
        std::optional<bool> savedWhenLoaded;
        engine::SceneManager::AddSceneLoaded([&](const std::string& name) {
            if (name == c.leadsTo) savedWhenLoaded = engine::PlayerPrefs::GetInt("totalCoin", -1) == 4242;
        });
        ASSERT_TRUE(world.StepUntil([&] { return In(c.leadsTo); }, 400));
        // 60 steps of two frames, then half a second.
        EXPECT_EQ(*log.FrameOf(c.leadsTo), 2 * 60 + 30 + 1);
        ASSERT_TRUE(savedWhenLoaded.has_value());
        EXPECT_EQ(*savedWhenLoaded, c.saves);
        EXPECT_EQ(engine::PlayerPrefs::HasKey("totalCoin"), c.saves);
    }
}

TEST(Flow, ALoadingTypeOutsideZeroToTwoStaysWithAFullBarAndSavesNothing) {
    Scenario world;
    ASSERT_TRUE(world.Boot("LoadingShop"));
    engine::FindObjectOfType<LoadingController>()->typeOfLoading = 3;
    world.Step(400);
    EXPECT_TRUE(In("LoadingShop"));
    EXPECT_NEAR(Bar()->clipRect().x, -0.001f, 1e-4f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("totalCoin"));
}

TEST(Flow, ALoadingScreenEnteredPausedOrSlowedRunsAtTheNormalPace) {
    for (const float scale : {0.f, 0.5f}) {
        SCOPED_TRACE(scale);
        Scenario world;
        ASSERT_TRUE(world.Boot("LoadingShop"));
        engine::Time::timeScale = scale;
        GameManager::isMSGamePlay = true;
        SceneLog log;
        ASSERT_TRUE(world.StepUntil([] { return In("Shop"); }, 400));
        EXPECT_EQ(*log.FrameOf("Shop"), 2 * 60 + 30 + 1);
        EXPECT_EQ(engine::Time::timeScale, 1.f);
        EXPECT_FALSE(GameManager::isMSGamePlay);
    }
}

TEST(Flow, FromTheMenuToAStageAndToDefenseAndBackByKeys) {
    Scenario world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.StepUntil([] { return In("Menu"); }, 400));
    world.Step();
    SceneLog log;
    PressKey(world, engine::KeyCode::Return);
    ASSERT_TRUE(world.StepUntil([] { return In("Shop"); }, 400));
    world.Step(2);
    // A new save: Return taps the tutorial hand on planet 1, then the hand on its first stage.
    PressKey(world, engine::KeyCode::Return);
    world.Step(40);
    PressKey(world, engine::KeyCode::Return);
    ASSERT_TRUE(world.StepUntil([] { return In("GamePlay"); }, 400));
    EXPECT_EQ(GameManager::stage, 0);
    // Home, as the result dialogs' button does.
    engine::SceneManager::LoadScene("LoadingShop");
    ASSERT_TRUE(world.StepUntil([] { return In("Shop"); }, 400));
    GameManager::levelPlayer = 30;
    world.Step(2);
    PressKey(world, engine::KeyCode::D);
    world.Step(40);
    PressKey(world, engine::KeyCode::Alpha1);
    ASSERT_TRUE(world.StepUntil([] { return In("GameDefense"); }, 400));
    // The pause dialog's menu button.
    PressKey(world, engine::KeyCode::Escape);
    world.Step(40);
    PressKey(world, engine::KeyCode::Q);
    ASSERT_TRUE(world.StepUntil([] { return In("Shop"); }, 400));
    EXPECT_EQ(log.Scenes(),
              (std::vector<std::string>{"LoadingShop", "Shop", "LoadingGamePlay", "GamePlay", "LoadingShop", "Shop",
                                        "LoadingGameDefense", "GameDefense", "LoadingShop", "Shop"}));
    // Play, planet 1, its stage, the defense gate, the pause and its menu button; a wave button makes no sound.
    EXPECT_EQ(ButtonSounds(), 6);
}

TEST(Flow, TheMenusPlayButtonTakesATap) {
    Scenario world;
    ASSERT_TRUE(world.Boot());
    ASSERT_TRUE(world.StepUntil([] { return In("Menu"); }, 400));
    world.Step();
    // Beside the button: nothing.
    Tap(world, {100.f, 650.f});
    world.Step(5);
    EXPECT_TRUE(In("Menu"));
    // The play button sits 120 pixels below the centre of the screen.
    Tap(world, {640.f, 480.f});
    world.Step();
    EXPECT_TRUE(In("LoadingShop"));
    EXPECT_EQ(ButtonSounds(), 1);
}

TEST(Flow, TheOnlineScenesLeadBackToTheMap) {
    // A: the arena gate, open at level 10 with the server's word; the co-op match is reached from the lobby.
    for (const char* scene : {"GamePlayArena", "GameDefenseMultiplayer"}) {
        SCOPED_TRACE(scene);
        testing_support::ArenaStub server("1.0:1"); // outlives the world's web client
        Scenario world;
        server.Use();
        ASSERT_TRUE(world.Boot("Shop"));
        GameManager::levelPlayer = 30;
        GameManager::Tutorial = 5;
        GameManager::countDaily = 14; // the calendar is finished: nothing pops up over the map
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!SelectMapController::isOpenArena && std::chrono::steady_clock::now() < until) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(SelectMapController::isOpenArena);
        if (std::string(scene) == "GamePlayArena") {
            GameManager::userName = "Anna";
            GameManager::totalCoin = 10000;
            PressKey(world, engine::KeyCode::A);
            PressKey(world, engine::KeyCode::C);
        } else
            engine::SceneManager::LoadScene(scene);
        world.Step(40);
        ASSERT_TRUE(In(scene));
        // A co-op match without a room is lost at once: its lose window leads home.
        if (std::string(scene) == "GameDefenseMultiplayer") {
            ASSERT_TRUE(
                world.StepUntil([] { return engine::FindObjectOfType<SystemLoseGameDefense>() != nullptr; }, 400));
        }
        PressKey(world, engine::KeyCode::Escape);
        ASSERT_TRUE(world.StepUntil([] { return In("Shop"); }, 400));
        SelectMapController::isOpenArena = false;
        SelectMapController::versionName = "0";
    }
}

TEST(Flow, TheDefenseWindowsOnlineTabAsksForANameBeforeTheLobby) {
    for (const std::string name : {"", "Alice"}) {
        SCOPED_TRACE(name);
        Scenario world;
        ASSERT_TRUE(world.Boot("Shop"));
        GameManager::levelPlayer = 30;
        GameManager::Tutorial = 5;
        GameManager::countDaily = 14; // the calendar is finished: nothing pops up over the map
        GameManager::userName = name;
        // Once the map's own question has been answered: the online modes open, as its last answer said.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (auto* map = engine::FindObjectOfType<SelectMapController>();
             map && !map->arenaAnswered() && std::chrono::steady_clock::now() < until;) {
            world.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        SelectMapController::isOpenArena = true;
        SelectMapController::versionName = engine::Application::version();
        world.Step();
        PressKey(world, engine::KeyCode::D);
        world.Step(10);
        PressKey(world, engine::KeyCode::C);
        world.Step(10);
        EXPECT_TRUE(In("Shop"));
        EXPECT_EQ(engine::GameObject::Find("EnterName") != nullptr, name.empty());
        EXPECT_EQ(engine::GameObject::Find("SystemDefenseOnline") != nullptr, !name.empty());
        EXPECT_EQ(GameManager::isDefenseMultiplayer, !name.empty()) << "the name comes before the lobby";
        SelectMapController::isOpenArena = false;
        SelectMapController::versionName = "0";
    }
}

} // namespace
