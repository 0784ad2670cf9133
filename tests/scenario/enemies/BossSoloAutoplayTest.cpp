// Every boss-solo stage played to its end by the autoplay bot with a strong hero, as designers run it: a boss is
// beaten or the hero falls, never the 600 s limit. The table the closing note prints comes from these runs.
#include "platform/store/PrefsStore.h"
#include "state/GameManager.h"
#include "state/IntArrayText.h"
#include "support/RunKorvath.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using testing_support::RunKorvath;

// The tutorial done, the hero at the top level, the equipped weapon and gun at their highest levels.
void StrongSave(const std::string& dir) {
    testing_support::FreshSaveWithTutorialDone(dir);
    testing_support::Scenario world({1, {}, dir});
    ASSERT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir));
    auto raise = [](const char* key, int slot, int level) {
        auto levels = IntArrayText::Decode(engine::PlayerPrefs::GetString(key));
        ASSERT_TRUE(levels.has_value()) << key;
        ASSERT_LT(slot, static_cast<int>(levels->size()));
        (*levels)[static_cast<std::size_t>(slot)] = level;
        EXPECT_TRUE(engine::PlayerPrefs::SetString(key, IntArrayText::Encode(*levels)));
    };
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("levelPlayer", GameManager::kMaxLevelPlayer));
    // Weapon 0 goes to 20, the others to 25; guns to 20.
    const int weapon = engine::PlayerPrefs::GetInt("idWp");
    raise("levelWeapon", weapon, weapon == 0 ? 20 : 25);
    raise("levelGun", engine::PlayerPrefs::GetInt("idGun"), 20);
    EXPECT_TRUE(engine::PlayerPrefs::Save());
}

TEST(BossSoloAutoplay, EveryBossSoloStageEndsInAWinOrALossBeforeTheLimit) {
    for (int stage = 160; stage <= 175; ++stage) {
        for (const int seed : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "stage " << stage << " seed " << seed);
            testing_support::TempDir dir;
            StrongSave(dir.str());
            const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage " + std::to_string(stage) +
                                      " --autoplay --seed " + std::to_string(seed) + " --report -");
            ASSERT_EQ(r.exitCode, 0);
            const auto json = nlohmann::json::parse(r.out);
            const std::string result = json["result"];
            EXPECT_TRUE(result == "win" || result == "lose") << result;
            EXPECT_LT(json["gameSeconds"].get<double>(), 600.);
            EXPECT_GE(json["spawned"].get<int>(), 1);
            EXPECT_EQ(json["state"]["levelPlayer"], GameManager::kMaxLevelPlayer);
            if (result == "win") {
                EXPECT_GE(json["killed"].get<int>(), 1);
            }
        }
    }
}

} // namespace
