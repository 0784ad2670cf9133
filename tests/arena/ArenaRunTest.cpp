// The built game's headless arena run: a stake the player cannot pay is refused at the entry dialog, nothing is
// taken, and the report says so.
#include "support/RunKorvath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

TEST(ArenaRun, AGemStakeOnAFreshSaveIsRefusedAndTakesNothing) {
    testing_support::TempDir dir;
    const auto run = testing_support::RunKorvath("--headless --data-dir " + dir.str() +
                                                 " --name Player1 --arena --arena-mode gems --seconds 5 --report -");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << run.out;
    ASSERT_TRUE(report.contains("arena")) << run.out;
    EXPECT_EQ(report["arena"]["result"], "refused");
    EXPECT_EQ(report["arena"]["stakePaid"], 0);
    EXPECT_EQ(report["arena"]["stakeReceived"], 0);
}

} // namespace
