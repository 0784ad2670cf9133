// The zodiac powers and the skins through the command line: the autoplay bot spends a full gauge on each sign and
// wins the first stage, and a short run reports the hero's skin stats.
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "support/RunKorvath.h"
#include "support/Scenario.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>

namespace {

using G = GameManager;
using testing_support::RunKorvath;

// A save in DIR with the tutorial done and what EDIT sets.
void SaveWith(const std::string& dir, const std::function<void()>& edit) {
    // Boots the game inside the test process on the same directory that the later run is given, so
    // the save file is the only thing that carries the settings over.
    testing_support::Scenario world({1, {}, dir});
    // A failed assertion here leaves only this helper; the calling test is marked as failed but
    // goes on.
    ASSERT_TRUE(world.Boot());
    G::Tutorial = 5;
    // Runs after the boot and after the tutorial is set, so what the caller writes is the last
    // word before saving.
    edit();
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    world.Quit();
}

TEST(ZodiacRun, TheBotSpendsAFullGaugeOnEachSignAndWinsTheFirstStage) {
    for (int sign = 0; sign < 4; ++sign) {
        SCOPED_TRACE("sign " + std::to_string(sign));
        testing_support::TempDir dir;
        SaveWith(dir.str(), [sign] {
            G::idZodiac = sign;
            G::levelZodiac[static_cast<std::size_t>(sign)] = 1;
            G::ExpSpecial = 50;
        });
        const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage 0 --autoplay --report -");
        ASSERT_EQ(r.exitCode, 0);
        // The report goes to standard output, so the captured text is parsed as it stands.
        const auto json = nlohmann::json::parse(r.out);
        EXPECT_EQ(json["result"], "win");
        EXPECT_GE(json["specialsUsed"].get<int>(), 1);
        // Only a drop below 50 is asked for, not 0, because kills made after the power ends fill
        // the gauge again.
        EXPECT_LT(json["state"]["ExpSpecial"].get<int>(), 50);
        EXPECT_EQ(json["state"]["idZodiac"], sign);
    }
}

TEST(ZodiacRun, AShortRunReportsTheSkinsStats) {
    struct Case {
        int skin, level;
        float health;
        int damageSkin;
        float healthSkin;
        int dodge;
        float percentatkSpeed, percentHp;
        int percentDmg;
    };
    for (const Case c :
         {Case{0, 1, 5100.f, 50, 2600.f, 0, 1.f, 0.f, 0}, Case{5, 10, 122500.f, 8000, 120000.f, 16, 0.f, 0.f, 20}}) {
        SCOPED_TRACE("skin " + std::to_string(c.skin));
        testing_support::TempDir dir;
        SaveWith(dir.str(), [c] {
            G::idSkin = c.skin;
            G::levelSkin[static_cast<std::size_t>(c.skin)] = c.level;
            // Takes the pet out of the run, so the numbers checked are those of the skin and the
            // hero alone.
            G::idPet = -1;
        });
        const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage 0 --seconds 4 --report -");
        ASSERT_EQ(r.exitCode, 0);
        const auto hero = nlohmann::json::parse(r.out)["hero"];
        // Health is 2500 on top of the skin's share: 2600 gives 5100 and 120000 gives 122500.
        // Damage works the same way with 100, so 50 gives 150 and 8000 gives 8100.
        EXPECT_FLOAT_EQ(hero["currentHealth"].get<float>(), c.health);
        EXPECT_EQ(hero["damagePlayer"], c.damageSkin + 100);
        EXPECT_EQ(hero["damageSkin"], c.damageSkin);
        EXPECT_FLOAT_EQ(hero["healthSkin"].get<float>(), c.healthSkin);
        EXPECT_EQ(hero["dodge"], c.dodge);
        EXPECT_FLOAT_EQ(hero["percentatkSpeed"].get<float>(), c.percentatkSpeed);
        EXPECT_FLOAT_EQ(hero["percentHp"].get<float>(), c.percentHp);
        EXPECT_EQ(hero["percentDmg"], c.percentDmg);
        // This run has no bot and no press, so no power may be reported as running.
        EXPECT_EQ(hero["isPower"], false);
        EXPECT_EQ(hero["isShield"], false);
        EXPECT_FLOAT_EQ(hero["healthShield"].get<float>(), 0.f);
    }
}

} // namespace
