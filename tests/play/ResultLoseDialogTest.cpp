// The lose dialog: its title by kind of stage, the run's loot shown but not paid, nothing saved, Replay hidden where
// it must be, and the scenes its buttons open.
#include "support/ResultFixture.h"

#include "platform/core/SceneManager.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "play/SystemLoseController.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using G = GameManager;

// Each test opens the lose dialog from its template through OpenLose, then reads its texts, its
// buttons and the scene they lead to. Apart from the stage and the kills, the dialog's input comes
// from the GameManager statics, so a test sets those before it opens the dialog. The same statics
// are read back afterwards to show what the dialog changed and what it left alone.
class ResultLose : public play_testing::ResultFixture {
  protected:
    SystemLoseController* OpenLose(int stage, int kills = 0) {
        auto* lose = Open<SystemLoseController>(content::kLoseDialogTemplate);
        lose->crrStage = stage;
        lose->countKillE = kills;
        Step();
        return lose;
    }
};

TEST_F(ResultLose, ShowsTheRunsTitleLootAndKillsAndPaysAndSavesNothing) {
    struct Case {
        int stage;
        bool arena;
        const char* title;
        const char* coinDrop;
        const char* gemDrop;
        bool replay;
    };
    // Stages count from zero and titles from one: 159 is Stage 160, 160 starts the bosses as Boss
    // 1, and 175 is Boss 16 (175 - 160 + 1). The arena row reuses stage 0 to show that isArena
    // overrides the stage's title and zeroes the drops.
    const Case cases[] = {
        {0, false, "Stage 1 Failed", "(+250)", "(+3)", true},
        {159, false, "Stage 160 Failed", "(+250)", "(+3)", true},
        {160, false, "Boss 1 Failed", "(+250)", "(+3)", true},
        {175, false, "Boss 16 Failed", "(+250)", "(+3)", true},
        {176, false, "Black Hole Failed", "(+250)", "(+3)", true},
        {0, true, "PVP Battle Complete", "(+0)", "(+0)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        G::isArena = c.arena;
        G::coinDrop = 250;
        G::gemDrop = 3;
        G::totalCoin = 1000;
        G::totalGem = 100;
        SystemLoseController* lose = OpenLose(c.stage, 9);
        EXPECT_EQ(Text(lose->textMeshStage), c.title);
        EXPECT_EQ(Text(lose->textMeshCoin), "0");
        EXPECT_EQ(Text(lose->textMeshGem), "0");
        EXPECT_EQ(Text(lose->textMeshCoinDrop), c.coinDrop);
        EXPECT_EQ(Text(lose->textMeshGemdrop), c.gemDrop);
        EXPECT_EQ(Text(lose->textMeshKill), "9");
        EXPECT_EQ(Shown(lose->btnReplay), c.replay);
        EXPECT_EQ(G::totalCoin, 1000);
        EXPECT_EQ(G::totalGem, 100);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("totalCoin")) << "a loss saves nothing";
        engine::Destroy(lose->gameObject());
        Step();
    }
}

TEST_F(ResultLose, DuringTheTutorialReplayIsHidden) {
    G::Tutorial = 1;
    EXPECT_FALSE(Shown(OpenLose(0)->btnReplay));
}

TEST_F(ResultLose, ItsButtonsPlayTheButtonSoundAndOpenTheirScene) {
    struct Case {
        const char* button;
        const char* scene;
        int stageAfter;
    };
    // The starting G::stage of 99 differs from the dialog's 42, so Replay must copy the dialog's
    // stage while Home must leave 99 alone.
    for (const Case& c : {Case{"BtnReplay", "LoadingGamePlay", 42}, Case{"BtnHome", "LoadingShop", 99}}) {
        SCOPED_TRACE(c.button);
        engine::SceneManager::LoadSceneImmediate("LoadingGamePlay");
        pointMid = engine::GameObject::Create("pointMid");
        G::stage = 99;
        OpenLose(42);
        const size_t played = PlayedEffects().size();
        engine::GameObject::Find(c.button)->GetComponent<engine::Button>()->Click();
        ASSERT_GT(PlayedEffects().size(), played);
        EXPECT_EQ(PlayedEffects()[played], "buttonAll");
        EXPECT_EQ(G::stage, c.stageAfter);
        // Replay opens the scene that is already active, so the name alone would prove nothing;
        // the load count must rise during the Step.
        const int loads = engine::SceneManager::LoadCount();
        Step();
        EXPECT_EQ(engine::SceneManager::LoadCount(), loads + 1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
    }
}

} // namespace
