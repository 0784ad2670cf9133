// The headless runner pressing buttons by name and the bot starting at the menus, as outside tools run them.
#include "support/RunKorvath.h"
#include "support/Scenario.h"
#include "support/TempDir.h"

#include "platform/store/PrefsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

// The tutorial step saved in DIR, -1 when it is missing.
int SavedTutorial(const std::string& dir) {
    testing_support::Scenario world({1, {}, dir});
    EXPECT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir));
    return engine::PlayerPrefs::GetInt("Tutorial", -1);
}

using testing_support::RunKorvath;

TEST(Press, NamedButtonsArePressedInOrderThroughTheMenus) {
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    // The calendar pops up over the map on the first day: it is closed first.
    const auto r =
        RunKorvath("--headless --data-dir " + dir.str() +
                   " --press BtnPlay --press btnClose --press Planet0 --press Stage0 --seconds 12 --report -");
    ASSERT_EQ(r.exitCode, 0);
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["pressed"], (nlohmann::json{"BtnPlay", "btnClose", "Planet0", "Stage0"}));
    EXPECT_EQ(json["scene"], "GamePlay");
    EXPECT_EQ(json["state"]["stage"], 0);
}

TEST(Press, AButtonThatCannotBeTappedEndsTheRunWithCodeThree) {
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    // A locked planet is there but takes no tap; a name nothing carries neither.
    for (const char* name : {"Planet3", "NoSuchButton"}) {
        SCOPED_TRACE(name);
        const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --scene Shop --press " + name +
                                  " --seconds 30 --report -");
        EXPECT_EQ(r.exitCode, 3);
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_TRUE(json["pressed"].empty());
        EXPECT_LT(json["gameSeconds"].get<double>(), 10.5);
    }
}

TEST(Autoplay, FromTheMenusWithTheTutorialDoneTheBotPlaysTheNewestOpenStage) {
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --autoplay --seed 1 --report -");
    ASSERT_EQ(r.exitCode, 0);
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["scene"], "GamePlay");
    // The bot takes the day's reward from the calendar on its way.
    EXPECT_EQ(json["pressed"], (nlohmann::json{"BtnPlay", "btnReceive", "btnClose", "Planet0", "Stage0"}));
    EXPECT_EQ(json["state"]["countDaily"], 1);
    // Stage 1 is won as a stage run of it would be, and the next one opens.
    EXPECT_EQ(json["result"], "win");
    EXPECT_EQ(json["state"]["key_stage"], 1);
}

TEST(Autoplay, FromTheMenusOnAFreshSaveTheBotFollowsTheTutorialHand) {
    testing_support::TempDir dir;
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --autoplay --seed 1 --seconds 40 --report -");
    ASSERT_EQ(r.exitCode, 0);
    const auto json = nlohmann::json::parse(r.out);
    const auto& taps = json["tutorialTaps"];
    // Through the first stage, played with the lent weapon, and back to the map's shop hand.
    const nlohmann::json timeline[] = {
        {{"from", {0, 0}}, {"to", {0, 1}}, {"pressed", "OnclickMap1"}},
        {{"from", {0, 1}}, {"to", {0, 2}}, {"pressed", "OnclickMyself"}},
        {{"from", {0, 2}}, {"to", {0, 3}}, {"pressed", "OnclickAttack"}},
        {{"from", {0, 3}}, {"to", {0, 4}}, {"pressed", "OnclickGun"}},
        {{"from", {0, 4}}, {"to", {0, 4}}, {"pressed", "OnclickGun"}},
        {{"from", {0, 5}}, {"to", {1, 5}}, {"pressed", "OnclickSkill1"}},
        {{"from", {1, 0}}, {"to", {1, 1}}, {"pressed", "OnclickShop"}},
    };
    ASSERT_GE(taps.size(), std::size(timeline));
    for (size_t i = 0; i < std::size(timeline); ++i)
        EXPECT_EQ(taps[i], timeline[i]) << i;
    EXPECT_EQ(json["result"], "win");
    EXPECT_EQ(json["scene"], "Shop");
    EXPECT_EQ(json["state"]["key_stage"], 1);
    EXPECT_EQ(json["state"]["levelWeapon"][2], 0) << "the loan ends back on the map";
    EXPECT_EQ(json["state"]["idWp"], 0);
}

TEST(Autoplay, AFreshSaveIsPlayedThroughTheWholeTutorialIntoTheSecondStage) {
    testing_support::TempDir dir;
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --autoplay --seed 1 --report -");
    ASSERT_EQ(r.exitCode, 0);
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["scene"], "GamePlay");
    const auto& state = json["state"];
    EXPECT_EQ(state["Tutorial"], 5);
    EXPECT_EQ(state["stage"], 1);
    EXPECT_EQ(state["idWp"], 0);
    EXPECT_EQ(state["levelWeapon"][0], 2) << "the shop's first upgrade";
    EXPECT_EQ(state["levelWeapon"][2], 0) << "the loan ended";
    EXPECT_EQ(state["levelGun"][0], 2) << "the gun tab's upgrade";
    const std::vector<std::string> pressed = [&] {
        std::vector<std::string> out;
        for (const auto& tap : json["tutorialTaps"])
            out.push_back(tap["pressed"]);
        return out;
    }();
    const std::vector<std::string> timeline{"OnclickMap1",    "OnclickMyself", "OnclickAttack",        "OnclickGun",
                                            "OnclickGun",     "OnclickSkill1", "OnclickShop",          "checkDialog(0)",
                                            "OnclickUpgrade", "OnclickClose",  "SetWhenBtnShopAll(1)", "checkDialog(0)",
                                            "OnclickUpgrade", "OnclickClose",  "SetWhenBtnShopAll(2)", "OnclickBack",
                                            "OnclickMap1",    "OnclickMyself"};
    EXPECT_EQ(pressed, timeline);
    EXPECT_EQ(SavedTutorial(dir.str()), 5);
}

} // namespace
