// Whole co-op matches with the real co-op enemies and fighting stand-ins, two games in lock-step over the in-memory
// hub with delays, stream losses and reordering: every death on one client is a death on the other, the master
// rolls once per death, the kills agree at each wave announcement, and the match goes on past a master who leaves
// mid-wave.
#include "support/CoopFixture.h"

#include "combat/Hit.h"
#include "combat/PlayerHit.h"
#include "content/templates/CoopEnemyTemplates.h"
#include "defense/CannonGunPUN.h"
#include "defense/DiamondPUN.h"
#include "defense/EnemyPUN.h"
#include "defense/MedalPUN.h"
#include "defense/NormalGunPUN.h"
#include "enemies/EnemyKind.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/net/FaultyTransport.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/net/Transport.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using engine::net::FaultyTransport;
using engine::net::MemoryHub;
using engine::net::RoomService;
using engine::net::RpcTarget;
using testing_support::CoopFixture;

namespace {

// The fixture's factory captures `this`, so a RealMatch has to stay where it was built. The hub
// must stay declared above the fixture: members are initialised in declaration order and destroyed
// in reverse, so the hub exists whenever the factory reads it.
struct RealMatch {
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    CoopFixture p{[this] { return hub->NewClient(); }, false, true, true};
    RealMatch() { p.peers.UseFrameClock(*hub); }
};

// What one client has seen: the co-op enemies it saw die (by view), its kills when each wave was announced.
struct Seen {
    // Keyed by view id, which both clients share for one enemy, so the two sets can be compared
    // directly.
    std::set<int> dead;
    std::map<int, int> killsAtWave;
};

// Samples both games as they stand, so it has to be called after every step: a body that is
// removed between two samples is missed. Repeated samples do no harm, since the set keeps one
// entry per view and try_emplace keeps the first count. If wave 1 is first seen with 12 kills, its
// entry stays 12 when a thirteenth enemy dies during that wave.
void Watch(CoopFixture& p, std::array<Seen, 2>& seen) {
    for (int i = 0; i < 2; ++i) {
        p.Run(i, [&s = seen[static_cast<std::size_t>(i)]] {
            for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
                if (e->isdeath)
                    if (auto* view = e->GetComponent<engine::net::NetworkView>()) s.dead.insert(view->viewID());
            if (DefensePUN* match = DefensePUN::instance)
                s.killsAtWave.try_emplace(match->countWave, DefensePUN::tally.kills);
        });
    }
}

// The tally is static, so it has to be read inside Get, which runs the lambda in game I.
int Kills(CoopFixture& p, int i) {
    return p.Get(i, [] { return DefensePUN::tally.kills; });
}

TEST(CoopEnemyMatch, WholeWavesAgreeOnBothClientsUnderDelaysLossesAndReordering) {
    for (const int delay : {0, 6, 18}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        RealMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start());
        // The faults are set once Start has succeeded, so only the match itself runs under them
        // and not the joining.
        m.hub->SetFaults({delay, 0.2, true});
        std::array<Seen, 2> seen;
        const bool reached = p.StepUntil(
            [&] {
                // Watching inside the condition samples the games each time it is checked, so that
                // the deaths of the waves on the way to wave 2 are gathered too, not just those of
                // the last frame.
                Watch(p, seen);
                return p.Wave(0) >= 2 && p.Wave(1) >= 2;
            },
            60 * 240);
        ASSERT_TRUE(reached) << "master wave " << p.Wave(0) << ", joiner wave " << p.Wave(1) << ", enemies "
                             << p.Get(0, [] { return engine::FindObjectsOfType<EnemyPUN>().size(); }) << " listed "
                             << p.Get(0, [] { return GameManager::AllEnemy.size(); }) << " lost "
                             << p.Get(0, [] { return CoopFixture::Match().checkLose; }) << " kills " << Kills(p, 0)
                             << " fighters " << p.Get(0, [] {
                                    return engine::FindObjectsOfType<testing_support::FightingStandIn>().size();
                                });
        // Let the last deaths and calls arrive.
        for (int f = 0; f < 2 * delay + 30; ++f) {
            p.Step();
            Watch(p, seen);
        }
        EXPECT_FALSE(seen[0].dead.empty());
        // Views of enemies still alive on one side may be dead on the other only for what is in flight; after the
        // settle every death is on both.
        const std::set<int> onlyMaster = [&] {
            // The master's dead less the joiner's. Kept as a set so that a failure can say how
            // many deaths never crossed.
            std::set<int> out;
            for (int id : seen[0].dead)
                if (!seen[1].dead.count(id)) out.insert(id);
            return out;
        }();
        EXPECT_TRUE(onlyMaster.empty()) << onlyMaster.size() << " deaths on the master only";
        for (int id : seen[1].dead)
            EXPECT_TRUE(seen[0].dead.count(id)) << "view " << id << " died on the joiner only";
        // One roll, and one count, per death and client.
        EXPECT_EQ(Kills(p, 0), static_cast<int>(seen[0].dead.size()));
        // The set holds each dead view once, so a death counted twice makes the tally larger than
        // the set, and a death that was never counted makes it smaller.
        EXPECT_EQ(Kills(p, 1), static_cast<int>(seen[1].dead.size()));
        // The announcement of a wave comes after the deaths that ended the last one, on both.
        for (const auto& [wave, kills] : seen[0].killsAtWave)
            if (wave >= 1 && seen[1].killsAtWave.count(wave)) {
                // Only waves from 1 on that both sides recorded are compared: wave 0 has no
                // earlier wave whose deaths it could follow. The count check above also keeps
                // operator[] from adding a wave the joiner never saw, with 0 kills.
                EXPECT_EQ(seen[1].killsAtWave[wave], kills) << wave;
            }
        // Nobody in this match buys an upgrade, so the castle must still be at its first level on
        // both sides.
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(p.Get(i, [] { return CoopFixture::Castle().level; }), 1);
    }
}

// The hub client of the first game to connect, recording the view ids it has the room destroy.
struct DestroysSent : engine::net::Transport {
    std::unique_ptr<engine::net::Transport> inner;
    // Shared with the test, which reads the list after the fixture has taken ownership of this
    // transport.
    std::shared_ptr<std::vector<int>> ids;
    void Connect(const std::string& v, const std::string& name) override { inner->Connect(v, name); }
    void Disconnect() override { inner->Disconnect(); }
    void JoinLobby() override { inner->JoinLobby(); }
    void LeaveLobby() override { inner->LeaveLobby(); }
    void Matchmake(const engine::net::MatchRequest& r) override { inner->Matchmake(r); }
    // Notes a destroy only if its bytes unpack to exactly one value, the view id, and then passes
    // every message on unchanged, noted or not, so the match runs as it would without the
    // recorder.
    void SendBytes(const std::string& type, const std::string& bytes) override {
        if (type == "destroy")
            if (auto args = engine::net::UnpackValues(bytes); args && args->size() == 1)
                ids->push_back((*args)[0].AsInt());
        inner->SendBytes(type, bytes);
    }
    void LeaveRoom() override { inner->LeaveRoom(); }
    void Poll(std::vector<engine::net::TransportEvent>& out) override { inner->Poll(out); }
};

TEST(CoopEnemyMatch, OnceAWaveIsOverTheMasterHasTheRoomLetGoOfItsEnemies) {
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    auto sent = std::make_shared<std::vector<int>>();
    // These locals are captured by reference, so they have to be declared above the fixture and
    // outlive it.
    bool first = true;
    CoopFixture p{[&] {
                      std::unique_ptr<engine::net::Transport> client = hub->NewClient();
                      // The exchange returns the old value: the first call gets true and goes on
                      // to wrap its client, each later call gets false and returns the plain one.
                      // The first game to connect is the master, whose destroys are wanted.
                      if (!std::exchange(first, false)) return client;
                      auto recording = std::make_unique<DestroysSent>();
                      recording->inner = std::move(client);
                      recording->ids = sent;
                      // The conversion is spelled out because both returns of a lambda without a
                      // declared return type must have the same type.
                      return std::unique_ptr<engine::net::Transport>(std::move(recording));
                  },
                  false, true, true};
    p.peers.UseFrameClock(*hub);
    ASSERT_TRUE(p.Start());
    // The views of the first wave's enemies, as the joiner set them up.
    std::set<int> firstWave;
    ASSERT_TRUE(p.StepUntil(
        [&] {
            // Collecting stops as soon as the joiner leaves wave 0, so that no enemy of the second
            // wave gets into the set. The wait itself ends on the master's wave, by which time its
            // destroys must have been sent.
            if (p.Wave(1) == 0)
                p.Run(1, [&] {
                    for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
                        if (e->setUp()) firstWave.insert(e->GetComponent<engine::net::NetworkView>()->viewID());
                });
            return p.Wave(0) >= 1;
        },
        60 * 240));
    // With an empty set the loops below would pass without checking anything.
    ASSERT_FALSE(firstWave.empty());
    // Exactly one destroy per view: 0 would mean that the room was never told to let go of the
    // enemy, 2 that it was told twice.
    for (int id : firstWave)
        EXPECT_EQ(std::count(sent->begin(), sent->end(), id), 1) << "view " << id;
    // None of those is still on either client.
    for (int i = 0; i < 2; ++i)
        for (int id : firstWave)
            EXPECT_EQ(p.Get(i, [id] { return RoomService::Get().FindView(id); }), nullptr) << i << " view " << id;
}

TEST(CoopEnemyMatch, AfterTheMasterLeavesMidWaveTheJoinerTargetsItsEnemiesAndPlaysOn) {
    RealMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    m.hub->SetFaults({6, 0.2, true});
    // Waiting until the joiner holds four enemies makes sure that it inherits a field in play
    // rather than an empty one.
    ASSERT_TRUE(
        p.StepUntil([&] { return p.Get(1, [] { return engine::FindObjectsOfType<EnemyPUN>().size(); }) >= 4; }, 1200));
    // Taken before the master leaves, so that the later wait proves that the joiner got past the
    // wave it inherited.
    const int wave = p.Wave(1);
    // Loading another scene is how the first game leaves the match here; the joiner must then
    // become the master within 300 frames.
    p.Run(0, [] { engine::SceneManager::LoadScene("LoadingShop"); });
    ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [] { return RoomService::Get().IsMasterClient(); }); }, 300));
    // The new master picks a target for every enemy it has.
    p.Step(10);
    // Dead enemies and those not yet set up are passed over, as they need no target. An empty
    // field also gives true, so the check rests on the enemies awaited above.
    EXPECT_TRUE(p.Get(1, [] {
        for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
            if (!e->isdeath && e->setUp() && !e->_target) return false;
        return true;
    }));
    ASSERT_TRUE(p.StepUntil([&] { return p.Wave(1) > wave; }, 60 * 120));
    EXPECT_GT(Kills(p, 1), 0);
    EXPECT_FALSE(p.Get(1, [] { return CoopFixture::Match().checkLose; }));
}

TEST(CoopEnemyMatch, AJoinerThreeSecondsLateGetsEveryTargetAnnouncement) {
    RealMatch m;
    CoopFixture& p = m.p;
    // The joiner comes in 180 frames late, three seconds at 60 frames each, so the master's first
    // enemies may have been given their targets before it is there to hear of them.
    ASSERT_TRUE(p.Start(180));
    // Counts the living, set-up enemies of one client and how many of those have a target. Both
    // numbers come from a single call and so from the same frame, which makes them comparable.
    const auto targeted = [&](int i) {
        return p.Get(i, [] {
            int set = 0, aimed = 0;
            for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
                if (e->setUp() && !e->isdeath) {
                    ++set;
                    aimed += e->_target ? 1 : 0;
                }
            return std::pair{set, aimed};
        });
    };
    ASSERT_TRUE(p.StepUntil([&] { return targeted(1).first >= 4; }, 600));
    p.Step(3);
    const auto [set, aimed] = targeted(1);
    EXPECT_EQ(aimed, set);
    // No step runs between the two readings, so this compares the same moment: the joiner may lag
    // behind the master, but must not have more living enemies set up than the master has.
    EXPECT_GE(targeted(0).first, set);
}

TEST(CoopEnemyMatch, TheTowersShotsHitTheRealEnemiesOnBothClients) {
    // The games' own fighters stand idle by the castle: only the towers hurt the enemies, the master's shots on
    // both clients.
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    CoopFixture p{[hub] { return hub->NewClient(); }, false, false, true};
    p.peers.UseFrameClock(*hub);
    ASSERT_TRUE(p.Start());
    // The view ids of the enemies below full health on one client. Ids rather than pointers,
    // because each game has its own copy of an enemy and only the id is common to both.
    const auto hurt = [&](int i) {
        return p.Get(i, [] {
            std::set<int> out;
            for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
                if (e->setUp() && e->HealthMaxEnemy < e->currentHealthMax)
                    out.insert(e->GetComponent<engine::net::NetworkView>()->viewID());
            return out;
        });
    };
    // The first slot, its rapid-fire tower, opens at castle level 5.
    p.Run(0, [] {
        // The diamonds come first because the loop has no other way out than the castle reaching
        // level 5: a refused purchase would leave the level where it is and the loop running.
        GameManager::totalDiamond = 100;
        while (CoopFixture::Castle().level < 5)
            CoopFixture::Castle().OnClickUpgradeCastle();
    });
    // Each side having some hurt enemy is not enough, as they could be different ones; the
    // intersection below looks for one enemy hurt on both. The two sets are read without a step in
    // between, and std::set gives set_intersection the sorted ranges it requires.
    ASSERT_TRUE(p.StepUntil([&] { return !hurt(0).empty() && !hurt(1).empty(); }, 60 * 60));
    std::set<int> both;
    const std::set<int> a = hurt(0), b = hurt(1);
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(both, both.begin()));
    EXPECT_FALSE(both.empty());
}

TEST(CoopEnemyMatch, ABlockedGunHitShowsItsSparkOnBothClients) {
    RealMatch m;
    ASSERT_TRUE(m.p.Start());
    // An enemy fit for the hit: set up, alive and with neither of the two flags raised. The wait
    // and the hit share this test, and no step runs between them, so the enemy found by the wait
    // is still there to be hit on either client.
    const auto open = [](const EnemyPUN* e) { return e->setUp() && !e->isdeath && !e->isInstance && !e->isShield; };
    const auto ready = [&](int i) {
        return m.p.Get(i, [&] {
            const auto all = engine::FindObjectsOfType<EnemyPUN>();
            return std::any_of(all.begin(), all.end(), open);
        });
    };
    ASSERT_TRUE(m.p.StepUntil([&] { return ready(0) && ready(1); }, 60 * 60));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        m.p.Run(i, [&] {
            // The capture spans the hit alone, so a "nothing at" line found in it can only come
            // from the hit. The spark is looked for in the same Run, with no step in between, and
            // therefore has to exist as soon as Hit_Player returns.
            engine::Log::StartCapture();
            for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
                if (open(e)) {
                    e->crrStage = 150; // a stage whose enemies take no gun hit
                    e->Hit_Player(PlayerHit(1000, 0, true, false));
                    break;
                }
            engine::Log::StopCapture();
            EXPECT_FALSE(engine::Log::CapturedContains("nothing at"));
            EXPECT_NE(engine::GameObject::Find("shield"), nullptr);
        });
    }
}

TEST(CoopEnemyMatch, AMasterWhoseJoinerDropsPlaysItsWavesOnAlone) {
    RealMatch m;
    CoopFixture& p = m.p;
    ASSERT_TRUE(p.Start());
    m.hub->SetFaults({6, 0.2, true});
    // Three kills first, so that the joiner drops out of a fight that is under way.
    ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, [] { return DefensePUN::tally.kills; }) >= 3; }, 60 * 60));
    // The hub numbers its clients from 1, so client 2 is the joiner, game 1 of the fixture. The
    // wave is read right after the drop: the next one has to come from the master on its own.
    m.hub->DropClient(2);
    const int wave = p.Wave(0);
    ASSERT_TRUE(p.StepUntil([&] { return p.Wave(0) > wave; }, 60 * 120));
    EXPECT_FALSE(p.Get(0, [] { return CoopFixture::Match().checkLose; }));
    p.Step(2); // the new wave's enemies take their targets in their first frame
    EXPECT_TRUE(p.Get(0, [] {
        for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>())
            if (!e->isdeath && e->setUp() && !e->_target) return false;
        return true;
    }));
}

// The castle's and two towers' levels on one client.
std::array<int, 3> Levels() {
    // A tower that is not found counts as level 0, so a client lacking it shows up as a difference
    // in the comparison instead of a null access. The order is castle, cannon, normal gun, and
    // callers index by it.
    const auto level = [](auto* tower) { return tower ? tower->level : 0; };
    return {CoopFixture::Castle().level, level(CoopFixture::Tower<CannonGunPUN>()),
            level(CoopFixture::Tower<NormalGunPUN>())};
}

TEST(CoopEnemyMatch, CastleAndTowerLevelsAgreeEveryFrameOnceTheCallsHaveArrived) {
    for (const int delay : {0, 6, 18}) {
        SCOPED_TRACE("delay " + std::to_string(delay));
        RealMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start());
        m.hub->SetFaults({delay, 0.2, true});
        for (int i = 0; i < 2; ++i)
            p.Run(i, [] { GameManager::totalDiamond = 200; });
        // Who pays for what, and when: both sides buy, once both in the same frame.
        struct Buy {
            // The peer is the game that pays; the purchase runs inside that game and reaches the
            // other over the hub.
            int frame, peer;
            std::function<void()> pay;
        };
        const auto castle = [] { CoopFixture::Castle().OnClickUpgradeCastle(); };
        const auto cannon = [] { CoopFixture::Tower<CannonGunPUN>()->OnclickUpgrade(); };
        const auto normal = [] { CoopFixture::Tower<NormalGunPUN>()->OnclickUpgrade(); };
        // At frames 150 and 260 both sides buy the same thing in one frame, and each such pair is
        // worth one level. The castle goes from 1 to 2 at frame 30, to 3 at 90 and to 4 at 260;
        // the cannon goes from 1 to 2 at 150; the normal gun goes to 2 at 200 and to 3 at 320. The
        // levels expected at the end follow from this table, so change them together.
        const Buy buys[] = {{30, 0, castle},  {90, 1, castle},  {150, 1, cannon}, {150, 0, cannon},
                            {200, 0, normal}, {260, 1, castle}, {260, 0, castle}, {320, 1, normal}};
        // The quiet time after which a purchase must have reached both sides, there and back plus
        // ten frames: 10 at delay 0, 46 at delay 18.
        const int settle = 2 * delay + 10;
        int lastChange = 0, compared = 0;
        std::array<std::array<int, 3>, 2> before{p.Get(0, Levels), p.Get(1, Levels)};
        for (int frame = 0; frame < 600; ++frame) {
            for (const Buy& b : buys)
                if (b.frame == frame) p.Run(b.peer, b.pay);
            p.Step();
            const std::array<std::array<int, 3>, 2> now{p.Get(0, Levels), p.Get(1, Levels)};
            // A change on either side restarts the quiet time. At delay 0 a change at frame 30
            // holds the comparison back until frame 40. Two sides that settle on different levels
            // stop changing, so they do get compared and fail.
            if (now != before) lastChange = frame;
            before = now;
            if (frame - lastChange < settle) continue;
            ++compared;
            ASSERT_EQ(now[1], now[0]) << "frame " << frame;
        }
        // Guards against a run whose levels never rest long enough for a single comparison.
        EXPECT_GT(compared, 0);
        for (int i = 0; i < 2; ++i) {
            const std::array<int, 3> levels = p.Get(i, Levels);
            EXPECT_EQ(levels[0], 4) << i;
            EXPECT_EQ(levels[1], 2) << i;
            EXPECT_EQ(levels[2], 3) << i;
        }
    }
}

// Writes the bits of the float as an integer, so that 1.0 becomes 1065353216. Printing the value
// itself would round it to six decimals, and two runs that had drifted apart by less would look
// equal.
std::string FloatBits(float v) { return std::to_string(std::bit_cast<std::uint32_t>(v)); }

// What the master's world holds, to compare two runs from one seed: the match, the castle, the drops and every
// co-op enemy (view, place, health, wave stats, target, death).
std::string MastersWorld() {
    const DefensePUN& match = CoopFixture::Match();
    const CastlePUN& castle = CoopFixture::Castle();
    // The slashes keep neighbouring numbers apart: without them 1 and 12 would read the same as 11
    // and 2.
    std::string d = std::to_string(match.countWave) + "/" + std::to_string(match.countEnemyOfTurn) + "/" +
                    std::to_string(castle.level) + "/" + std::to_string(castle.curHpMax) + "/" +
                    std::to_string(DefensePUN::tally.kills) + "/" + std::to_string(GameManager::totalDiamond) + "/" +
                    std::to_string(engine::FindObjectsOfType<DiamondPUN>().size()) + "/" +
                    std::to_string(engine::FindObjectsOfType<MedalPUN>().size()) + ":";
    std::vector<EnemyPUN*> enemies = engine::FindObjectsOfType<EnemyPUN>();
    const auto viewOf = [](const engine::Component& c) { return c.GetComponent<engine::net::NetworkView>()->viewID(); };
    // Sorted by view id, so that the text does not depend on the order in which the objects are
    // found. Each enemy needs a NetworkView here, as its id is read without a check.
    std::sort(enemies.begin(), enemies.end(), [&](auto* a, auto* b) { return viewOf(*a) < viewOf(*b); });
    for (EnemyPUN* e : enemies) {
        // An enemy without a target, or with one that has no view, is written with target 0.
        const engine::GameObject* target = e->_target.get();
        const auto* targetView = target ? target->GetComponent<engine::net::NetworkView>() : nullptr;
        const engine::Vector3 at = e->transform()->position();
        // The '#' appears only in an enemy's entry; the test searches for it to know that the
        // field was not empty.
        d += " " + std::to_string(viewOf(*e)) + "@" + FloatBits(at.x) + "," + FloatBits(at.y) + "#" +
             FloatBits(e->HealthMaxEnemy) + "/" + std::to_string(e->currentHealthMax) + "/" +
             std::to_string(e->damageEnemy) + ">" + std::to_string(targetView ? targetView->viewID() : 0) +
             (e->isdeath ? "x" : "");
    }
    return d;
}

TEST(CoopEnemyMatch, AHostileJoinersCallsOnTheRealEnemiesChangeNothingOfTheMastersWorld) {
    std::string worlds[2];
    // Both runs take the same steps and differ only in the joiner's calls, so any difference
    // between the two texts comes from those calls. A step added to one branch alone would break
    // the comparison.
    for (const bool hostile : {false, true}) {
        SCOPED_TRACE(hostile ? "hostile" : "calm");
        RealMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start());
        ASSERT_TRUE(p.StepUntil(
            [&] { return p.Get(1, [] { return engine::FindObjectsOfType<EnemyPUN>().size(); }) >= 3; }, 600));
        p.Step(30);
        if (hostile)
            for (int twice = 0; twice < 2; ++twice)
                p.Run(1, [] {
                    RoomService& s = RoomService::Get();
                    // Sends to the others only, so the joiner does not carry out its own calls.
                    // The view must exist on the joiner, because FindView's result is
                    // dereferenced.
                    const auto send = [&](int view, const char* method, engine::net::NetArgs args) {
                        s.Rpc(*s.FindView(view), method, RpcTarget::Others, args, false);
                    };
                    // The view of the joiner's own fighter, told from the master's by its owner.
                    // It is both the target named in the calls on the enemies and the view for
                    // which a death is sent.
                    int mine = 0;
                    for (auto* f : engine::FindObjectsOfType<testing_support::FightingStandIn>())
                        if (auto* v = f->GetComponent<engine::net::NetworkView>(); v->ownerActor() == s.LocalActor())
                            mine = v->viewID();
                    // A fresh id under which the joiner makes no object, named in the calls on the
                    // match below.
                    const int id = s.AllocateViewID();
                    for (EnemyPUN* e : engine::FindObjectsOfType<EnemyPUN>()) {
                        const int enemy = e->GetComponent<engine::net::NetworkView>()->viewID();
                        send(enemy, "ChangeTargetRpc", {mine});
                        send(DefensePUN::kViewId, "SetEnemyProperties", {enemy});
                    }
                    send(mine, "DeathRpc", {});
                    send(CastlePUN::kViewId, "DeathRpc", {});
                    send(DefensePUN::kViewId, "SetEnemyProperties", {id});
                    send(DefensePUN::kViewId, "DropDiamond", {engine::Vector3{0.f, 0.f, 0.f}, id});
                    send(DefensePUN::kViewId, "DropMedal", {engine::Vector3{0.f, 0.f, 0.f}, id});
                    send(DefensePUN::kViewId, "SetWaveToText", {50});
                });
        p.Step(180);
        worlds[hostile ? 1 : 0] = p.Get(0, MastersWorld);
    }
    // Two empty fields would also be equal. Looking at the calm run is enough, since the hostile
    // one has to match it.
    EXPECT_NE(worlds[0].find('#'), std::string::npos) << "enemies on the field";
    EXPECT_EQ(worlds[1], worlds[0]);
}

// Views cannot name split children, so a child counts toward the wave on the client that made it.
TEST(CoopEnemyMatch, AWaveEndsOnceTheMastersSplitChildrenAreDead) {
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    CoopFixture p{[hub] { return hub->NewClient(); }};
    p.peers.UseFrameClock(*hub);
    ASSERT_TRUE(p.Start());
    // With the periodic spawns cancelled and the field cleared, the splitter made below is the
    // only enemy this wave still has.
    p.Run(0, [] {
        DefensePUN& m = CoopFixture::Match();
        m.CancelInvoke("SpawnEnemiesFromLeft");
        m.CancelInvoke("SpawnEnemiesFromRight");
    });
    p.KillAll();
    ASSERT_TRUE(p.StepUntil([&] { return p.Enemies(0) == 0 && p.Enemies(1) == 0; }));
    constexpr const char* kSplitter = "Test/CoopSplitter";
    // The template is registered in both games, as each builds its own copy of the room object
    // from this name.
    for (int i = 0; i < 2; ++i)
        p.Run(i, [] {
            engine::Resources::RegisterIfAbsent(
                kSplitter, [](engine::GameObject& go) { content::BuildCoopEnemy(go, EnemyKind::kSplitter); });
            GameManager::AllEnemy.clear();
        });
    const int wave = p.Wave(0);
    const int id = p.Get(0, [] {
        DefensePUN& m = CoopFixture::Match();
        m.countEnemyOfTurn = std::max(m.maxWave, 1); // this wave's spawns are all out
        engine::GameObject* go = RoomService::Get().InstantiateRoomObject(kSplitter, {-8.f, -2.05f, 0.f}, 0.f);
        const int view = go->GetComponent<engine::net::NetworkView>()->viewID();
        RoomService::Get().FindView(DefensePUN::kViewId)->RPC("SetEnemyProperties", RpcTarget::All, {view});
        return view;
    });
    // Looks the enemy up anew at each call instead of keeping a pointer, and gives null once its
    // view is gone.
    const auto enemy = [id]() -> EnemyPUN* {
        engine::net::NetworkView* view = RoomService::Get().FindView(id);
        return view ? view->gameObject()->GetComponent<EnemyPUN>() : nullptr;
    };
    ASSERT_TRUE(p.StepUntil([&] {
        return p.Get(0, [&] { return enemy() && enemy()->setUp(); }) &&
               p.Get(1, [&] { return enemy() && enemy()->setUp(); });
    }));
    p.Step(30);
    // The blow falls in the master's game alone; the joiner's copy has to die and split through
    // what the master sends, which the wait for two children on both sides confirms.
    p.Run(0, [&] { enemy()->Hit_Player(PlayerHit(100000000, Hit::kIndirect, false, false)); });
    // The search by base class finds the co-op enemies as well. The cast leaves those out, so that
    // only living children without a view of their own are counted.
    const auto children = [&](int i) {
        return p.Get(i, [] {
            int n = 0;
            for (EnemyController* c : engine::FindObjectsOfType<EnemyController>())
                n += !c->isdeath && dynamic_cast<EnemyPUN*>(c) == nullptr ? 1 : 0;
            return n;
        });
    };
    ASSERT_TRUE(p.StepUntil([&] { return children(0) == 2 && children(1) == 2; }, 600));
    // The periodic calls were cancelled, so the spawn method is called by hand, now that this wave
    // has no spawns left and only the children stand in the way of the next one.
    p.Run(0, [] { CoopFixture::Match().SpawnEnemiesFromRight(); });
    // The joiner's children end; the master's live on, and so does the wave.
    const auto killChildren = [](int i, CoopFixture& f) {
        f.Run(i, [] {
            for (EnemyController* c : engine::FindObjectsOfType<EnemyController>())
                if (dynamic_cast<EnemyPUN*>(c) == nullptr && !c->isdeath)
                    c->Hit_Player(PlayerHit(100000000, Hit::kIndirect, false, false));
        });
    };
    // Halves split again: a client's children are all gone after a few rounds.
    const auto endChildren = [&](int i) {
        // The 60 steps after each round give the new halves time to appear before they are
        // counted. The limit of four rounds turns children that will not die into a failed
        // assertion instead of an endless loop.
        for (int round = 0; round < 4 && children(i) > 0; ++round) {
            killChildren(i, p);
            p.Step(60);
        }
        return children(i) == 0;
    };
    ASSERT_TRUE(endChildren(1));
    // Three seconds in which a wave that ended on the joiner's count would show. The master's
    // children must still be alive afterwards, otherwise the unchanged wave would prove nothing.
    p.Step(60 * 3);
    EXPECT_EQ(p.Wave(0), wave);
    EXPECT_EQ(p.Wave(1), wave);
    EXPECT_GT(children(0), 0);
    ASSERT_TRUE(endChildren(0));
    EXPECT_TRUE(p.StepUntil([&] { return p.Wave(0) == wave + 1 && p.Wave(1) == wave + 1; }, 60 * 4));
}

// Where every co-op enemy copy of one client stands and what it has left, to the last bit.
std::string EnemiesExactly() {
    std::vector<EnemyPUN*> enemies = engine::FindObjectsOfType<EnemyPUN>();
    const auto viewOf = [](const engine::Component& c) { return c.GetComponent<engine::net::NetworkView>()->viewID(); };
    // Same ordering by view id as in MastersWorld, so that equal fields give equal text.
    std::sort(enemies.begin(), enemies.end(), [&](auto* a, auto* b) { return viewOf(*a) < viewOf(*b); });
    std::string d;
    for (EnemyPUN* e : enemies) {
        const engine::Vector3 at = e->transform()->position();
        d += " " + std::to_string(viewOf(*e)) + "@" + FloatBits(at.x) + "," + FloatBits(at.y) + "#" +
             FloatBits(e->HealthMaxEnemy) + (e->isdeath ? "x" : "");
    }
    return d;
}

TEST(CoopEnemyMatch, TwoCalmRunsOfOneSeedAgreeOnEveryEnemysPlaceAndHealthEveryFrame) {
    std::vector<std::string> runs[2];
    for (std::vector<std::string>& frames : runs) {
        RealMatch m;
        CoopFixture& p = m.p;
        ASSERT_TRUE(p.Start());
        for (int f = 0; f < 60 * 40; ++f) {
            p.Step();
            // Both clients go into one entry, so a run has to repeat itself on the joiner's side
            // as well as on the master's.
            frames.push_back(p.Get(0, EnemiesExactly) + " |" + p.Get(1, EnemiesExactly));
        }
    }
    EXPECT_NE(runs[0].back().find('#'), std::string::npos) << "enemies on the field";
    // Fatal on purpose, because the loop below uses one index for both runs. The assertion in the
    // loop is fatal too, so the frame it reports is the first at which the runs part.
    ASSERT_EQ(runs[1].size(), runs[0].size());
    for (std::size_t f = 0; f < runs[0].size(); ++f)
        ASSERT_EQ(runs[1][f], runs[0][f]) << "frame " << f;
}

// The joiner pays for towers over a poor wire and is then cut off mid-wave: the master keeps every level bought and
// plays its waves on with the real enemies, the joiner loses there.
TEST(CoopEnemyMatch, AJoinerCutOffAfterBuyingTowersLeavesTheMasterItsLevelsAndItsWaves) {
    for (const int delay : {0, 6, 18}) {
        SCOPED_TRACE("delay up to " + std::to_string(delay) + " polls");
        std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
        // Plain pointers to transports that the fixture owns, usable only while it lives. The
        // factory fills the list by reference, so it is declared above the fixture.
        std::vector<FaultyTransport*> wires;
        CoopFixture p{[&] {
                          // Each game gets its own wire with its own seed, taken before the wire
                          // joins the list: 3 for the first, 4 for the second. Unlike faults set
                          // on the hub after Start, these are in force from the first connection
                          // on.
                          auto wire = std::make_unique<FaultyTransport>(hub->NewClient(),
                                                                        FaultyTransport::Faults{.delayPolls = 0,
                                                                                                .streamDropChance = 0.2,
                                                                                                .reorderStreams = true,
                                                                                                .delayPollsMax = delay},
                                                                        static_cast<uint32_t>(wires.size() + 3));
                          wires.push_back(wire.get());
                          return wire;
                      },
                      false, true, true};
        p.peers.UseFrameClock(*hub);
        ASSERT_TRUE(p.Start());
        // The cut below takes wires[1] for the joiner's, which holds only if each game connected
        // exactly once, in order.
        ASSERT_EQ(wires.size(), 2u);
        const auto levels = [&](int i) { return p.Get(i, Levels); };
        for (int i = 0; i < 2; ++i)
            p.Run(i, [] { GameManager::totalDiamond = 200; });
        // The master opens the first slot (castle level 5), the joiner raises its rapid-fire tower twice.
        p.Run(0, [] {
            while (CoopFixture::Castle().level < 5)
                CoopFixture::Castle().OnClickUpgradeCastle();
        });
        // The joiner can buy the tower only once the castle's level 5 has reached it, because that
        // level opens the slot.
        ASSERT_TRUE(p.StepUntil([&] { return levels(1)[0] == 5; }, 600));
        for (int twice = 0; twice < 2; ++twice) {
            p.Run(1, [] { CoopFixture::Tower<NormalGunPUN>()->OnclickUpgrade(); });
            p.Step(3);
        }
        // Two purchases take the tower from level 1 to 3. Both sides must show this before the
        // cut, so that no purchase is still on its way when the wire goes dead.
        ASSERT_TRUE(p.StepUntil([&] { return levels(0)[2] == 3 && levels(1)[2] == 3; }, 600));
        ASSERT_TRUE(
            p.StepUntil([&] { return p.Get(1, [] { return engine::FindObjectsOfType<EnemyPUN>().size(); }) >= 3; }));
        const int kills = Kills(p, 0);
        wires[1]->Cut();
        ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [] { return CoopFixture::Match().checkLose; }); }, 240));
        EXPECT_EQ(p.Get(1, [] { return DefensePUN::tally.result; }), "disconnected");
        // The master hears of the loss later than the joiner. Reading the wave only once it is
        // alone in the room makes sure that the next wave is reached without the joiner.
        ASSERT_TRUE(p.StepUntil([&] { return p.peers.PlayersInRoom(0) == 1; }, 60 * 30));
        const int wave = p.Wave(0);
        ASSERT_TRUE(p.StepUntil([&] { return p.Wave(0) > wave; }, 60 * 120)) << "kills " << Kills(p, 0);
        EXPECT_GT(Kills(p, 0), kills);
        const std::array<int, 3> kept = levels(0);
        // Index 0 is the castle and 2 the normal gun; the cannon at 1 is left out, as nobody
        // bought it here.
        EXPECT_EQ(kept[0], 5);
        EXPECT_EQ(kept[2], 3);
        p.Run(0, [] {
            EXPECT_FALSE(CoopFixture::Match().checkLose);
            EXPECT_TRUE(RoomService::Get().IsMasterClient());
            // The rapid-fire tower still stands and shoots at the real enemies on the master's own client.
            EXPECT_TRUE(CoopFixture::Tower<NormalGunPUN>()->gameObject()->activeInHierarchy());
        });
    }
}

} // namespace
