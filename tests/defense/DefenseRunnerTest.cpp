// The headless runner playing defense: `korvath --headless --defense N --autoplay --report -` ends a run with its
// lose window, and the tier it reached is in the report and in the store afterwards.
#include "platform/store/PrefsStore.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "support/RunKorvath.h"
#include "support/Scenario.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using testing_support::RunKorvath;
using G = GameManager;

// A save at the top of the game: the last level, the last melee weapon and gun at their highest levels.
void StrongSave(const std::string& dir) {
    testing_support::Scenario world({1, {}, dir});
    ASSERT_TRUE(world.Boot());
    G::Tutorial = 5;
    G::levelPlayer = G::kMaxLevelPlayer;
    G::idWp = 11;
    G::levelWeapon[11] = 25;
    G::idGun = 10;
    G::levelGun[10] = 20;
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    world.Quit();
}

nlohmann::json PlayDefense(const std::string& dir, int stage) {
    const auto run = RunKorvath("--headless --data-dir " + dir + " --defense " + std::to_string(stage) +
                                " --autoplay --seed 1 --report -");
    EXPECT_EQ(run.exitCode, 0);
    return nlohmann::json::parse(run.out, nullptr, false);
}

int StoredTier(const std::string& dir) {
    testing_support::Scenario world({1, {}, dir});
    EXPECT_TRUE(world.Boot());
    const int tier = engine::PlayerPrefs::GetInt("key_waveDefense");
    world.Quit();
    return tier;
}

TEST(DefenseRunner, StageZeroOnATutorialDoneSaveIsLostBeforeTheLimit) {
    const testing_support::TempDir temp;
    const std::string dir = temp.path().string();
    testing_support::FreshSaveWithTutorialDone(dir);
    const nlohmann::json report = PlayDefense(dir, 0);
    ASSERT_FALSE(report.is_discarded());
    EXPECT_EQ(report["scene"], "GameDefense");
    EXPECT_EQ(report["result"], "lose");
    EXPECT_LT(report["gameSeconds"].get<double>(), 600.);
    const nlohmann::json& d = report["defense"];
    EXPECT_EQ(d["stage"], 0);
    EXPECT_GE(d["wave"].get<int>(), 0);
    EXPECT_EQ(d["diamondsGained"].get<int>() - d["diamondsSpent"].get<int>(), d["diamonds"].get<int>());
}

TEST(DefenseRunner, AStrongSaveReachesTierTwoAndKeepsIt) {
    const testing_support::TempDir temp;
    const std::string dir = temp.path().string();
    StrongSave(dir);
    const nlohmann::json report = PlayDefense(dir, 2);
    ASSERT_FALSE(report.is_discarded());
    const nlohmann::json& d = report["defense"];
    EXPECT_EQ(d["key_waveDefense"], 2);
    EXPECT_GE(d["castleUpgrades"].get<int>(), 4);
    EXPECT_EQ(d["castleLevel"].get<int>(), 1 + d["castleUpgrades"].get<int>());
    // The diamonds the castle could not use went to the towers: their levels above 1 are the upgrades bought.
    int above = 0;
    for (const nlohmann::json& tower : d["towers"])
        above += tower["level"].get<int>() - 1;
    EXPECT_GE(d["towerUpgrades"].get<int>(), 1);
    EXPECT_EQ(above, d["towerUpgrades"].get<int>());
    EXPECT_EQ(150 + d["diamondsGained"].get<int>() - d["diamondsSpent"].get<int>(), d["diamonds"].get<int>());
    EXPECT_EQ(StoredTier(dir), 2);

    const nlohmann::json later = PlayDefense(dir, 1);
    ASSERT_FALSE(later.is_discarded());
    EXPECT_EQ(later["defense"]["key_waveDefense"], 2);
    EXPECT_EQ(StoredTier(dir), 2);
}

} // namespace
