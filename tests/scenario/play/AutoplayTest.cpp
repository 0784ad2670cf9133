// The autoplay bot through the command line, as designers run it: whole stages played with the real controls,
// the run's tally in the report and the win's rewards in the saved prefs.
#include "hero/IconSkillController.h"
#include "platform/store/PrefsStore.h"
#include "support/RunKorvath.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace {

using testing_support::FreshSaveWithTutorialDone;
using testing_support::RunKorvath;

// A run that every weapon and gun plays through without a fault: nothing in its log is a warning or an error (an
// action with nothing to carry it out, a skill object missing its template or its skeleton, ...).
void ExpectCleanLog(const std::string& log) {
    std::ifstream in(log);
    ASSERT_TRUE(in) << log;
    std::string line, faults;
    while (std::getline(in, line))
        if (line.find("[warning]") != std::string::npos || line.find("[error]") != std::string::npos)
            faults += line + "\n";
    EXPECT_EQ(faults, "");
}

// The saved value of KEY in DIR, -1 when it is missing.
int SavedInt(const std::string& dir, const std::string& key) {
    testing_support::Scenario world({1, {}, dir});
    EXPECT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir));
    return engine::PlayerPrefs::GetInt(key, -1);
}

TEST(Autoplay, TheFirstStageIsWonAndItsRewardSaved) {
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(seed);
        testing_support::TempDir dir;
        const int coins = FreshSaveWithTutorialDone(dir.str());
        const auto r =
            RunKorvath("--headless --data-dir " + dir.str() + " --stage 0 --autoplay --seed " + seed + " --report -");
        ASSERT_EQ(r.exitCode, 0);
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["result"], "win");
        EXPECT_EQ(json["waves"], 3);
        EXPECT_EQ(json["spawned"], 17);
        EXPECT_EQ(json["killed"], 17);
        // Waves overlap when the bot is slow to clear one, never beyond what the stage sends.
        EXPECT_GE(json["liveEnemiesMax"].get<int>(), 1);
        EXPECT_LE(json["liveEnemiesMax"].get<int>(), 17);
        EXPECT_GT(json["coinsGained"].get<int>(), 0);
        EXPECT_GE(json["gemsGained"].get<int>(), 0);
        EXPECT_LT(json["gameSeconds"].get<double>(), 120.) << "the bot stops once the win is paid";
        // The physics engine's own step is part of the logic frame, which is part of the run.
        EXPECT_GT(json["physicsStepSeconds"].get<double>(), 0.);
        EXPECT_LT(json["physicsStepSeconds"].get<double>(), json["wallSeconds"].get<double>());
        EXPECT_EQ(json["state"]["key_stage"], 1);
        EXPECT_EQ(json["state"]["stage"], 1) << "the next stage is chosen";
        EXPECT_GE(json["state"]["levelPlayer"].get<int>(), 1);
        EXPECT_EQ(SavedInt(dir.str(), "key_stage"), 1);
        EXPECT_EQ(SavedInt(dir.str(), "totalCoin"), coins + json["coinsGained"].get<int>());
    }
}

TEST(Autoplay, AStageOnAFreshSavePlaysTheTutorialsHandsFirst) {
    // A fresh hero wins the first stage; the sixth one is fought to its end, whichever it is.
    for (const auto& [stage, result] : {std::pair{"0", "win"}, std::pair{"5", "lose"}}) {
        SCOPED_TRACE(stage);
        testing_support::TempDir dir;
        const auto r =
            RunKorvath("--headless --data-dir " + dir.str() + " --stage " + stage + " --autoplay --report -");
        ASSERT_EQ(r.exitCode, 0);
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["result"], result);
        EXPECT_GT(json["spawned"].get<int>(), 0);
        EXPECT_EQ(json["state"]["Tutorial"], 1);
        ASSERT_EQ(json["tutorialTaps"].size(), 6u);
        EXPECT_EQ(json["tutorialTaps"][5]["pressed"], "OnclickSkill1");
    }
}

TEST(Autoplay, ARunThatDoesNotEndStopsAtItsLimit) {
    struct Case {
        const char* stage;
        const char* limit;
        double seconds;
        int minSpawned;
    };
    // "Black Hole" kills a fresh hero in about 11 s, so its limit comes before that.
    for (const Case c : {Case{"160", "--seconds 5", 5., 1}, Case{"176", "--seconds 6", 6., 5}}) {
        SCOPED_TRACE(c.stage);
        testing_support::TempDir dir;
        FreshSaveWithTutorialDone(dir.str());
        const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage " + c.stage + " --autoplay " +
                                  c.limit + " --report -");
        ASSERT_EQ(r.exitCode, 0);
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["result"], "timeout");
        EXPECT_NEAR(json["gameSeconds"].get<double>(), c.seconds, 0.02);
        EXPECT_GE(json["spawned"].get<int>(), c.minSpawned);
        EXPECT_GE(json["waves"].get<int>(), 1);
        EXPECT_EQ(json["state"]["stage"], std::stoi(c.stage));
        EXPECT_EQ(json["state"]["key_stage"], 0);
    }
}

TEST(Autoplay, AFreshHeroLosesInBlackHoleAndTheLossIsCountedNotTheStage) {
    testing_support::TempDir dir;
    FreshSaveWithTutorialDone(dir.str());
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage 176 --autoplay --seconds 60 --report -");
    ASSERT_EQ(r.exitCode, 0);
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["result"], "lose");
    EXPECT_LT(json["gameSeconds"].get<double>(), 60.);
    EXPECT_EQ(json["state"]["key_stage"], 0);
    EXPECT_EQ(json["state"]["progressMission"][6], 1) << "one loss counted";
}

TEST(Autoplay, EveryGunHelpsWinTheFirstStage) {
    for (int gun = 0; gun <= 10; ++gun) {
        SCOPED_TRACE("gun " + std::to_string(gun));
        testing_support::TempDir dir;
        testing_support::FreshSaveWithGun(dir.str(), gun);
        const std::string log = dir.str() + "/run.log";
        const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage 0 --autoplay --report -", log);
        ASSERT_EQ(r.exitCode, 0);
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["result"], "win");
        EXPECT_EQ(json["hero"]["idGun"], gun);
        EXPECT_GT(json["gunShots"].get<int>(), 0);
        if (gun == 3) {
            EXPECT_GT(json["state"]["progressMission"][1].get<int>(), 0) << "the sniper kills";
        }
        ExpectCleanLog(log);
    }
}

TEST(Autoplay, EveryWeaponsSkillsHelpWinTheFirstStage) {
    for (int weapon = 0; weapon < IconSkillController::kWeapons; ++weapon) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        testing_support::TempDir dir;
        testing_support::FreshSaveWithWeapon(dir.str(), weapon);
        const std::string log = dir.str() + "/run.log";
        const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage 0 --autoplay --report -", log);
        ASSERT_EQ(r.exitCode, 0);
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["result"], "win");
        EXPECT_EQ(json["hero"]["idWp"], weapon);
        EXPECT_GT(json["skillsUsed"].get<int>(), 0);
        const auto& buttons = json["hero"]["allSkill"];
        ASSERT_EQ(buttons.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            const auto& b = buttons[static_cast<std::size_t>(i)];
            EXPECT_EQ(b["idSkill"], i);
            const float expected =
                IconSkillController::timeCoolDown[static_cast<std::size_t>(weapon)][static_cast<std::size_t>(i)];
            EXPECT_FLOAT_EQ(b["timeCD"].get<float>(), expected) << "button " << i;
        }
        ExpectCleanLog(log);
    }
}

TEST(Autoplay, WithoutAStageTheBotStartsAtTheMenusAndStillRefusesASpawn) {
    testing_support::TempDir dir;
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --autoplay --frames 1 --report -");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(nlohmann::json::parse(r.out)["frames"], 1);
    EXPECT_EQ(RunKorvath("--headless --autoplay --spawn 3 --frames 1").exitCode, 2);
}

} // namespace
