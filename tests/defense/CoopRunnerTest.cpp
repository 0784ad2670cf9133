// Two headless korvath processes play one co-op match against the real room server on a loopback port, from
// fresh saves: one room, one match each, the roles, and a joiner that outlives its host and takes the match on.
// A lone run whose room server cannot be reached or goes away ends at once and says so; one whose server stays up
// waits out its time limit for a partner.
#include "state/GameManager.h"
#include "state/SaveGameController.h"
#include "support/RoomServerProcess.h"
#include "support/RunKorvath.h"
#include "support/Scenario.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

using testing_support::RoomServerProcess;
using testing_support::RunKorvath;
using testing_support::RunResult;
using testing_support::TempDir;

namespace {

struct Pair {
    nlohmann::json host, join;
};

// A save in DIR that fights with WEAPON and GUN, both owned, at a player level that outlasts the run.
void SaveLoadout(const std::string& dir, int weapon, int gun) {
    testing_support::Scenario world({1, {}, dir});
    ASSERT_TRUE(world.Boot());
    GameManager::Tutorial = 5;
    GameManager::countDaily = 14;
    GameManager::levelWeapon[static_cast<std::size_t>(weapon)] = 3;
    GameManager::levelGun[static_cast<std::size_t>(gun)] = 2;
    GameManager::idWp = weapon;
    GameManager::idGun = gun;
    GameManager::levelPlayer = 60;
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    world.Quit();
}

// The joiner starts first and waits for the host's room; each runs for its own seconds (HOSTEXTRA: more options,
// BOTHEXTRA for both). A and B are the saves; without them each plays on a save of its own with the punch and the
// pistol at a level that outlasts the run (a fighter at level 1 falls to the first wave within seconds).
Pair Play(int port, int hostSeconds, int joinSeconds, const std::string& hostExtra = {},
          const std::string& bothExtra = {}, const TempDir* saveA = nullptr, const TempDir* saveB = nullptr) {
    TempDir ownA, ownB;
    if (!saveA) SaveLoadout(ownA.str(), 0, 0);
    if (!saveB) SaveLoadout(ownB.str(), 0, 0);
    const TempDir& a = saveA ? *saveA : ownA;
    const TempDir& b = saveB ? *saveB : ownB;
    const std::string server = " --server ws://127.0.0.1:" + std::to_string(port);
    auto join = std::async(std::launch::async, [&] {
        return RunKorvath("--headless --data-dir " + b.str() + " --coop-join" + server + " --seconds " +
                          std::to_string(joinSeconds) + bothExtra + " --report -");
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const RunResult host = RunKorvath("--headless --data-dir " + a.str() + " --coop-host" + server + " --seconds " +
                                      std::to_string(hostSeconds) + hostExtra + bothExtra + " --report -");
    const RunResult joined = join.get();
    EXPECT_EQ(host.exitCode, 0);
    EXPECT_EQ(joined.exitCode, 0);
    Pair p;
    p.host = nlohmann::json::parse(host.out, nullptr, false);
    p.join = nlohmann::json::parse(joined.out, nullptr, false);
    return p;
}

TEST(CoopRunner, TwoProcessesMeetOnTheRoomServerAndPlayOneMatch) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    {
        SCOPED_TRACE("side by side");
        const Pair p = Play(server.port(), 15, 15);
        ASSERT_TRUE(p.host.contains("coop")) << p.host.dump();
        ASSERT_TRUE(p.join.contains("coop")) << p.join.dump();
        const nlohmann::json& h = p.host["coop"];
        const nlohmann::json& j = p.join["coop"];
        EXPECT_EQ(p.host["scene"], "GameDefenseMultiplayer");
        EXPECT_EQ(p.join["scene"], "GameDefenseMultiplayer");
        EXPECT_EQ(h["role"], "master");
        EXPECT_EQ(j["role"], "joiner");
        EXPECT_EQ(h["room"], j["room"]);
        EXPECT_FALSE(h["room"].get<std::string>().empty());
        for (const nlohmann::json* c : {&h, &j}) {
            EXPECT_EQ((*c)["wave"], 0) << c->dump();
            EXPECT_EQ((*c)["castleLevel"], 1);
            EXPECT_EQ((*c)["diamonds"], 0);
            // Nobody fights without autoplay: the fresh fighters may fall to the first wave before the time is up.
            EXPECT_TRUE((*c)["result"] == "timeout" || (*c)["result"] == "lose") << c->dump();
        }
        EXPECT_EQ(h["result"], j["result"]);
    }
    {
        SCOPED_TRACE("the joiner outlives its host");
        const Pair p = Play(server.port(), 15, 25);
        const nlohmann::json& j = p.join["coop"];
        EXPECT_EQ(j["role"], "joiner");
        EXPECT_TRUE(j["masterChanged"].get<bool>()) << j.dump();
        EXPECT_NE(j["result"], "disconnected");
        EXPECT_FALSE(p.host["coop"]["masterChanged"].get<bool>());
    }
    {
        SCOPED_TRACE("the host ends at the first wave's announcement");
        const Pair p = Play(server.port(), 15, 15, " --coop-waves 0");
        EXPECT_EQ(p.host["coop"]["result"], "waves") << p.host.dump();
        EXPECT_EQ(p.host["coop"]["wave"], 0);
        EXPECT_LT(p.host["gameSeconds"].get<double>(), 14.0);
        EXPECT_TRUE(p.join["coop"]["masterChanged"].get<bool>());
    }
}

TEST(CoopRunner, EachProcessReportsItsPartnersFighterAsThePartnerHasIt) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    TempDir a, b;
    SaveLoadout(a.str(), 3, 5);
    SaveLoadout(b.str(), 9, 2);
    const Pair p = Play(server.port(), 20, 20, {}, " --autoplay", &a, &b);
    ASSERT_TRUE(p.host.contains("coop")) << p.host.dump();
    ASSERT_TRUE(p.join.contains("coop")) << p.join.dump();
    const nlohmann::json& h = p.host["coop"];
    const nlohmann::json& j = p.join["coop"];
    ASSERT_TRUE(h["fighter"].is_object()) << h.dump();
    ASSERT_TRUE(j["fighter"].is_object()) << j.dump();
    ASSERT_TRUE(h["partner"].is_object()) << h.dump();
    ASSERT_TRUE(j["partner"].is_object()) << j.dump();
    EXPECT_EQ(h["fighter"]["idWp"], 3);
    EXPECT_EQ(h["fighter"]["idGun"], 5);
    EXPECT_EQ(j["fighter"]["idWp"], 9);
    EXPECT_EQ(j["fighter"]["idGun"], 2);
    for (const char* id : {"idWp", "idGun", "idSkin"}) {
        EXPECT_EQ(h["partner"][id], j["fighter"][id]) << id;
        EXPECT_EQ(j["partner"][id], h["fighter"][id]) << id;
    }
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(CoopRunner, ALoneRunEndsAtOnceWhenItsRoomServerIsGoneAndWaitsOutItsLimitWhileTheServerIsUp) {
    enum class Server { Closed, StopsWhileWaiting, Up };
    struct Case {
        const char* what;
        const char* role;
        Server server;
        int seconds;
        const char* result;
        const char* line; // in the run's log, where the server is gone
    };
    const Case cases[] = {
        {"host, nothing on the port", "--coop-host", Server::Closed, 120, "disconnected", "cannot be reached"},
        {"joiner, nothing on the port", "--coop-join", Server::Closed, 120, "disconnected", "cannot be reached"},
        {"host waiting in its room", "--coop-host", Server::StopsWhileWaiting, 120, "disconnected",
         "was lost while waiting in \"Room "},
        {"joiner waiting in the lobby", "--coop-join", Server::StopsWhileWaiting, 120, "disconnected",
         "was lost while waiting in the lobby"},
        {"host alone", "--coop-host", Server::Up, 6, "timeout", ""},
        {"joiner alone", "--coop-join", Server::Up, 6, "timeout", ""},
    };
    // Well inside the limit of the runs whose server goes, on a busy machine too.
    constexpr auto kPrompt = std::chrono::seconds(30);
    constexpr auto kToWait = std::chrono::seconds(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<RoomServerProcess> server(std::in_place);
        ASSERT_GT(server->port(), 0) << server->error();
        const int port = server->port();
        // A port nothing listens on: the one a server just left.
        if (c.server == Server::Closed) server.reset();
        TempDir save, logs;
        SaveLoadout(save.str(), 0, 0);
        const std::filesystem::path log = logs.path() / "run.log";
        auto run = std::async(std::launch::async, [&] {
            return RunKorvath("--headless --data-dir " + save.str() + " " + c.role + " --server ws://127.0.0.1:" +
                                  std::to_string(port) + " --seconds " + std::to_string(c.seconds) + " --report -",
                              log.string());
        });
        auto gone = std::chrono::steady_clock::now();
        if (c.server == Server::StopsWhileWaiting) {
            // Time enough to start and reach the server, whose loss the log then tells where the run waited.
            std::this_thread::sleep_for(kToWait);
            server->Stop();
            gone = std::chrono::steady_clock::now();
        }
        const auto limit = c.server == Server::Up ? kPrompt + std::chrono::seconds(c.seconds) : kPrompt;
        ASSERT_TRUE(run.wait_until(gone + limit) == std::future_status::ready) << "the run is still waiting";
        const RunResult r = run.get();
        const std::string text = ReadAll(log);
        EXPECT_EQ(r.exitCode, 0) << text;
        const nlohmann::json report = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(report.contains("coop")) << r.out;
        EXPECT_EQ(report["coop"]["result"], c.result) << text;
        if (c.server == Server::Up) {
            EXPECT_GE(report["gameSeconds"].get<double>(), c.seconds - 0.1) << "the partner is waited for";
            EXPECT_EQ(text.find("co-op run: the room server"), std::string::npos) << text;
        } else {
            EXPECT_NE(text.find(c.line), std::string::npos) << text;
        }
    }
}

} // namespace
