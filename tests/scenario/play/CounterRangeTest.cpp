// A save whose currencies and counters stand at the top of the int range: a won stage pays, counts and saves,
// and every one of them stays at the top instead of wrapping into a negative value.
#include "platform/store/PrefsStore.h"
#include "state/IntArrayText.h"
#include "support/RunKorvath.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <vector>

namespace {

using testing_support::RunKorvath;

// The save is prepared in this process, the stage is played through the command line, and the
// prefs are then read back from the same folder.
TEST(CounterRange, AWonStageAtTheTopOfTheIntRangeSavesNoWrappedValue) {
    testing_support::TempDir dir;
    testing_support::FreshSaveWithTutorialDone(dir.str());
    const char* kInts[] = {"totalGem", "totalCoin", "countEnemy"};
    const char* kArrays[] = {"progressMission", "progressMissionDaily"};
    {
        // The block ends this world before the run below opens the same data folder.
        testing_support::Scenario world({1, {}, dir.str()});
        ASSERT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir.str()));
        for (const char* key : kInts)
            ASSERT_TRUE(engine::PlayerPrefs::SetInt(key, INT_MAX));
        for (const char* key : kArrays) {
            // The number of counters comes from the fresh save itself, so each array keeps its
            // length and only its values change.
            const auto values = IntArrayText::Decode(engine::PlayerPrefs::GetString(key));
            ASSERT_TRUE(values);
            ASSERT_TRUE(
                engine::PlayerPrefs::SetString(key, IntArrayText::Encode(std::vector<int>(values->size(), INT_MAX))));
        }
        engine::PlayerPrefs::Use(nullptr);
    }
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --stage 0 --autoplay --report -");
    ASSERT_EQ(r.exitCode, 0);
    const auto report = nlohmann::json::parse(r.out);
    ASSERT_EQ(report["result"], "win");
    // The balance already stands at INT_MAX and cannot grow, so a won stage reports a gain of 0
    // here.
    EXPECT_EQ(report["coinsGained"], 0);
    EXPECT_EQ(report["gemsGained"], 0);

    testing_support::Scenario world({1, {}, dir.str()});
    ASSERT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir.str()));
    for (const char* key : kInts)
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key), INT_MAX) << key;
    for (const char* key : kArrays) {
        const auto values = IntArrayText::Decode(engine::PlayerPrefs::GetString(key));
        ASSERT_TRUE(values) << key;
        for (int v : *values)
            EXPECT_EQ(v, INT_MAX) << key;
    }
    // These two were not raised beforehand, and the win may change them, so the check is just that
    // neither has turned negative.
    EXPECT_GE(engine::PlayerPrefs::GetInt("Exp"), 0);
    EXPECT_GE(engine::PlayerPrefs::GetInt("ExpSpecial"), 0);
}

} // namespace
