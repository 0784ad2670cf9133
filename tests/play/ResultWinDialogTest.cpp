// The win dialog: the reward of every kind of stage on a first clear and on a replay, the first-clear mark, what it
// shows and hides, the save, the doubling advert (watched, skipped, late, twice), the arena's share of the pot and
// the scenes its buttons open.
#include "support/ResultFixture.h"

#include "platform/core/SceneManager.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "play/SystemWinController.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using G = GameManager;

// Most tests open the win dialog through OpenWin, which sets the stage and kills and then steps so
// that the dialog starts and pays. They compare the GameManager totals with the 1000 coins and 100
// gems set beforehand, and with what was saved. bonusStage links one opening to the next: the
// first clear of a stage marks it, and later openings pay the replay reward. The advert and alert
// fakes of the fixture stand in for the player's choices when the reward is doubled.
class ResultWin : public play_testing::ResultFixture {
  protected:
    void SetUp() override {
        ResultFixture::SetUp();
        G::totalCoin = 1000;
        G::totalGem = 100;
    }

    // The fields must be set before the Step, because the reward is worked out from crrStage when
    // the dialog starts.
    SystemWinController* OpenWin(int stage, int kills = 0) {
        auto* win = Open<SystemWinController>(content::kWinDialogTemplate);
        win->crrStage = stage;
        win->countKillE = kills;
        Step();
        return win;
    }

    // The default of -1 keeps a key that was never saved apart from a saved 0.
    static int Saved(const char* key) { return engine::PlayerPrefs::GetInt(key, -1); }
};

struct RewardCase {
    int stage;
    int clearsBefore;
    int coins;
    int gems;
    const char* title;
    bool next;
};

TEST_F(ResultWin, PaysTheStageRewardDoubleCoinsOnTheFirstClearAndMarksIt) {
    // Where both are listed, a replay pays a quarter of the first clear's coins: 2000 and 500 for
    // stage 0, 100000 and 25000 for stage 165. Gems follow no such fixed ratio: 15 and 4, but 495
    // and 37. Next is offered up to stage 158; 159 is the last campaign stage and the bosses have
    // no next one.
    const RewardCase cases[] = {
        {0, 0, 2000, 15, "Stage 1 Complete", true},         {0, 1, 500, 4, "Stage 1 Complete", true},
        {9, 0, 5000, 45, "Stage 10 Complete", true},        {9, 2, 1250, 7, "Stage 10 Complete", true},
        {15, 0, 6000, 25, "Stage 16 Complete", true},       {15, 1, 1500, 5, "Stage 16 Complete", true},
        {158, 0, 500000, 165, "Stage 159 Complete", true},  {159, 0, 1000000, 495, "Stage 160 Complete", false},
        {159, 1, 250000, 37, "Stage 160 Complete", false},  {160, 0, 12000, 40, "Boss 1 Complete", false},
        {165, 0, 100000, 240, "Boss 6 Complete", false},    {165, 4, 25000, 24, "Boss 6 Complete", false},
        {175, 0, 1800000, 2500, "Boss 16 Complete", false},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage) + " after " + std::to_string(c.clearsBefore) + " clears");
        G::totalCoin = 1000;
        G::totalGem = 100;
        // Clearing all the marks keeps one case from turning a later first clear into a replay.
        // The stage is the index, so the list must reach at least 175.
        G::bonusStage.assign(G::kBonusStageCount, 0);
        G::bonusStage[static_cast<std::size_t>(c.stage)] = c.clearsBefore;
        SystemWinController* win = OpenWin(c.stage, 17);
        EXPECT_EQ(win->_bnsCoin, c.coins);
        EXPECT_EQ(win->_bnsGem, c.gems);
        EXPECT_EQ(G::totalCoin, 1000 + c.coins);
        EXPECT_EQ(G::totalGem, 100 + c.gems);
        // The mark is a flag and not a counter: 0 becomes 1, while an earlier 4 stays 4.
        EXPECT_EQ(G::bonusStage[static_cast<std::size_t>(c.stage)], c.clearsBefore == 0 ? 1 : c.clearsBefore);
        EXPECT_EQ(Text(win->textMeshStage), c.title);
        EXPECT_EQ(Text(win->textMeshCoin), std::to_string(c.coins));
        EXPECT_EQ(Text(win->textMeshGem), std::to_string(c.gems));
        EXPECT_EQ(Text(win->textMeshKill), "17");
        EXPECT_EQ(Shown(win->btnNext), c.next);
        EXPECT_TRUE(Shown(win->btnReplay));
        EXPECT_EQ(Saved("totalCoin"), G::totalCoin) << "the reward is saved when the dialog starts";
        EXPECT_EQ(Saved("totalGem"), G::totalGem);
        engine::Destroy(win->gameObject());
        Step();
    }
}

TEST_F(ResultWin, ASecondWinOfTheSameStageIsAReplay) {
    EXPECT_EQ(OpenWin(3)->_bnsCoin, 2600);
    // The mark left by the first opening turns this one into a replay, so it pays 2600 / 4 = 650.
    EXPECT_EQ(OpenWin(3)->_bnsCoin, 650);
    EXPECT_EQ(G::bonusStage[3], 1);
}

TEST_F(ResultWin, TheDropTextsShowTheRunsLootWithoutPayingItAgain) {
    G::coinDrop = 123;
    G::gemDrop = 4;
    SystemWinController* win = OpenWin(0);
    EXPECT_EQ(Text(win->textMeshCoinDrop), "(+123)");
    EXPECT_EQ(Text(win->textMeshGemDrop), "(+4)");
    // The total is 3000 and not 3123, since the drops are shown but not added.
    EXPECT_EQ(G::totalCoin, 1000 + 2000);
    EXPECT_EQ(G::totalGem, 100 + 15);
}

TEST_F(ResultWin, DuringTheTutorialOnlyHomeIsOffered) {
    // Stage 0 normally offers both Replay and Next, so it is the tutorial that hides them here.
    G::Tutorial = 1;
    SystemWinController* win = OpenWin(0);
    EXPECT_FALSE(Shown(win->btnReplay));
    EXPECT_FALSE(Shown(win->btnNext));
    EXPECT_TRUE(engine::GameObject::Find("BtnHome")->activeInHierarchy());
}

TEST_F(ResultWin, TheDoublingButtonShowsExactlyWhenAnAdvertIsReady) {
    ads->SetReady(true);
    EXPECT_TRUE(Shown(OpenWin(0)->_btnX2));
    ads->SetReady(false);
    EXPECT_FALSE(Shown(OpenWin(0)->_btnX2));
}

TEST_F(ResultWin, AStageThatCannotBeWonPaysNothing) {
    // The values lie just below the first stage, just past the last boss (175) and far beyond. The
    // totals are not reset between them, so a payment by one would also fail the next.
    for (const int stage : {-1, 176, 500}) {
        SystemWinController* win = OpenWin(stage);
        EXPECT_EQ(G::totalCoin, 1000) << stage;
        EXPECT_EQ(G::totalGem, 100) << stage;
        EXPECT_FALSE(Shown(win->_btnX2)) << stage;
        EXPECT_FALSE(Shown(win->btnNext)) << stage;
    }
    EXPECT_TRUE(engine::Log::CapturedContains("cannot be won"));
}

enum class Ad { Press, Watch, CloseEarly, CloseDialog, NotReady };

// The acts run in order on one dialog, and doubled tells whether the reward must have been paid a
// second time by the end.
struct DoublingCase {
    const char* name;
    std::vector<Ad> acts;
    bool doubled;
};

TEST_F(ResultWin, TheDoublingAdvertPaysOnceOnlyWhenWatchedWhileItsDialogLives) {
    // A reward may be doubled once per dialog, so two presses with two watched adverts still give
    // one extra payment, whether the presses come together or one after the other.
    const DoublingCase cases[] = {
        {"watched", {Ad::Press, Ad::Watch}, true},
        {"closed early", {Ad::Press, Ad::CloseEarly}, false},
        {"not ready at the press", {Ad::NotReady, Ad::Press}, false},
        {"dialog gone before the result", {Ad::Press, Ad::CloseDialog, Ad::Watch}, false},
        {"pressed twice, both watched", {Ad::Press, Ad::Press, Ad::Watch, Ad::Watch}, true},
        {"watched, pressed again and watched", {Ad::Press, Ad::Watch, Ad::Press, Ad::Watch}, true},
    };
    for (const DoublingCase& c : cases) {
        SCOPED_TRACE(c.name);
        ads->SetReady(true);
        G::bonusStage.assign(G::kBonusStageCount, 0);
        G::totalCoin = 1000;
        G::totalGem = 100;
        G::progressMission[7] = 3;
        G::progressMissionDaily[4] = 1;
        // Alerts pile up over the cases, so each case compares with its own starting count.
        const size_t alerts = dialogs->alerts().size();
        SystemWinController* win = OpenWin(0);
        // The weak reference turns empty when the dialog is destroyed, whereas the plain pointer
        // would dangle; everything after a possible CloseDialog goes through this one.
        const engine::WeakRef<SystemWinController> dialog = win;
        for (const Ad act : c.acts) {
            switch (act) {
            case Ad::Press:
                if (dialog) dialog->OnclickX2();
                break;
            case Ad::Watch:
                ads->Watch();
                break;
            case Ad::CloseEarly:
                ads->CloseEarly();
                break;
            case Ad::CloseDialog:
                engine::Destroy(win->gameObject());
                break;
            case Ad::NotReady:
                // The advert is withdrawn after the dialog has opened with its button showing, so
                // the press itself has to cope with there being none.
                ads->SetReady(false);
                break;
            }
            // Stepping after each act lets a destroyed dialog or an advert's result take effect
            // before the next act.
            Step(2);
        }
        // Doubling adds the stage 0 first-clear reward once more: 1000 + 2000 + 2000 = 5000 coins
        // and 100 + 15 + 15 = 130 gems.
        const int extraCoins = c.doubled ? 2000 : 0;
        const int extraGems = c.doubled ? 15 : 0;
        EXPECT_EQ(G::totalCoin, 1000 + 2000 + extraCoins);
        EXPECT_EQ(G::totalGem, 100 + 15 + extraGems);
        EXPECT_EQ(G::progressMission[7], c.doubled ? 4 : 3);
        EXPECT_EQ(G::progressMissionDaily[4], c.doubled ? 2 : 1);
        EXPECT_EQ(Saved("totalCoin"), G::totalCoin) << "the doubled reward is saved at once";
        EXPECT_EQ(dialogs->alerts().size(), alerts + (c.doubled ? 1 : 0));
        if (dialog) {
            EXPECT_EQ(Text(dialog->textMeshCoin), c.doubled ? "4000" : "2000");
            EXPECT_EQ(Text(dialog->textMeshGem), c.doubled ? "30" : "15");
            EXPECT_EQ(Shown(dialog->_btnX2), !c.doubled) << "shown from the start while not doubled";
            engine::Destroy(dialog->gameObject());
        }
        Step();
    }
}

TEST_F(ResultWin, TheDoublingAlertIsInVietnameseOnAVietnameseDevice) {
    struct Case {
        const char* locale;
        const char* title;
        const char* message;
    };
    // The old value is copied into a string, because setenv can invalidate the text that getenv
    // returned. An empty optional records that the variable was not set, so that it can be unset
    // again below.
    const std::optional<std::string> before =
        std::getenv("LC_ALL") ? std::optional<std::string>(std::getenv("LC_ALL")) : std::nullopt;
    for (const Case& c : {Case{"vi_VN.UTF-8", "Chúc mừng", "Chúc mừng bạn đã nhận quà thành công!"},
                          Case{"en_GB.UTF-8", "Congratulations", "The Gift has been received successfully!"}}) {
        setenv("LC_ALL", c.locale, 1);
        SystemWinController* win = OpenWin(0);
        win->OnclickX2();
        ads->Watch();
        Step(2);
        ASSERT_FALSE(dialogs->alerts().empty()) << c.locale;
        EXPECT_EQ(dialogs->alerts().back().title, c.title);
        EXPECT_EQ(dialogs->alerts().back().message, c.message);
    }
    if (before)
        setenv("LC_ALL", before->c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(ResultWin, TheArenaShowsTheShareThatTheMatchHasPaidAlready) {
    struct Case {
        int coinPVP;
        int gemPVP;
    };
    G::isArena = true;
    for (const Case& c : {Case{300, 0}, Case{0, 999}, Case{0, 1000}, Case{50, 5000}}) {
        SCOPED_TRACE(std::to_string(c.coinPVP) + " coins, " + std::to_string(c.gemPVP) + " gems");
        G::totalCoin = 1000;
        G::totalGem = 100;
        // The dialog is opened by hand because coinPVP and gemPVP must be set before the Step,
        // which OpenWin would already have run.
        auto* win = Open<SystemWinController>(content::kWinDialogTemplate);
        win->coinPVP = c.coinPVP;
        win->gemPVP = c.gemPVP;
        win->countKillE = 6;
        Step();
        EXPECT_EQ(G::totalCoin, 1000);
        EXPECT_EQ(G::totalGem, 100);
        EXPECT_EQ(Text(win->textMeshStage), "PVP Battle Complete");
        EXPECT_EQ(Text(win->textMeshCoin), std::to_string(c.coinPVP));
        EXPECT_EQ(Text(win->textMeshGem), std::to_string(c.gemPVP));
        EXPECT_EQ(Text(win->textMeshCoinDrop), "(+0)");
        EXPECT_EQ(Text(win->textMeshGemDrop), "(+0)");
        EXPECT_EQ(Text(win->textMeshKill), "6");
        EXPECT_FALSE(Shown(win->btnNext));
        EXPECT_FALSE(Shown(win->btnReplay));
        EXPECT_FALSE(Shown(win->_btnX2));
        EXPECT_EQ(Saved("totalCoin"), G::totalCoin);
        engine::Destroy(win->gameObject());
        Step();
    }
}

TEST_F(ResultWin, ItsButtonsPlayTheButtonSoundAndOpenTheirScene) {
    struct Case {
        const char* button;
        int stage;
        const char* scene;
        int stageAfter;
    };
    // Next goes to the dialog's stage plus one (12 to 13), Replay takes the dialog's stage, and
    // Home leaves G::stage at 99. The boss row shows that Replay works beyond the campaign too.
    for (const Case& c : {Case{"BtnReplay", 12, "LoadingGamePlay", 12}, Case{"BtnNext", 12, "LoadingGamePlay", 13},
                          Case{"BtnHome", 12, "LoadingShop", 99}, Case{"BtnReplay", 165, "LoadingGamePlay", 165}}) {
        SCOPED_TRACE(c.button);
        engine::SceneManager::LoadSceneImmediate("LoadingShop");
        pointMid = engine::GameObject::Create("pointMid");
        G::stage = 99;
        OpenWin(c.stage);
        // Taken after the dialog has opened, this count is the index of the first sound the click
        // adds.
        const size_t played = PlayedEffects().size();
        engine::GameObject::Find(c.button)->GetComponent<engine::Button>()->Click();
        ASSERT_GT(PlayedEffects().size(), played);
        EXPECT_EQ(PlayedEffects()[played], "buttonAll");
        EXPECT_EQ(G::stage, c.stageAfter);
        const int loads = engine::SceneManager::LoadCount();
        Step();
        EXPECT_EQ(engine::SceneManager::LoadCount(), loads + 1);
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), c.scene);
    }
}

TEST_F(ResultWin, NextAfterTheLastCampaignStageGoesNowhere) {
    // 160 is what a win on stage 159 leaves in G::stage. The handler is called directly because
    // the Next button is hidden for this stage.
    G::stage = 160;
    SystemWinController* win = OpenWin(159);
    const int loads = engine::SceneManager::LoadCount();
    win->OnclickNext();
    Step();
    EXPECT_EQ(engine::SceneManager::LoadCount(), loads);
    EXPECT_EQ(G::stage, 160);
}

} // namespace
