// A real host game on the real room server with a bare Colyseus client as its co-op partner
// (server/rooms/tests/hostile-coop-client.js): the client joins the host's room by name, readies, and once the
// match spawns sends every call only the master may make, upgrades to levels that are not the next one, objects,
// streams and removals on the master's view ids, and payloads near and past the message limit. The host's match
// holds what a match at its first wave holds with no purchase and no kill, and each forgery it heard is refused
// with a log line.
#include "defense/BuffaloDoorPUN.h"
#include "defense/CannonGunPUN.h"
#include "defense/CastlePUN.h"
#include "defense/DefensePUN.h"
#include "defense/DiamondPUN.h"
#include "defense/IceGunPUN.h"
#include "defense/LaserGunPUN.h"
#include "defense/LightingGunPUN.h"
#include "defense/MedalPUN.h"
#include "defense/NormalGunPUN.h"
#include "defense/SystemLoseGameDefense.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/net/WebSocketTransport.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"
#include "support/BuildPaths.h"
#include "support/CoopFixture.h"
#include "support/PacedFrames.h"
#include "support/RoomServerProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <future>
#include <sstream>

namespace {

using engine::net::RoomService;
using testing_support::CoopFixture;
using testing_support::LobbyFixture;
using testing_support::RoomServerProcess;
using testing_support::StandInEnemies;
using testing_support::StandInEnemy;

std::string RunHostileClient(int port, const std::string& version, const std::string& room) {
    const std::string cmd = "node " + testing_support::SourceDir() + "/server/rooms/tests/hostile-coop-client.js " +
                            std::to_string(port) + " '" + version + "' '" + room + "' 1500 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    pclose(pipe);
    return out;
}

int Refusals(const std::string& method) {
    int lines = 0;
    for (const engine::LogLine& l : engine::Log::Captured())
        lines += l.text.find("\"" + method + "\" from player 2") != std::string::npos ? 1 : 0;
    return lines;
}

TEST(CoopHostileServer, ABarePartnerOnTheRealServerChangesNothingOfTheHostsMatch) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    const int port = server.port();
    LobbyFixture host(
        {"Alice"}, [port] { return std::make_unique<engine::net::WebSocketTransport>("127.0.0.1", port); }, true);
    host.Run(0, [] {
        testing_support::RegisterCoopStandIns();
        engine::Log::StartCapture();
    });
    ASSERT_TRUE(host.OpenLobby(0));
    host.TapMain(0);
    ASSERT_TRUE(host.StepUntil([&] { return host.InRoom(0); }));
    const auto [version, room] = host.Get(
        0, [] { return std::make_pair(RoomService::Get().GameVersion(), RoomService::Get().CurrentRoom()->name); });

    testing_support::PacedFrames paced(host);
    auto hostile =
        std::async(std::launch::async, [port, version, room] { return RunHostileClient(port, version, room); });
    const auto running = [&] { return hostile.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready; };
    // The partner sits in the second slot and readies; the host readies after it, and the match loads.
    ASSERT_TRUE(paced.StepUntil(
        [&] {
            return !running() ||
                   (host.PlayersInRoom(0) == 2 && !host.Get(0, [] { return LobbyFixture::Slots(); }).empty());
        },
        60 * 15));
    ASSERT_TRUE(paced.StepUntil(
        [&] {
            return !running() || host.Get(0, [] { return LobbyFixture::Slots().find("P_ready") != std::string::npos; });
        },
        60 * 15));
    host.TapMain(0);
    ASSERT_TRUE(paced.StepUntil(
        [&] {
            return host.Scene(0) == "GameDefenseMultiplayer" &&
                   host.Get(0, [] { return DefensePUN::instance != nullptr; });
        },
        60 * 15));
    while (running())
        paced.Step();
    const std::string said = hostile.get();
    paced.Step(60);

    std::istringstream lines(said);
    std::string line, seenRoom;
    int sent = 0;
    while (std::getline(lines, line)) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_object()) continue;
        if (j.contains("room")) seenRoom = j["room"].get<std::string>();
        if (j.contains("sent")) sent = j["sent"].get<int>();
    }
    EXPECT_EQ(seenRoom, room) << said;
    ASSERT_GT(sent, 80) << said;

    host.Run(0, [] {
        const DefensePUN& match = CoopFixture::Match();
        const CastlePUN& castle = CoopFixture::Castle();
        EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GameDefenseMultiplayer");
        EXPECT_TRUE(RoomService::Get().IsMasterClient());
        // The first wave, untouched: no loss, no other label, no damage, no level, no pool, no drop, no kill.
        EXPECT_EQ(match.countWave, 0);
        EXPECT_EQ(match.txtWave->text(), "Wave 1");
        EXPECT_FALSE(match.checkLose);
        EXPECT_FALSE(GameManager::isStop);
        EXPECT_EQ(engine::FindObjectsOfType<SystemLoseGameDefense>().size(), 0u);
        EXPECT_EQ(castle.level, 1);
        EXPECT_FLOAT_EQ(castle.curHpMax, 100000.f);
        EXPECT_EQ(CoopFixture::Tower<NormalGunPUN>()->level, 1);
        EXPECT_EQ(CoopFixture::Tower<IceGunPUN>()->level, 1);
        EXPECT_EQ(CoopFixture::Tower<LaserGunPUN>()->level, 1);
        EXPECT_EQ(CoopFixture::Tower<LightingGunPUN>()->level, 1);
        EXPECT_EQ(CoopFixture::Tower<BuffaloDoorPUN>()->level, 1);
        EXPECT_EQ(CoopFixture::Tower<CannonGunPUN>()->level, 1);
        EXPECT_EQ(GameManager::totalDiamond, 0);
        EXPECT_EQ(engine::FindObjectsOfType<DiamondPUN>().size(), 0u);
        EXPECT_EQ(engine::FindObjectsOfType<MedalPUN>().size(), 0u);
        EXPECT_EQ(DefensePUN::tally.kills, 0);
        // Every enemy is the master's, set up once, and no tower (none is open at castle level 1) touched it.
        EXPECT_GE(StandInEnemies().size(), 2u);
        for (StandInEnemy* e : StandInEnemies()) {
            EXPECT_LT(testing_support::ViewIdOf(*e), 1000);
            EXPECT_EQ(e->setups, 1);
            EXPECT_EQ(e->wave, 1);
            EXPECT_EQ(e->slows, 0);
            EXPECT_TRUE(e->hits.empty());
            EXPECT_TRUE(e->lightnings.empty());
            EXPECT_FALSE(e->dead);
            EXPECT_LT(e->transform()->position().x, 40.f);
        }
        for (const char* method :
             {"HitRpc", "LoseRpc", "SetWaveToText", "SetEnemyProperties", "DropDiamond", "DropMedal", "CreateBullet",
              "SlowEnemy", "Attack", "SetWayBullet", "UpgradeCastleSuccessful", "UpgradeSuccessful"})
            EXPECT_GE(Refusals(method), 1) << method;
        for (const char* method : {"HitRpc", "LoseRpc", "SetWaveToText", "SlowEnemy", "Attack"})
            EXPECT_LE(Refusals(method), 3) << method;
        engine::Log::StopCapture();
    });
}

} // namespace
