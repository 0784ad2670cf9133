// The co-op match on two real games over the real room server on a loopback port (WebSocket), and the load
// of a crowded field over the hub and over the server: the master's waves and set-ups reach the joiner, the
// castle rises on both, a joiner's master-only calls change nothing, and with 300 enemies under every tower and
// a burst of 500 calls the room never refuses a message for its rate.
#include "support/CoopFixture.h"
#include "support/RoomServerProcess.h"

#include "platform/core/Log.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/net/WebSocketTransport.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

using engine::net::RoomService;
using engine::net::RpcTarget;
using testing_support::CoopFixture;
using testing_support::RoomServerProcess;
using testing_support::StandInEnemies;
using testing_support::StandInEnemy;

namespace {

std::set<int> EnemyIds() {
    std::set<int> ids;
    for (StandInEnemy* e : StandInEnemies())
        ids.insert(testing_support::ViewIdOf(*e));
    return ids;
}

testing_support::LobbyFixture::MakeTransport ServerTransport(int port) {
    return [port] { return std::make_unique<engine::net::WebSocketTransport>("127.0.0.1", port); };
}

TEST(CoopMatchServer, TheMatchOverTheRoomServer) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    CoopFixture p(ServerTransport(server.port()), true);
    ASSERT_TRUE(p.Start());
    ASSERT_TRUE(p.StepUntil([&] { return p.Wave(1) == 0; }));
    EXPECT_EQ(p.Get(1, [] { return CoopFixture::Match().txtWave->text(); }), "Wave 1");
    ASSERT_TRUE(p.StepUntil([&] { return p.Enemies(0) >= 3; }, 1200));
    const std::set<int> ids = p.Get(0, EnemyIds);
    ASSERT_TRUE(p.StepUntil([&] {
        return p.Get(1, [&] {
            size_t setUp = 0;
            for (StandInEnemy* e : StandInEnemies())
                setUp += ids.count(testing_support::ViewIdOf(*e)) && e->setups > 0 ? 1 : 0;
            return setUp == ids.size();
        });
    }));
    p.Run(1, [&] {
        for (StandInEnemy* e : StandInEnemies())
            if (ids.count(testing_support::ViewIdOf(*e))) {
                EXPECT_EQ(e->setups, 1);
                EXPECT_EQ(e->wave, 1);
            }
    });

    // The joiner pays a castle level: both rise. Its master-only calls are refused by the master.
    p.Run(1, [] {
        GameManager::totalDiamond = 1;
        CoopFixture::Castle().OnClickUpgradeCastle();
    });
    p.Run(0, [] { engine::Log::StartCapture(); });
    p.Run(1, [] {
        RoomService& s = RoomService::Get();
        s.Rpc(*s.FindView(CastlePUN::kViewId), "HitRpc", RpcTarget::Others, {100000}, false);
        s.Rpc(*s.FindView(CastlePUN::kViewId), "LoseRpc", RpcTarget::Others, {}, false);
        s.Rpc(*s.FindView(DefensePUN::kViewId), "SetWaveToText", RpcTarget::Others, {40}, false);
    });
    ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, [] { return CoopFixture::Castle().level; }) == 2; }));
    p.Step(30);
    p.Run(0, [] {
        EXPECT_FLOAT_EQ(CoopFixture::Castle().curHpMax, 200000.f);
        EXPECT_FALSE(CoopFixture::Match().checkLose);
        EXPECT_EQ(CoopFixture::Match().countWave, 0);
        EXPECT_TRUE(engine::Log::CapturedContains("\"HitRpc\" from player 2 dropped: sender is not the master client"));
        engine::Log::StopCapture();
    });
    EXPECT_EQ(p.Get(1, [] { return CoopFixture::Castle().level; }), 2);
}

// 300 enemies in one frame, every tower at work on them, then 500 pool totals in one frame: all of it
// arrives, in order, and nothing is refused for the rate.
void CrowdedField(CoopFixture& p, bool realTime) {
    ASSERT_TRUE(p.Start());
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] { engine::Log::StartCapture(); });
    p.Step(2);
    p.Run(0, [] {
        CoopFixture::Match().CancelInvoke("SpawnEnemiesFromLeft");
        CoopFixture::Match().CancelInvoke("SpawnEnemiesFromRight");
        GameManager::totalDiamond = 1000;
        while (CoopFixture::Castle().level < 30)
            CoopFixture::Castle().OnClickUpgradeCastle();
        RoomService& s = RoomService::Get();
        for (int k = 0; k < 300; ++k) {
            const float x = -12.f + 0.1f * static_cast<float>(k);
            engine::GameObject* e = s.InstantiateRoomObject("DefenseMultiplayer/0", {x, -2.05f, 0.f}, 0.f);
            s.FindView(DefensePUN::kViewId)
                ->RPC("SetEnemyProperties", RpcTarget::All, {e->GetComponent<engine::net::NetworkView>()->viewID()});
        }
    });
    ASSERT_TRUE(p.StepUntil([&] { return p.Enemies(1) >= 300; }, 3000));
    p.Step((realTime ? 2 : 5) * 60);
    EXPECT_GT(p.Get(1,
                    [] {
                        size_t hit = 0;
                        for (StandInEnemy* e : StandInEnemies())
                            hit += e->hits.empty() ? 0 : 1;
                        return hit;
                    }),
              0u);
    // The field cleared and play halted; once all that was queued has gone out, the burst.
    p.Run(0, [] { CoopFixture::Match().Halt(); });
    p.KillAll();
    // Stepped faster than the wall clock, the towers asked for more than a second's worth of messages a
    // second: those wait their turn.
    const auto drainBy = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (p.Enemies(1) > 0 && std::chrono::steady_clock::now() < drainBy)
        p.Step();
    ASSERT_EQ(p.Enemies(1), 0);
    // A quiet second and more, so that the burst starts with the whole of the rate.
    if (realTime) {
        const auto quiet = std::chrono::steady_clock::now() + std::chrono::milliseconds(1200);
        while (std::chrono::steady_clock::now() < quiet)
            p.Step();
    } else {
        p.Step(70);
    }
    p.Run(0, [] {
        for (int k = 1; k <= 500; ++k)
            CoopFixture::Match().SetDiamond(10000 + k);
    });
    // Over the server the pacer's windows open on the wall clock, which a busy machine stretches: the burst is
    // waited for, not timed (how soon each window opens is the pacer's own test). Over the hub they open on the
    // frame clock, so the burst leaves within three of its seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    int last = 0, frames = 0;
    bool ordered = true;
    while (last < 10500 && (realTime ? std::chrono::steady_clock::now() < giveUp : frames < 20 * 60)) {
        p.Step();
        ++frames;
        const int now = p.Get(1, [] { return GameManager::totalDiamond; });
        ordered = ordered && now >= last;
        last = now;
    }
    EXPECT_EQ(last, 10500);
    EXPECT_TRUE(ordered);
    if (!realTime) {
        EXPECT_LT(frames, 3 * 60);
    }
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] {
            EXPECT_FALSE(engine::Log::CapturedContains("rate limit"));
            engine::Log::StopCapture();
        });
}

TEST(CoopMatchServer, ACrowdedFieldStaysUnderTheRateLimitOverTheHub) {
    auto hub = engine::net::MemoryHub::Create();
    CoopFixture p([hub] { return hub->NewClient(); });
    p.peers.UseFrameClock(*hub);
    CrowdedField(p, false);
}

TEST(CoopMatchServer, ACrowdedFieldStaysUnderTheRateLimitOverTheServer) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    CoopFixture p(ServerTransport(server.port()), true);
    CrowdedField(p, true);
}

} // namespace
