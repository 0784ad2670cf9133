// The korvath binary as outside tools use it: options, exit codes and the JSON report.
#include "support/RunKorvath.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

namespace {

using testing_support::RunKorvath;

// Thirty frames must count as 0.5 s of game time, which fixes the step at 1/60 s however long the
// run really takes.
TEST(Runner, HeadlessRunWritesItsReport) {
    testing_support::TempDir dir;
    const std::string report = dir.str() + "/report.json";
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --frames 30 --seed 7 --report " + report);
    ASSERT_EQ(r.exitCode, 0);
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in);
    EXPECT_EQ(json["frames"], 30);
    EXPECT_NEAR(json["gameSeconds"].get<double>(), 0.5, 1e-6);
    EXPECT_TRUE(json.contains("wallSeconds"));
    // Wall microseconds of the logic frame, in rank order; nothing of the menus is an enemy.
    const auto& f = json["frameMicros"];
    // Measured times differ from run to run, so only their order is checked: the median may not
    // exceed p99, and neither p99 nor the mean may exceed the maximum.
    EXPECT_GT(f["mean"].get<double>(), 0.);
    EXPECT_GT(f["p50"].get<double>(), 0.);
    EXPECT_LE(f["p50"].get<double>(), f["p99"].get<double>());
    EXPECT_LE(f["p99"].get<double>(), f["max"].get<double>());
    EXPECT_LE(f["mean"].get<double>(), f["max"].get<double>());
    EXPECT_EQ(json["liveEnemiesMax"], 0);
}

TEST(Runner, SecondsCountGameTimeAndReportGoesToStdout) {
    testing_support::TempDir dir;
    const auto r = RunKorvath("--headless --data-dir " + dir.str() + " --seconds 2 --report -");
    ASSERT_EQ(r.exitCode, 0);
    const auto json = nlohmann::json::parse(r.out);
    // 2 s of game time at 60 frames a second make 120 frames.
    EXPECT_EQ(json["frames"], 120);
}

// Each run gets its own data folder, so no save from the first can change the second. The erased
// fields are measurements of the real clock, which differ even when the simulation is identical.
TEST(Runner, TheSameSeedAndFramesReplayTheSameRun) {
    auto run = [](const std::string& seed) {
        testing_support::TempDir dir;
        const auto r =
            RunKorvath("--headless --data-dir " + dir.str() + " --frames 400 --seed " + seed + " --report -");
        EXPECT_EQ(r.exitCode, 0);
        auto json = nlohmann::json::parse(r.out);
        json.erase("wallSeconds");
        json.erase("frameMicros");
        json.erase("physicsStepSeconds");
        return json;
    };
    const auto first = run("11");
    EXPECT_EQ(first, run("11"));
    EXPECT_EQ(first["scene"], "Menu") << "400 frames reach the title menu";
}

// Covers an unknown option, a missing value, a negative count, a seed that is no number, two run
// lengths given at once, and a number that parses but is not finite.
TEST(Runner, BadOptionsExitWithCodeTwo) {
    for (const char* args :
         {"--headless --bogus", "--headless --frames", "--headless --frames -3", "--headless --seed banana",
          "--headless --seconds 1 --frames 2", "--headless --seconds nan"}) {
        EXPECT_EQ(RunKorvath(args).exitCode, 2) << args;
    }
}

// An unknown scene is a bad value of the command line.
TEST(Runner, UnknownStartSceneFails) {
    // Folder and frame count are valid here, which leaves the scene name as the one reason for
    // exit code 2.
    testing_support::TempDir dir;
    EXPECT_EQ(RunKorvath("--headless --data-dir " + dir.str() + " --scene NoSuchScene --frames 1").exitCode, 2);
}

} // namespace
