// The co-op fault tables over the real room server on a loopback port: each game's WebSocket transport sits
// behind a wrapper with the faults of a poor network (every message held up to 0, 6 or 18 polls, none
// overtaking another of its sender, a fifth of the stream updates lost, the rest reordered). Paid levels and
// pools agree once the calls are in, the joiner's master-only calls change nothing, a master who leaves
// mid-wave hands the match to its partner, and a joiner whose connection is cut loses there while the master
// goes on.
#include "support/CoopFixture.h"
#include "support/PacedFrames.h"
#include "support/RoomServerProcess.h"

#include "defense/NormalGunPUN.h"
#include "defense/SystemLoseGameDefense.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/net/FaultyTransport.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/net/WebSocketTransport.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

using engine::net::FaultyTransport;
using engine::net::RoomService;
using engine::net::RpcTarget;
using testing_support::CoopFixture;
using testing_support::RoomServerProcess;
using testing_support::StandInEnemies;
using testing_support::StandInEnemy;

namespace {

constexpr int kDelays[] = {0, 6, 18};

std::set<int> EnemyIds() {
    std::set<int> ids;
    for (StandInEnemy* e : StandInEnemies())
        ids.insert(testing_support::ViewIdOf(*e));
    return ids;
}

// A fresh server and two games meeting on it, each behind its own faulty wire.
struct FaultyServerMatch {
    RoomServerProcess server;
    std::vector<FaultyTransport*> wires;
    std::unique_ptr<CoopFixture> p;

    explicit FaultyServerMatch(int delay) {
        const int port = server.port();
        if (port <= 0) return;
        p = std::make_unique<CoopFixture>(
            [this, port, delay] {
                auto wire = std::make_unique<FaultyTransport>(
                    std::make_unique<engine::net::WebSocketTransport>("127.0.0.1", port),
                    FaultyTransport::Faults{
                        .delayPolls = 0, .streamDropChance = 0.2, .reorderStreams = true, .delayPollsMax = delay},
                    static_cast<uint32_t>(wires.size() + 7));
                wires.push_back(wire.get());
                return wire;
            },
            true);
    }
};

TEST(CoopFaultsOverTheServer, AMasterWhoLeavesMidWaveHandsTheMatchToItsPartner) {
    for (const int delay : kDelays) {
        SCOPED_TRACE("delay up to " + std::to_string(delay) + " polls");
        FaultyServerMatch m(delay);
        ASSERT_TRUE(m.p) << m.server.error();
        CoopFixture& p = *m.p;
        ASSERT_TRUE(p.Start());
        // From here at the wall clock's pace, so a poll's delay is a frame's time on the real server's clock.
        testing_support::PacedFrames paced(p.peers);
        ASSERT_TRUE(paced.StepUntil([&] { return p.Enemies(1) >= 3; }, 1800));

        // The joiner pays a castle level, then the master a tower level once the joiner's total is in.
        p.Run(1, [] {
            GameManager::totalDiamond = 3;
            CoopFixture::Castle().OnClickUpgradeCastle();
        });
        ASSERT_TRUE(paced.StepUntil(
            [&] { return p.Get(0, [] { return CoopFixture::Castle().level == 2 && GameManager::totalDiamond == 2; }); },
            300));
        p.Run(0, [] { CoopFixture::Tower<NormalGunPUN>()->OnclickUpgrade(); });
        ASSERT_TRUE(paced.StepUntil(
            [&] { return p.Get(1, [] { return CoopFixture::Tower<NormalGunPUN>()->level == 2; }); }, 300));
        // The joiner's master-only calls arrive behind its level and are refused.
        p.Run(0, [] { engine::Log::StartCapture(); });
        p.Run(1, [] {
            RoomService& s = RoomService::Get();
            s.Rpc(*s.FindView(CastlePUN::kViewId), "HitRpc", RpcTarget::Others, {100000}, false);
            s.Rpc(*s.FindView(CastlePUN::kViewId), "LoseRpc", RpcTarget::Others, {}, false);
            s.Rpc(*s.FindView(DefensePUN::kViewId), "SetWaveToText", RpcTarget::Others, {40}, false);
            s.Rpc(*s.FindView(CastlePUN::kViewId), "UpgradeCastleSuccessful", RpcTarget::Others, {2}, false);
        });
        ASSERT_TRUE(paced.StepUntil(
            [&] { return p.Get(0, [] { return engine::Log::CapturedContains("\"SetWaveToText\" from player 2"); }); },
            300));
        p.Run(0, [] {
            EXPECT_TRUE(engine::Log::CapturedContains("\"HitRpc\" from player 2"));
            EXPECT_TRUE(engine::Log::CapturedContains("\"LoseRpc\" from player 2"));
            engine::Log::StopCapture();
        });
        paced.Step(2 * delay + 10);
        for (int i = 0; i < 2; ++i)
            p.Run(i, [] {
                EXPECT_EQ(CoopFixture::Castle().level, 2);
                EXPECT_FLOAT_EQ(CoopFixture::Castle().curHpMax, 200000.f);
                EXPECT_EQ(CoopFixture::Tower<NormalGunPUN>()->level, 2);
                EXPECT_EQ(GameManager::totalDiamond, 1);
                EXPECT_FALSE(CoopFixture::Match().checkLose);
            });
        const int wave = p.Wave(0);
        EXPECT_EQ(p.Wave(1), wave);
        EXPECT_NE(wave, 40);

        const std::set<int> before = p.Get(1, EnemyIds);
        p.Run(0, [] { engine::SceneManager::LoadScene("LoadingShop"); });
        ASSERT_TRUE(paced.StepUntil([&] { return p.Get(1, [] { return RoomService::Get().IsMasterClient(); }); }, 600));
        paced.Step(delay + 30);
        EXPECT_TRUE(p.Get(1, [] { return DefensePUN::tally.masterChanged; }));
        EXPECT_EQ(p.Get(1, [] { return DefensePUN::tally.role; }), "joiner");
        // The room's enemies stay with the new master, which waits for an empty field before the next wave.
        const std::set<int> after = p.Get(1, EnemyIds);
        EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end()));
        EXPECT_EQ(p.Wave(1), wave);
        p.Run(1, [] {
            for (StandInEnemy* e : StandInEnemies())
                e->GetComponent<engine::net::NetworkView>()->RPC("StandInDeath", RpcTarget::All);
        });
        ASSERT_TRUE(paced.StepUntil([&] { return p.Wave(1) == wave + 1; }, 240));
        ASSERT_TRUE(paced.StepUntil([&] { return p.Enemies(1) > 0; }, 240));
        p.Run(1, [] {
            EXPECT_FALSE(CoopFixture::Match().checkLose);
            EXPECT_EQ(CoopFixture::Castle().level, 2);
            EXPECT_EQ(CoopFixture::Tower<NormalGunPUN>()->level, 2);
            EXPECT_TRUE(RoomService::Get().InRoom());
        });
    }
}

TEST(CoopFaultsOverTheServer, AJoinerWhoseConnectionIsCutLosesThereAndTheMasterGoesOn) {
    for (const int delay : kDelays) {
        SCOPED_TRACE("delay up to " + std::to_string(delay) + " polls");
        FaultyServerMatch m(delay);
        ASSERT_TRUE(m.p) << m.server.error();
        CoopFixture& p = *m.p;
        ASSERT_TRUE(p.Start());
        // From here at the wall clock's pace, so a poll's delay is a frame's time on the real server's clock.
        testing_support::PacedFrames paced(p.peers);
        ASSERT_TRUE(paced.StepUntil([&] { return p.Enemies(1) >= 1; }, 1800));
        ASSERT_EQ(m.wires.size(), 2u);
        m.wires[1]->Cut();
        ASSERT_TRUE(paced.StepUntil([&] { return p.Get(1, [] { return CoopFixture::Match().checkLose; }); }, 240));
        EXPECT_EQ(p.Get(1, [] { return DefensePUN::tally.result; }), "disconnected");
        // The master hears the partner gone from the room and plays on alone.
        ASSERT_TRUE(paced.StepUntil([&] { return p.peers.PlayersInRoom(0) == 1; }, 60 * 30));
        // Its wave spawned whole and cleared: the next one comes.
        ASSERT_TRUE(paced.StepUntil(
            [&] {
                return p.Get(0, [] { return CoopFixture::Match().countEnemyOfTurn >= CoopFixture::Match().maxWave; });
            },
            60 * 30));
        const int wave = p.Wave(0);
        p.KillAll();
        ASSERT_TRUE(paced.StepUntil([&] { return p.Wave(0) == wave + 1; }, 240));
        ASSERT_TRUE(paced.StepUntil(
            [&] { return p.Get(1, [] { return !engine::FindObjectsOfType<SystemLoseGameDefense>().empty(); }); },
            60 * 6));
        paced.Step(60);
        EXPECT_EQ(p.Get(1, [] { return engine::FindObjectsOfType<SystemLoseGameDefense>().size(); }), 1u);
        p.Run(0, [] {
            EXPECT_FALSE(CoopFixture::Match().checkLose);
            EXPECT_TRUE(RoomService::Get().IsMasterClient());
            EXPECT_EQ(engine::FindObjectsOfType<SystemLoseGameDefense>().size(), 0u);
        });
    }
}

} // namespace
