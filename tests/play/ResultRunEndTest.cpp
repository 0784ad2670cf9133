// The end of a run as the driver plays it: the first of Win and Lose decides, the run halts at half speed, the
// dialog opens 2 s of game time later under the centre anchor, the result is counted once, the next stage is
// unlocked, the lifetime kills reach the leaderboard after a win, and the rating prompt comes every fifth result.
#include "support/ResultFixture.h"

#include "platform/core/Time.h"
#include "platform/services/Leaderboard.h"
#include "play/RatingPace.h"
#include "play/RunEnd.h"
#include "play/SystemLoseController.h"
#include "play/SystemWinController.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using G = GameManager;

using Driver = play_testing::RunEndDriver;

// Each test calls Win or Lose on a driver built by SetUp, steps through the slowed wait, and then
// reads the dialog, the mission counters, the stage progress and the leaderboard reports. Tests
// with a table of cases call TearDown and SetUp themselves, so that every case starts from a fresh
// driver. A case's own values must therefore be written after SetUp, which puts the stage and
// key_stage back to 4.
class ResultRunEnd : public play_testing::ResultFixture {
  protected:
    // The base SetUp runs first because the driver is then given its pointMid. The driver's
    // crrStage and G::stage start equal, as they are separate values: the dialog receives the
    // first, while a win moves the second on.
    void SetUp() override {
        ResultFixture::SetUp();
        joystick = engine::GameObject::Create("SystemJoytick");
        driver = engine::GameObject::Create("UIGamePlay")->AddComponent<Driver>();
        driver->pointMid = &pointMid->transform();
        driver->systemJoytick = joystick;
        G::stage = driver->crrStage = 4;
        G::key_stage = 4;
    }

    // Real seconds at the run's end speed that hold 2 s of game time, and a frame more.
    void WaitForTheDialog() { Step(static_cast<int>(2.f / RunEnd::kSlowTimeScale / kStep) + 2); }

    // Counting the dialogs, rather than looking for one, also catches a second dialog opened by a
    // repeated call.
    static size_t Count(bool win) {
        return win ? engine::FindObjectsOfType<SystemWinController>().size()
                   : engine::FindObjectsOfType<SystemLoseController>().size();
    }

    // Both pointers are replaced by each SetUp, so a copy kept from an earlier case must not be
    // used.
    engine::GameObject* joystick = nullptr;
    Driver* driver = nullptr;
};

TEST_F(ResultRunEnd, TheFirstOfWinAndLoseDecidesAndEveryLaterCallChangesNothing) {
    struct Case {
        const char* calls; // W win, L lose, in order
        bool won;
    };
    for (const Case& c : {Case{"W", true}, Case{"WW", true}, Case{"WL", true}, Case{"WLW", true}, Case{"L", false},
                          Case{"LL", false}, Case{"LW", false}, Case{"LWL", false}}) {
        SCOPED_TRACE(c.calls);
        TearDown();
        SetUp();
        const size_t reports = engine::Leaderboard::Reported().size();
        int accepted = 0;
        for (const char* call = c.calls; *call; ++call) {
            // The result of each call is added as 0 or 1, so "WLW" must give 1 + 0 + 0: the first
            // call is accepted and the later ones are refused.
            accepted += *call == 'W' ? driver->Win() : driver->Lose();
            Step(30);
        }
        WaitForTheDialog();
        EXPECT_EQ(accepted, 1);
        EXPECT_EQ(driver->checkWin, c.won);
        EXPECT_EQ(driver->checkLose, !c.won);
        EXPECT_EQ(Count(true), c.won ? 1u : 0u);
        EXPECT_EQ(Count(false), c.won ? 0u : 1u);
        EXPECT_EQ(G::progressMission[5], c.won ? 1 : 0);
        EXPECT_EQ(G::progressMissionDaily[2], c.won ? 1 : 0);
        EXPECT_EQ(G::progressMission[6], c.won ? 0 : 1);
        EXPECT_EQ(G::stage, c.won ? 5 : 4);
        EXPECT_EQ(engine::Leaderboard::Reported().size(), reports + (c.won ? 1 : 0));
        EXPECT_EQ(G::countAds, 1) << "one result paces the rating prompt once";
    }
}

TEST_F(ResultRunEnd, TheRunHaltsAtHalfSpeedAndTheDialogOpensTwoGameSecondsLater) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "lose");
        TearDown();
        SetUp();
        win ? driver->Win() : driver->Lose();
        EXPECT_TRUE(G::isStop);
        EXPECT_EQ(engine::Time::timeScale, 0.5f);
        // At half speed 3.9 s of real time is 1.95 s of game time, just short of the 2 s wait. The
        // eight further steps below carry it over the limit.
        Step(static_cast<int>(3.9f / kStep));
        EXPECT_EQ(Count(win), 0u) << "3.9 s of real time is not yet 2 s of game time";
        EXPECT_TRUE(joystick->activeSelf());
        Step(8);
        ASSERT_EQ(Count(win), 1u);
        // The cast gives the conditional a common type, since the two controllers are different
        // classes.
        engine::Component* dialog =
            win ? static_cast<engine::Component*>(engine::FindObjectOfType<SystemWinController>())
                : engine::FindObjectOfType<SystemLoseController>();
        EXPECT_EQ(dialog->transform()->parent(), &pointMid->transform());
        EXPECT_EQ(dialog->transform()->localPosition(), engine::Vector3{});
        EXPECT_FALSE(joystick->activeSelf());
        // The first effect of the whole run is checked, so nothing else may sound before the win
        // or lose effect.
        const std::vector<std::string> played = PlayedEffects();
        ASSERT_FALSE(played.empty());
        EXPECT_EQ(played.front(), win ? "Win" : "Lose");
        Step(120);
        EXPECT_EQ(engine::Time::timeScale, 0.5f) << "time stays slow while the dialog is shown";
    }
}

TEST_F(ResultRunEnd, AWinUnlocksTheNextCampaignStageAndCountsTheWin) {
    struct Case {
        int stage;
        int keyBefore;
        int stageAfter;
        int keyAfter;
    };
    // Stages 0 to 159 move on by one, and key_stage rises only when the new stage is beyond it:
    // from stage 5 with key 10 the stage becomes 6 and the key stays 10. Winning 159 gives 160,
    // the first boss. From 160 up neither value moves, even when the key is as low as 3.
    for (const Case& c : {Case{0, 0, 1, 1}, Case{5, 10, 6, 10}, Case{158, 158, 159, 159}, Case{159, 159, 160, 160},
                          Case{165, 160, 165, 160}, Case{160, 3, 160, 3}, Case{175, 160, 175, 160}}) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        TearDown();
        SetUp();
        G::stage = driver->crrStage = c.stage;
        G::key_stage = c.keyBefore;
        driver->countKill = 23;
        driver->Win();
        WaitForTheDialog();
        EXPECT_EQ(G::stage, c.stageAfter);
        EXPECT_EQ(G::key_stage, c.keyAfter);
        EXPECT_EQ(G::progressMission[5], 1);
        EXPECT_EQ(G::progressMissionDaily[2], 1);
        auto* win = engine::FindObjectOfType<SystemWinController>();
        ASSERT_NE(win, nullptr);
        // The dialog keeps the stage that was played, although G::stage may already have moved on;
        // its reward and title depend on that.
        EXPECT_EQ(win->crrStage, c.stage);
        EXPECT_EQ(Text(win->textMeshKill), "23");
    }
}

TEST_F(ResultRunEnd, TheDialogShowsTheKillsCountedUntilItOpens) {
    driver->countKill = 10;
    driver->Win();
    // These steps end well inside the wait, so the count changes while the dialog is still pending
    // and must be read at its opening, giving 12 and not 10.
    Step(60);
    driver->countKill = 12;
    WaitForTheDialog();
    EXPECT_EQ(engine::FindObjectOfType<SystemWinController>()->countKillE, 12);
}

TEST_F(ResultRunEnd, TheLifetimeKillsReachTheLeaderboardAfterAWinOutsideTheArenaOnly) {
    struct Case {
        bool arena;
        bool win;
        bool reported;
    };
    for (const Case& c : {Case{false, true, true}, Case{true, true, false}, Case{false, false, false}}) {
        TearDown();
        SetUp();
        G::isArena = c.arena;
        G::countEnemy = 4321;
        c.win ? driver->Win() : driver->Lose();
        // There is no wait before this check: the score is reported within the call to Win, not
        // when the dialog opens. The exact sizes also rely on SetUp starting each case with an
        // empty report list.
        const auto& reported = engine::Leaderboard::Reported();
        ASSERT_EQ(reported.size(), c.reported ? 1u : 0u);
        if (!c.reported) continue;
        EXPECT_EQ(reported.front().board, RunEnd::kKillBoard);
        EXPECT_EQ(reported.front().value, 4321);
        EXPECT_TRUE(engine::Log::CapturedContains("Reported score successfully"));
    }
}

TEST_F(ResultRunEnd, AnArenaWinHandsTheDialogThePotShareAndCountsNothing) {
    G::isArena = true;
    driver->coinPVP = 800;
    driver->gemPVP = 20;
    // The two kill counters differ so that the test can tell which one reaches the dialog: the
    // arena's 7, not 3.
    driver->countKill = 3;
    driver->countKillArena = 7;
    driver->Win();
    WaitForTheDialog();
    auto* win = engine::FindObjectOfType<SystemWinController>();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->coinPVP, 800);
    EXPECT_EQ(win->gemPVP, 20);
    EXPECT_EQ(win->countKillE, 7);
    EXPECT_EQ(G::progressMission[5], 0);
    EXPECT_EQ(G::progressMissionDaily[2], 0);
    EXPECT_EQ(G::stage, 4);
}

TEST_F(ResultRunEnd, EveryLossCountsInEveryModeAndTheArenaShowsItsOwnKills) {
    struct Case {
        const char* mode;
        int stage;
        bool arena;
        bool defense;
        int kills;
    };
    // With countKill at 5 and countKillArena at 8, the last column shows which counter each mode
    // passes on. Defense opens no lose dialog here, so its 0 is not compared, but its loss still
    // counts in progressMission[6].
    for (const Case& c : {Case{"campaign", 12, false, false, 5}, Case{"Black Hole", 176, false, false, 5},
                          Case{"arena", 0, true, false, 8}, Case{"defense", 0, false, true, 0}}) {
        SCOPED_TRACE(c.mode);
        TearDown();
        SetUp();
        G::isArena = c.arena;
        G::isDefense = c.defense;
        G::stage = driver->crrStage = c.stage;
        driver->countKill = 5;
        driver->countKillArena = 8;
        driver->Lose();
        WaitForTheDialog();
        EXPECT_EQ(G::progressMission[6], 1);
        EXPECT_EQ(G::progressMission[5], 0);
        EXPECT_EQ(G::stage, c.stage);
        auto* lose = engine::FindObjectOfType<SystemLoseController>();
        EXPECT_EQ(lose != nullptr, !c.defense) << "defense has a lose window of its own";
        if (lose) {
            EXPECT_EQ(lose->crrStage, c.stage);
            EXPECT_EQ(lose->countKillE, c.kills);
        }
    }
}

TEST_F(ResultRunEnd, LeavingTheSceneBeforeTheDialogOpensCountsNothing) {
    driver->Win();
    Step(60);
    // The driver goes while its wait is still running. Since the mission counter and the stage
    // stay as they were, both belong to the end of the wait and not to the call to Win.
    engine::Destroy(driver->gameObject());
    WaitForTheDialog();
    EXPECT_EQ(Count(true), 0u);
    EXPECT_EQ(G::progressMission[5], 0);
    EXPECT_EQ(G::stage, 4);
}

TEST_F(ResultRunEnd, TheSixthResultSinceTheAppStartedAsksForARating) {
    // Five results are already counted, so this loss is the sixth, the first one that may prompt.
    G::countAds = 5;
    G::key_stage = 2;
    driver->Lose();
    WaitForTheDialog();
    EXPECT_EQ(dialogs->ratingRequests(), 1);
    EXPECT_EQ(G::countAds, 6);
}

TEST_F(ResultRunEnd, TheRatingPromptComesEveryFifthResultOnceStageTwoIsOpenUntilThePlayerRates) {
    struct Case {
        const char* name;
        int keyStage;
        int rate;
        bool rateAtFirstPrompt;
        std::vector<int> promptedAfter; // results (1-based) after which the prompt came
    };
    // The count starts at 0 and the first prompt comes at 6, then every five results: 11 and 16.
    // Rating at the first prompt stops the later two, which leaves only 6.
    const Case cases[] = {
        {"stage 2 open", 2, 0, false, {6, 11, 16}},
        {"stage 2 not open yet", 1, 0, false, {}},
        {"already rated", 5, 1, false, {}},
        {"rates at the first prompt", 2, 0, true, {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        G::key_stage = c.keyStage;
        G::rate = c.rate;
        if (c.rateAtFirstPrompt) dialogs->ScriptRatingAnswer(engine::RatingAnswer::Rate);
        std::vector<int> prompted;
        for (int result = 1; result <= 16; ++result) {
            const int before = dialogs->ratingRequests();
            // The pacing is called directly, without a driver or dialog, so 16 results take no
            // game time.
            PaceRatingPrompt();
            if (dialogs->ratingRequests() > before) prompted.push_back(result);
        }
        EXPECT_EQ(prompted, c.promptedAfter);
        // The count goes up for every result, including those where a closed stage 2 or an earlier
        // rating holds the prompt back.
        EXPECT_EQ(G::countAds, 16);
    }
}

} // namespace
