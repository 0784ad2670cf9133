// A run on a stage from the command line and in the game: through the loading screen into the play
// scene, with the hero's fields in the report.
#include "content/scenes/GamePlayScene.h"
#include "headless/HeroReport.h"
#include "hero/PlayerController.h"
#include "platform/core/SceneManager.h"
#include "state/GameManager.h"
#include "support/RunKorvath.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using testing_support::RunKorvath;

TEST(HeroStageRun, TheCommandLineStartsAStageAndReportsTheHero) {
    testing_support::TempDir dir;
    // "--report -" sends the report to standard output, and the whole output is parsed as one JSON
    // document, so any other text printed there would break the parse. The new temporary directory
    // is what makes the save a fresh one.
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage 3 --seconds 4 --report -");
    ASSERT_EQ(r.exitCode, 0);
    const auto json = nlohmann::json::parse(r.out);
    EXPECT_EQ(json["scene"], "GamePlay");
    // Stops here if the key is missing, since reading an absent key from a const JSON object is
    // not allowed.
    ASSERT_TRUE(json.contains("hero"));
    const auto& hero = json["hero"];
    // A fresh save: level 1, punch and pistol at level 1, no skin, pet 2 (20 percent damage).
    EXPECT_EQ(hero["HealthMaxPlayer"], 2500.0);
    EXPECT_EQ(hero["currentHealth"], 2500.0);
    EXPECT_EQ(hero["damagePlayer"], 100);
    // Pet 2 raises the weapon totals but not damagePlayer. Without a pet they are 155 and 148: 155
    // * 1.2 = 186, and 148 * 1.2 = 177.6, which is cut to 177.
    EXPECT_EQ(hero["damagePlayerWp"], 186);
    EXPECT_EQ(hero["damagePlayerGun"], 177);
    EXPECT_EQ(hero["speed"], 4.0);
    EXPECT_EQ(hero["maxBulletGun"], 30.0);
    EXPECT_EQ(hero["countBullet"], 30);
    EXPECT_EQ(hero["dodge"], 0);
}

TEST(HeroStageRun, StageNumbersOutsideTheGameAreRefused) {
    for (const char* stage : {"-1", "177", "two"}) {
        SCOPED_TRACE(stage);
        EXPECT_EQ(RunKorvath(std::string("--headless --frames 1 --stage ") + stage).exitCode, 2);
    }
    // Stage 3 is accepted on its own in the test above, so it is the pairing with --scene that is
    // refused here.
    EXPECT_EQ(RunKorvath("--headless --frames 1 --stage 3 --scene Menu").exitCode, 2);
}

TEST(HeroStageRun, StartStageGoesThroughTheLoadingScreenToThePlayScene) {
    testing_support::Scenario world;
    ASSERT_TRUE(world.Boot(content::kStageLoading));
    ASSERT_TRUE(content::StartStage(12));
    // The stage number is in place at once, while the loading screen is still the active scene. It
    // has to survive the scene change, so it is checked again after it.
    EXPECT_EQ(GameManager::stage, 12);
    EXPECT_TRUE(headless::HeroReport().is_null()) << "no hero on the loading screen";
    ASSERT_TRUE(world.StepUntil([] { return engine::SceneManager::ActiveSceneName() == "GamePlay"; }, 600));
    world.Step();
    EXPECT_EQ(GameManager::stage, 12);
    ASSERT_NE(world.WithTag("Player"), nullptr);
    EXPECT_EQ(headless::HeroReport()["currentHealth"], 2500.0);
}

TEST(HeroStageRun, StartStageRefusesAStageOutsideTheGame) {
    testing_support::Scenario world;
    ASSERT_TRUE(world.Boot(content::kStageLoading));
    // A marker value: if StartStage stored the number before checking its range, 177 or -1 would
    // stand here afterwards instead of 5.
    GameManager::stage = 5;
    EXPECT_FALSE(content::StartStage(177));
    EXPECT_FALSE(content::StartStage(-1));
    EXPECT_EQ(GameManager::stage, 5);
}

} // namespace
