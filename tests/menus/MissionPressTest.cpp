// The calendar, the daily reset and the gift as outside tools drive them: the headless runner on one data folder,
// day after day by --date, pressing buttons by name and reading the report.
#include "support/RunKorvath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using testing_support::RunKorvath;

nlohmann::json Menu(const testing_support::TempDir& dir, const std::string& args, int code = 0) {
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --scene Shop " + args + " --report -");
    EXPECT_EQ(r.exitCode, code) << args;
    return nlohmann::json::parse(r.out, nullptr, false);
}

TEST(CalendarPress, OneClaimADayFollowsTheLatestDateTheGameHasSeen) {
    testing_support::TempDir dir;
    const int coins = testing_support::FreshSaveWithTutorialDone(dir.str());
    nlohmann::json day1 = Menu(dir, "--date 2027-03-01 --press btnReceive --frames 300");
    ASSERT_TRUE(day1.is_object());
    EXPECT_EQ(day1["state"]["totalCoin"], coins + 5000);
    EXPECT_EQ(day1["state"]["progressMission"][8], coins + 5000) << "the coin record follows the calendar's coins";
    EXPECT_EQ(day1["state"]["countDaily"], 1);
    EXPECT_EQ(day1["state"]["saveDayReward"], 60);
    EXPECT_EQ(day1["pressed"], (nlohmann::json{"btnReceive"}));

    // No claim button: the press gives up after its 10 s.
    nlohmann::json again = Menu(dir, "--date 2027-03-01 --press btnReceive --frames 700", 3);
    EXPECT_EQ(again["state"]["countDaily"], 1) << "no claim button the same day";
    EXPECT_EQ(again["state"]["totalCoin"], coins + 5000);

    nlohmann::json day2 = Menu(dir, "--date 2027-03-02 --press btnReceive --frames 300");
    EXPECT_EQ(day2["state"]["countDaily"], 2);
    EXPECT_EQ(day2["state"]["levelGun"][3], 1) << "day 2 pays gun 3";

    nlohmann::json back = Menu(dir, "--date 2027-02-27 --press btnReceive --frames 700", 3);
    EXPECT_EQ(back["state"]["countDaily"], 2) << "a date turned back pays nothing";
    EXPECT_EQ(back["state"]["saveDayReward"], 61);
}

TEST(CalendarPress, ANewDayZeroesTheDailyMissions) {
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    // A won stage counts in the daily wins; the next day starts them again.
    nlohmann::json first = Menu(dir, "--date 2027-03-01 --press btnClose --frames 60");
    ASSERT_TRUE(first.is_object());
    const auto r =
        RunKorvath("--headless --data-dir " + dir.str() + " --date 2027-03-01 --stage 0 --autoplay --report -");
    ASSERT_EQ(r.exitCode, 0);
    const auto run = nlohmann::json::parse(r.out);
    ASSERT_EQ(run["result"], "win");
    EXPECT_EQ(run["state"]["progressMissionDaily"][2], 1);
    nlohmann::json sameDay = Menu(dir, "--date 2027-03-01 --frames 60");
    EXPECT_EQ(sameDay["state"]["progressMissionDaily"][2], 1);
    nlohmann::json nextDay = Menu(dir, "--date 2027-03-02 --press btnClose --frames 60");
    EXPECT_EQ(nextDay["state"]["progressMissionDaily"], nlohmann::json(std::vector<int>(6, 0)));
    EXPECT_EQ(nextDay["state"]["saveDay"], 61);
}

TEST(GiftPress, TheCalendarClosedTheGiftPaysOneAdvert) {
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    nlohmann::json run = Menu(dir, "--date 2027-03-01 --press btnClose --press Gift --press btnWatch --frames 300");
    ASSERT_TRUE(run.is_object());
    EXPECT_EQ(run["pressed"], (nlohmann::json{"btnClose", "Gift", "btnWatch"}));
    EXPECT_EQ(run["state"]["progressMission"][7], 1);
    EXPECT_EQ(run["state"]["progressMissionDaily"][4], 1);
}

TEST(MissionPress, TheMissionWindowClaimsByName) {
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    // Level 1 reaches no tier; the window opens, its tabs switch, and a claim that is not due cannot be tapped.
    Menu(dir, "--date 2027-03-01 --press btnClose --press btnMission --press Tab1 --press Tab0 --frames 200");
    nlohmann::json refused =
        Menu(dir, "--date 2027-03-01 --press btnClose --press btnMission --press Receive0 --frames 800", 3);
    EXPECT_EQ(refused["pressed"], (nlohmann::json{"btnClose", "btnMission"}));
    EXPECT_EQ(refused["state"]["receive"][0], 0);
}

} // namespace
