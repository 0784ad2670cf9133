// The end of a won or lost run in the real play scene, headless, with the player's taps: the win dialog's reward and
// its doubled reward reach the data folder and survive a restart, and the dialogs' buttons lead through the loading
// screens to the shop or to the stage they choose. Coins thrown at the real hero's feet settle and reach it.
#include "support/ResultFixture.h"

#include "content/templates/LootTemplates.h"
#include "hero/PlayerController.h"
#include "menus/MenuKeys.h"
#include "platform/core/Camera.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Controls.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Button.h"
#include "play/CoinDrop.h"
#include "play/SystemLoseController.h"
#include "play/SystemWinController.h"
#include "shell/App.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using G = GameManager;
using testing_support::Scenario;

// The play scene with what the end of a run needs beside it: the advert and rating hub, the dialogs' templates, and a
// driver whose centre anchor sits at the middle of the screen.
class PlayScene {
  public:
    explicit PlayScene(const std::string& dataDir, int stage) : world(Scenario::Config{1, {}, dataDir}) {
        EXPECT_TRUE(world.Boot("GamePlay"));
        G::Tutorial = 5;
        G::stage = stage;
        App::Instance()->Init();
        content::RegisterResultDialogTemplates();
        engine::GameObject* mid = engine::GameObject::Create("pointMid");
        driver = engine::GameObject::Create("UIGamePlay")->AddComponent<play_testing::RunEndDriver>();
        driver->crrStage = stage;
        driver->countKill = 11;
        driver->pointMid = &mid->transform();
        world.Step();
    }

    // Until the dialog has opened and popped in: 2 s of game time at half speed, then its 0.5 s pop.
    void WaitForTheDialog() { world.StepSeconds(2.f / 0.5f + 0.5f / 0.5f + 0.2f); }

    void Tap(const std::string& name) {
        engine::GameObject* button = engine::GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->activeInHierarchy()) << name;
        const engine::Vector3 at = button->transform().position();
        const engine::Vector2 screen = engine::Camera::ui()->WorldToScreenPoint({at.x, at.y});
        engine::Input::Touch(1, screen, engine::TouchPhase::Began);
        world.Step();
        engine::Input::Touch(1, screen, engine::TouchPhase::Ended);
        world.Step();
    }

    bool ReachScene(const std::string& scene) {
        return world.StepUntil([&] { return engine::SceneManager::ActiveSceneName() == scene; }, 600);
    }

    Scenario world;
    play_testing::RunEndDriver* driver = nullptr;
};

// The saved game of DATADIR, as the next start of the game loads it.
void LoadSaved(const std::string& dataDir) {
    Scenario next(Scenario::Config{1, {}, dataDir});
    ASSERT_TRUE(next.Boot("LoadingShop"));
}

TEST(ResultFlow, TheRewardAndItsDoublingSurviveARestart) {
    testing_support::TempDir dir;
    int coinsAtStart = 0;
    int gemsAtStart = 0;
    {
        PlayScene play(dir.str(), 7);
        coinsAtStart = G::totalCoin;
        gemsAtStart = G::totalGem;
        play.driver->Win();
        play.WaitForTheDialog();
        auto* win = engine::FindObjectOfType<SystemWinController>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->_bnsCoin, 3400);
        EXPECT_EQ(win->_bnsGem, 15);
        EXPECT_EQ(G::key_stage, 8);
        play.Tap("BtnX2");
        play.world.Step(3);
        EXPECT_EQ(win->_bnsCoin, 6800) << "the headless advert is watched at once";
        EXPECT_EQ(G::totalCoin, coinsAtStart + 6800);
        EXPECT_EQ(G::totalGem, gemsAtStart + 30);
        // The game is killed here: no quit, no later save.
    }
    LoadSaved(dir.str());
    EXPECT_EQ(G::key_stage, 8);
    EXPECT_EQ(G::bonusStage[7], 1);
    EXPECT_EQ(G::progressMission[5], 1);
    EXPECT_EQ(G::progressMission[7], 1);
    EXPECT_EQ(G::totalCoin, coinsAtStart + 6800);
    EXPECT_EQ(G::totalGem, gemsAtStart + 30);
}

TEST(ResultFlow, TheWinDialogsButtonsLeadToTheShopOrTheStageTheyChoose) {
    struct Case {
        const char* button;
        const char* scene;
        int stage;
    };
    for (const Case& c :
         {Case{"BtnHome", "Shop", 8}, Case{"BtnReplay", "GamePlay", 7}, Case{"BtnNext", "GamePlay", 8}}) {
        SCOPED_TRACE(c.button);
        testing_support::TempDir dir;
        PlayScene play(dir.str(), 7);
        play.driver->Win();
        play.WaitForTheDialog();
        play.Tap(c.button);
        EXPECT_TRUE(play.ReachScene(c.scene)) << "stuck in " << engine::SceneManager::ActiveSceneName();
        EXPECT_EQ(G::stage, c.stage);
        EXPECT_EQ(engine::Time::timeScale, 1.f) << "the loading screen sets time back to normal";
    }
}

void Key(Scenario& world, engine::KeyCode key) {
    engine::Input::PressKey(key);
    world.Step();
    engine::Input::ReleaseKey(key);
    world.Step();
}

std::string Highlighted() {
    auto* keys = engine::FindObjectOfType<MenuKeys>();
    engine::Button* b = keys ? keys->selected() : nullptr;
    return b ? b->gameObject()->name() : "";
}

// The first win, in the tutorial, shows neither Next nor Replay: Return and Backspace take Home, as H and Escape do.
TEST(ResultFlow, TheFirstWinDialogAnswersReturnAndBackspaceWithHome) {
    for (const engine::KeyCode key : {engine::KeyCode::Return, engine::KeyCode::Backspace}) {
        SCOPED_TRACE(static_cast<int>(key));
        testing_support::TempDir dir;
        PlayScene play(dir.str(), 0);
        G::Tutorial = 1;
        play.driver->Win();
        play.WaitForTheDialog();
        for (const engine::Button* shown : MenuKeys::Buttons()) {
            EXPECT_NE(shown->gameObject()->name(), "BtnNext");
            EXPECT_NE(shown->gameObject()->name(), "BtnReplay");
        }
        EXPECT_EQ(Highlighted(), "BtnHome");
        Key(play.world, key);
        EXPECT_TRUE(play.ReachScene("Shop")) << "stuck in " << engine::SceneManager::ActiveSceneName();
    }
}

// Behind a result dialog the fighter takes no key: the arrows move the highlight, J strikes nothing.
TEST(ResultFlow, TheKeysOfAWinDialogMoveItsHighlightAndNotTheHero) {
    testing_support::TempDir dir;
    PlayScene play(dir.str(), 7);
    play.driver->Win();
    play.WaitForTheDialog();
    EXPECT_EQ(Highlighted(), "BtnNext") << "Return's button comes highlighted";
    auto* hero = engine::FindObjectOfType<PlayerController>();
    ASSERT_NE(hero, nullptr);
    const float x = hero->transform()->position().x;
    engine::Input::PressKey(engine::KeyCode::LeftArrow);
    play.world.Step();
    EXPECT_EQ(Highlighted(), "BtnReplay");
    play.world.StepSeconds(1.f);
    engine::Input::ReleaseKey(engine::KeyCode::LeftArrow);
    play.world.Step();
    EXPECT_EQ(Highlighted(), "BtnReplay") << "one press, one step";
    EXPECT_NEAR(hero->transform()->position().x, x, 1e-3f) << "the hero stays where it stood";
    EXPECT_EQ(engine::Controls::Horizontal(), 0.f);
    engine::Input::PressKey(engine::KeyCode::J);
    play.world.Step();
    EXPECT_FALSE(engine::Controls::WasPressed(engine::ControlAction::Attack));
    EXPECT_FALSE(hero->isAttack);
    engine::Input::ReleaseKey(engine::KeyCode::J);
    play.world.Step();
    Key(play.world, engine::KeyCode::Return);
    EXPECT_TRUE(play.ReachScene("LoadingGamePlay")) << "Return clicks the highlighted Replay";
    EXPECT_EQ(G::stage, 7);
}

TEST(ResultFlow, TheLoseDialogsButtonsLeadToTheShopOrBackToTheStage) {
    for (const auto& [button, scene] : {std::pair{"BtnHome", "Shop"}, std::pair{"BtnReplay", "GamePlay"}}) {
        SCOPED_TRACE(button);
        testing_support::TempDir dir;
        PlayScene play(dir.str(), 23);
        play.driver->Lose();
        play.WaitForTheDialog();
        ASSERT_NE(engine::FindObjectOfType<SystemLoseController>(), nullptr);
        play.Tap(button);
        EXPECT_TRUE(play.ReachScene(scene)) << "stuck in " << engine::SceneManager::ActiveSceneName();
        EXPECT_EQ(G::stage, 23);
        EXPECT_EQ(G::progressMission[6], 1);
    }
}

TEST(ResultFlow, CoinsThrownAtTheHerosFeetSettleAndReachIt) {
    testing_support::TempDir dir;
    PlayScene play(dir.str(), 3);
    content::RegisterLootTemplates();
    engine::GameObject* ground = engine::GameObject::Find("Ground");
    ASSERT_NE(ground, nullptr);
    ground->SetLayer(engine::LayerMask::NameToLayer(content::kPlatformLayer));
    engine::GameObject* hero = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(hero, nullptr);
    const engine::Vector3 feet = hero->transform().position();
    const int coinDropBefore = G::coinDrop;
    struct Thrown {
        engine::WeakRef<CoinDrop> coin;
        int value;
    };
    std::vector<Thrown> thrown;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* coin = engine::Instantiate(content::kCoinTemplate, feet + engine::Vector3{3.f, 1.f, 0.f});
        coin->GetComponent<CoinDrop>()->numberCoin = 20 + i;
        coin->GetComponent<engine::Rigidbody2D>()->AddForce(
            engine::Vector2{engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(1.2f, 1.6f)} * 250.f);
        thrown.push_back({coin->GetComponent<CoinDrop>(), 20 + i});
    }
    play.world.StepSeconds(8.f);
    // Each coin is taken by the hero's pickup, or waits at the hero where the pickup left it.
    int taken = 0;
    for (const Thrown& t : thrown) {
        if (!t.coin) {
            taken += t.value;
            continue;
        }
        EXPECT_TRUE(t.coin->isComplete);
        EXPECT_LT(engine::Vector3::Distance(t.coin->transform()->position(), hero->transform().position()), 1.f);
    }
    EXPECT_EQ(G::coinDrop - coinDropBefore, taken);
}

} // namespace
