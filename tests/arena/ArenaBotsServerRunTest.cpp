// Four headless korvath processes whose bots play the arena fighter against the real room server on a loopback
// port, from fresh saves, through a whole match: one end for all, the same captures and kills on every client, its
// result by each player's side, each side's kills the other's deaths, and every stake paid out, also when the master
// stops early.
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
constexpr int kStakes = 4 * 10000;

// Player n (1..4) plays with its bot for its own seconds; the others start LEAD after Player1.
std::array<nlohmann::json, kPlayers> PlayFour(int port, const std::array<int, kPlayers>& seconds,
                                              std::chrono::milliseconds lead) {
    std::array<TempDir, kPlayers> dirs;
    std::array<std::future<RunResult>, kPlayers> runs;
    for (int i = 0; i < kPlayers; ++i) {
        if (i == 1) std::this_thread::sleep_for(lead);
        runs[i] = std::async(std::launch::async, [&, i] {
            return RunKorvath("--headless --data-dir " + dirs[i].str() + " --name Player" + std::to_string(i + 1) +
                              " --arena --autoplay --server ws://127.0.0.1:" + std::to_string(port) + " --seconds " +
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

// The result a player's side and the end code give: the winners' fighter side, or 3 for everyone.
std::string ResultOf(const nlohmann::json& a) {
    const int side = a["team"] == "red" ? 1 : 0;
    const int code = a["endCode"].get<int>();
    return code == 3 || code == side ? "win" : "lose";
}

void ExpectOneMatch(const std::array<nlohmann::json, kPlayers>& r, int from) {
    int received = 0;
    for (int i = from; i < kPlayers; ++i) {
        const nlohmann::json& a = r[i];
        SCOPED_TRACE(a.dump());
        ASSERT_TRUE(a.contains("endCode") && a.contains("teams"));
        EXPECT_GE(a["endCode"].get<int>(), 0) << "the match ended";
        EXPECT_EQ(a["result"], ResultOf(a));
        EXPECT_EQ(a["room"], r[from]["room"]);
        for (const char* side : {"blue", "red"})
            for (const char* field : {"players", "captures", "kills", "deaths"})
                EXPECT_EQ(a["teams"][side][field], r[from]["teams"][side][field]) << side << " " << field;
        EXPECT_EQ(a["point"], r[from]["point"]);
        EXPECT_EQ(a["endCode"], r[from]["endCode"]);
        EXPECT_EQ(a["stakePaid"], 10000);
        ASSERT_TRUE(a.contains("fighter"));
        // Every bot meets the other side at the point and uses its skills there. Guns come only from the
        // point's boxes, so whether a bot ever fires is the match's luck, not a rule.
        EXPECT_GT(a["fighter"]["skillsUsed"].get<int>(), 0);
        received += a["stakeReceived"].get<int>();
    }
    EXPECT_EQ(received, kStakes) << "every stake goes to those who stay";
    const nlohmann::json& teams = r[from]["teams"];
    EXPECT_EQ(teams["blue"]["kills"], teams["red"]["deaths"]);
    EXPECT_EQ(teams["red"]["kills"], teams["blue"]["deaths"]);
    EXPECT_GT(teams["blue"]["kills"].get<int>() + teams["red"]["kills"].get<int>(), 0) << "the bots fought";
}

TEST(ArenaBotsServerRun, FourBotsPlayOneMatchToItsEndAndEveryStakeIsPaidOut) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    const auto r = PlayFour(server.port(), {900, 900, 900, 900}, std::chrono::milliseconds(0));
    ExpectOneMatch(r, 0);
}

TEST(ArenaBotsServerRun, WithTheMasterStoppedAtSixtySecondsTheOthersStillTakeEveryStake) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    // Player1 makes the room and is its master.
    const auto r = PlayFour(server.port(), {60, 900, 900, 900}, std::chrono::milliseconds(3000));
    EXPECT_EQ(r[0]["stakePaid"], 10000);
    EXPECT_EQ(r[0]["stakeReceived"], 0);
    ExpectOneMatch(r, 1);
}

} // namespace
