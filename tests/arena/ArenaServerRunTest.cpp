// Four headless korvath processes started together against the real room server on a loopback port, from fresh
// saves: one room, two a side, both pots full, equal boxes; a master that stops hands the match on without a box
// pair falling twice; a gem stake a fresh save cannot pay never reaches the server.
#include "support/RoomServerProcess.h"
#include "support/RunKorvath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <future>
#include <string>
#include <thread>

using testing_support::RoomServerProcess;
using testing_support::RunKorvath;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

constexpr int kPlayers = 4;

// The box pairs fallen by the clock value: at 595 and every 35 s after.
int PairsBy(int clock) { return clock > 595 ? 0 : (595 - clock) / 35 + 1; }

// Runs player n (1..4) for its own seconds; all start at once, or the others LEAD later than Player1.
std::array<nlohmann::json, kPlayers> PlayFour(int port, const std::array<int, kPlayers>& seconds,
                                              std::chrono::milliseconds lead = {}) {
    std::array<TempDir, kPlayers> dirs;
    std::array<std::future<RunResult>, kPlayers> runs;
    for (int i = 0; i < kPlayers; ++i) {
        if (i == 1) std::this_thread::sleep_for(lead);
        runs[i] = std::async(std::launch::async, [&, i] {
            return RunKorvath("--headless --data-dir " + dirs[i].str() + " --name Player" + std::to_string(i + 1) +
                              " --arena --server ws://127.0.0.1:" + std::to_string(port) + " --seconds " +
                              std::to_string(seconds[i]) + " --report -");
        });
    }
    std::array<nlohmann::json, kPlayers> reports;
    for (int i = 0; i < kPlayers; ++i) {
        const RunResult r = runs[i].get();
        EXPECT_EQ(r.exitCode, 0) << "Player" << i + 1;
        const nlohmann::json report = nlohmann::json::parse(r.out, nullptr, false);
        EXPECT_TRUE(report.is_object() && report.contains("arena")) << r.out;
        reports[i] = report.is_object() && report.contains("arena") ? report["arena"] : nlohmann::json::object();
    }
    return reports;
}

TEST(ArenaServerRun, FourProcessesStartedTogetherPlayOneRoomTwoASide) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    const auto r = PlayFour(server.port(), {60, 60, 60, 60});
    int blue = 0;
    for (const nlohmann::json& a : r) {
        ASSERT_TRUE(a.contains("room")) << a.dump();
        EXPECT_EQ(a["room"], r[0]["room"]);
        EXPECT_FALSE(a["room"].get<std::string>().empty());
        EXPECT_EQ(a["pots"], nlohmann::json::array({20000, 20000})) << a.dump();
        EXPECT_EQ(a["stakePaid"], 10000);
        EXPECT_EQ(a["stakeReceived"], 0);
        EXPECT_EQ(a["teams"]["blue"]["players"], 2);
        EXPECT_EQ(a["teams"]["red"]["players"], 2);
        EXPECT_EQ(a["boxes"], r[0]["boxes"]) << a.dump();
        EXPECT_EQ(a["result"], "timeout");
        blue += a["team"] == "blue" ? 1 : 0;
    }
    EXPECT_EQ(blue, 2);
    EXPECT_GE(r[0]["boxes"]["pairs"].get<int>(), 1) << "the first pair falls at 9:55";
}

TEST(ArenaServerRun, AMasterStoppedAt20SecondsHandsTheMatchOnWithNoPairRepeated) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    // Player1 makes the room and is its master; it stops at 20 s, before the pair at 560.
    const auto r = PlayFour(server.port(), {20, 60, 60, 60}, std::chrono::milliseconds(3000));
    ASSERT_TRUE(r[0].contains("room")) << r[0].dump();
    EXPECT_FALSE(r[0]["masterChanged"].get<bool>());
    EXPECT_EQ(r[0]["boxes"]["pairs"], 1);
    for (int i = 1; i < kPlayers; ++i) {
        const nlohmann::json& a = r[i];
        ASSERT_TRUE(a.contains("room")) << a.dump();
        EXPECT_EQ(a["room"], r[0]["room"]);
        EXPECT_TRUE(a["masterChanged"].get<bool>()) << a.dump();
        EXPECT_EQ(a["boxes"]["pairs"], r[1]["boxes"]["pairs"]);
        EXPECT_EQ(a["boxes"]["pairs"].get<int>(), PairsBy(a["clock"].get<int>())) << a.dump();
        EXPECT_GE(a["boxes"]["pairs"].get<int>(), 2) << "the new master drops the pair at 560";
        EXPECT_EQ(a["stakePaid"], 10000);
        EXPECT_EQ(a["result"], "timeout");
    }
}

TEST(ArenaServerRun, AGemStakeOnAFreshSaveIsRefusedBeforeTheServer) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    TempDir dir;
    const RunResult run = RunKorvath("--headless --data-dir " + dir.str() +
                                     " --name Player1 --arena --arena-mode gems --server ws://127.0.0.1:" +
                                     std::to_string(server.port()) + " --seconds 5 --report -");
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const nlohmann::json report = nlohmann::json::parse(run.out, nullptr, false);
    ASSERT_TRUE(report.is_object() && report.contains("arena")) << run.out;
    EXPECT_EQ(report["arena"]["result"], "refused");
    EXPECT_EQ(report["arena"]["stakePaid"], 0);
}

} // namespace
