// Four real games play a whole arena match, 9:59 to 0:0, over the in-memory room service on a poor network: every
// message delayed by its own draw of 0 to 300 ms (none overtaking another of its sender), stream updates lost and
// reordered, one player's connection lost at 200 s and the master gone to the background at 300 s. The point changes
// hands eight times on a script; every client that stays holds the same record, pots, box pairs, captures, holder and
// end, each sees one result, and the coins paid in are the coins paid out. The same whole match over the real room
// server, the faults made by a wrapper round each game's transport, with the server's clock and the frames four times
// as fast as the wall. Shorter runs: the capture counts after a flip lost before a hand-over and for a later joiner,
// and hand-overs by a master gone to the background at awkward moments, from several seeds.
#include "arena/ArenaController.h"
#include "arena/ArenaFighter.h"
#include "arena/ArenaPots.h"
#include "arena/TargetController.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/net/FaultyTransport.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "platform/net/WebSocketTransport.h"
#include "play/SystemLoseController.h"
#include "play/SystemWinController.h"
#include "state/GameManager.h"
#include "support/ArenaWorldsFixture.h"
#include "support/LobbyFixture.h"
#include "support/PacedFrames.h"
#include "support/RoomServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using engine::net::RoomService;

TargetController* Point() {
    engine::GameObject* go = engine::GameObject::FindWithTag(TargetController::kTag);
    return go ? go->GetComponent<TargetController>() : nullptr;
}

// What a client that stays holds of the match.
struct Match {
    std::string joined;
    int blue = 0, red = 0, timesBoxLeft = 0, captures = 0, capturesBlue = 0, capturesRed = 0, holder = 0;
    int endCode = -1;
    bool operator==(const Match&) const = default;
};

Match Read() {
    Match m;
    const ArenaController* arena = ArenaController::Find();
    if (!arena) return m;
    for (const ArenaPots::Entry& e : arena->pots().joined())
        m.joined += std::to_string(e.actor) + ":" + std::to_string(e.team) + " ";
    m.blue = arena->moneyTeamA;
    m.red = arena->moneyTeamB;
    m.timesBoxLeft = arena->timesBoxLeft;
    if (const TargetController* p = Point()) {
        m.captures = p->captures;
        m.capturesBlue = p->capturesBlue;
        m.capturesRed = p->capturesRed;
        m.holder = p->isTeam;
    }
    m.endCode = arena->endCode;
    return m;
}

std::ostream& operator<<(std::ostream& os, const Match& m) {
    return os << "joined " << m.joined << " pots " << m.blue << "/" << m.red << " boxLeft " << m.timesBoxLeft
              << " captures " << m.captures << " (" << m.capturesBlue << " blue, " << m.capturesRed << " red) holder "
              << m.holder << " end " << m.endCode;
}

// The holder's 90 s never run out before the other side takes the point from it: each take comes 70 s of the
// clock after the last, and the last one, at 1:19, still holds the point at 0:0.
struct Take {
    int clock;
    int side; // 2 blue, 1 red
};
constexpr Take kTakes[] = {{569, 2}, {499, 1}, {429, 2}, {359, 1}, {289, 2}, {219, 1}, {149, 2}, {79, 1}};

class ArenaFaults : public testing_support::ArenaWorldsFixture {
  protected:
    ArenaFaults() : ArenaWorldsFixture(11) {}

    bool Present(int i) const { return i != dropped_; }
    template <class F> bool AllPresent(F&& f) {
        for (int i = 0; i < kPlayers; ++i)
            if (Present(i) && !peers_->Get(i, f)) return false;
        return true;
    }
    // Steps until every client that stays shows the clock at VALUE or below.
    void RunToClock(int value) {
        ASSERT_TRUE(StepUntil(
            [&] { return AllPresent([&] { return ArenaController::Find()->ClockValue() <= value; }); }, 60 * 620))
            << value;
    }
    void Walk(const std::vector<int>& who, float x) {
        for (int i : who)
            peers_->Run(i, [x] { Mine()->transform()->SetPosition({x, 0.2f, 0.f}); });
    }
    int Team(int i) {
        return peers_->Get(i, [] { return Mine()->team; });
    }
    bool Master(int i) {
        return peers_->Get(i, [] { return RoomService::Get().IsMasterClient(); });
    }

    int dropped_ = -1;
};

TEST_F(ArenaFaults, AWholeMatchOverAPoorNetworkEndsAlikeForEveryoneWhoStays) {
    hub_->SetFaults({.delayPolls = 0, .streamDropChance = 0.3, .reorderStreams = true, .delayPollsMax = 18});
    Enter();
    std::vector<int> blues, reds;
    for (int i = 0; i < kPlayers; ++i)
        (Team(i) == 0 ? blues : reds).push_back(i);
    ASSERT_EQ(blues.size(), 2u);
    ASSERT_EQ(reds.size(), 2u);
    // The red who is not the master loses its connection; the other red walks.
    const int lost = Master(reds[0]) ? reds[1] : reds[0];
    const int red = lost == reds[0] ? reds[1] : reds[0];
    Walk({0, 1, 2, 3}, 6.f);

    int captures = 0;
    for (const Take& t : kTakes) {
        RunToClock(t.clock);
        if (t.side == 2) {
            Walk({red}, 6.f);
            Walk(blues, -1.f);
        } else {
            Walk(blues, -8.f);
            Walk({red}, 1.f);
        }
        ++captures;
        ASSERT_TRUE(StepUntil([&] { return AllPresent([&] { return Point()->isTeam == t.side; }); }, 60 * 8))
            << "take " << captures << ": " << peers_->Get(0, Read) << " | " << peers_->Get(1, Read) << " | "
            << peers_->Get(2, Read) << " | " << peers_->Get(3, Read) << " progress "
            << peers_->Get(0, [] { return Point()->progressTarget; }) << " clock "
            << peers_->Get(0, [] { return ArenaController::Find()->ClockValue(); }) << " at " << peers_->Get(0, [] {
                   std::string s;
                   for (const auto& f : ArenaFighter::listPlayerArena())
                       s += std::to_string(f->team) + "@" + std::to_string(f->transform()->position().x) +
                            (f->isDeath ? "dead " : " ");
                   return s;
               });
        if (t.clock == 429) {
            // 200 s in: the red that does not walk loses its connection.
            RunToClock(399);
            hub_->DropClient(lost + 1);
            dropped_ = lost;
            ASSERT_TRUE(StepUntil([&] { return !peers_->Get(lost, [] { return RoomService::Get().InRoom(); }); }, 60));
        }
        if (t.clock == 359) {
            // 300 s in: the master goes to the background and back; the next player takes over.
            RunToClock(299);
            int master = -1;
            for (int i = 0; i < kPlayers; ++i)
                if (Present(i) && Master(i)) master = i;
            ASSERT_GE(master, 0);
            peers_->Run(master, [] { engine::World::Current().SendApplicationPause(true); });
            Step();
            peers_->Run(master, [] { engine::World::Current().SendApplicationPause(false); });
            ASSERT_TRUE(StepUntil([&] { return Present(master) && !Master(master); }, 120));
        }
    }
    ASSERT_TRUE(StepUntil([&] { return AllPresent([] { return ArenaController::Find()->isEnd; }); }, 60 * 120));
    Step(60);

    std::vector<int> stayed;
    for (int i = 0; i < kPlayers; ++i)
        if (Present(i)) stayed.push_back(i);
    const Match first = peers_->Get(stayed[0], Read);
    EXPECT_EQ(first.endCode, 1) << "red held the point at 0:0";
    EXPECT_EQ(first.holder, 1);
    EXPECT_EQ(first.captures, captures);
    EXPECT_EQ(first.capturesBlue, 4);
    EXPECT_EQ(first.capturesRed, 4);
    EXPECT_EQ(first.blue, 20000);
    EXPECT_EQ(first.red, 20000);
    EXPECT_EQ(first.timesBoxLeft, 0) << "every pair fell, none below 0";
    for (int i : stayed)
        EXPECT_EQ(peers_->Get(i, Read), first) << "player " << i;

    // One result each, and the coins paid in are the coins paid out (the lost player's stake stays in its pot).
    Step(300);
    int coins = 0;
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        coins += peers_->Get(i, [] { return GameManager::totalCoin; });
        if (!Present(i)) {
            EXPECT_EQ(peers_->Get(i, [] { return GameManager::totalCoin; }), 15000);
            continue;
        }
        const auto results = peers_->Get(i, [] {
            return engine::FindObjectsOfType<SystemWinController>().size() +
                   engine::FindObjectsOfType<SystemLoseController>().size();
        });
        EXPECT_EQ(results, 1u);
        EXPECT_EQ(peers_->Get(i, [] { return ArenaController::coinBonus; }), i == red ? 40000 : 0);
    }
    EXPECT_EQ(coins, kPlayers * 25000);
}

// The flips of the point a client counts are the point's controller's, also for one that saw a flip the next
// controller never saw, and for one that came after the point changed hands.
TEST_F(ArenaFaults, EveryClientCountsTheCapturesOfThePointsController) {
    Enter();
    std::vector<int> blues, reds;
    for (int i = 0; i < kPlayers; ++i)
        (Team(i) == 0 ? blues : reds).push_back(i);
    int master = -1;
    for (int i = 0; i < kPlayers; ++i)
        if (Master(i)) master = i;
    ASSERT_GE(master, 0);
    const int red = Team(master) != 0 ? master : reds[0];
    Walk({0, 1, 2, 3}, 6.f);
    Walk(blues, -1.f);
    ASSERT_TRUE(StepUntil([&] { return All([] { return Point()->isTeam == 2; }); }, 120));
    // Red drains the point while every update of it is lost: the master alone sees it flip, then hands over.
    Walk(blues, -8.f);
    Walk({red}, 1.f);
    Step(30);
    hub_->SetFaults({.streamDropChance = 1.0});
    ASSERT_TRUE(StepUntil([&] { return peers_->Get(master, [] { return Point()->isTeam == 1; }); }, 60 * 6));
    peers_->Run(master, [] { engine::World::Current().SendApplicationPause(true); });
    Step();
    peers_->Run(master, [] { engine::World::Current().SendApplicationPause(false); });
    ASSERT_TRUE(StepUntil([&] { return !Master(master); }, 120));
    hub_->SetFaults({});
    Walk({red}, 6.f);
    Step(120);
    const Match first = peers_->Get(0, Read);
    EXPECT_EQ(first.holder, 2) << "the new master never saw the flip";
    EXPECT_EQ(first.capturesBlue, 1);
    EXPECT_EQ(first.capturesRed, 0);
    for (int i = 1; i < kPlayers; ++i)
        EXPECT_EQ(peers_->Get(i, Read), first) << "player " << i;
}

TEST_F(ArenaFaults, AClientThatComesAfterTheFirstCaptureCountsItOnce) {
    for (int i = 0; i < kPlayers - 1; ++i)
        EnterOne(i);
    ASSERT_TRUE(StepUntil(
        [&] {
            for (int i = 0; i < kPlayers - 1; ++i)
                if (peers_->Get(i, [] { return Joined(); }) != kPlayers - 1) return false;
            return true;
        },
        600));
    std::vector<int> blues;
    for (int i = 0; i < kPlayers - 1; ++i)
        if (Team(i) == 0) blues.push_back(i);
    for (int i = 0; i < kPlayers - 1; ++i)
        peers_->Run(i, [] { Mine()->transform()->SetPosition({6.f, 0.2f, 0.f}); });
    Walk(blues, -1.f);
    ASSERT_TRUE(StepUntil(
        [&] {
            for (int i = 0; i < kPlayers - 1; ++i)
                if (peers_->Get(i, [] { return Point()->isTeam; }) != 2) return false;
            return true;
        },
        120));
    EnterOne(kPlayers - 1);
    ASSERT_TRUE(StepUntil([&] { return All([] { return Joined() == kPlayers; }); }, 600));
    Step(120);
    const Match first = peers_->Get(0, Read);
    EXPECT_EQ(first.capturesBlue, 1);
    EXPECT_EQ(first.capturesRed, 0);
    for (int i = 1; i < kPlayers; ++i)
        EXPECT_EQ(peers_->Get(i, Read), first) << "player " << i;
}

// The master goes to the background in the middle of a match on a poor network, at a box drop, in the middle of a
// flip and twice in a row, from several seeds: the hub and every client name the same new master, whose point and
// boxes everyone then follows.
TEST_F(ArenaFaults, AMasterGoingToTheBackgroundOnAPoorNetworkHandsOverAlikeOnTheHubAndEveryClient) {
    struct Case {
        uint32_t seed;
        int clock;  // when the master goes to the background
        bool twice; // back and to the background again before the hand-over is heard of
    };
    const Case cases[] = {{3, 561, false}, {5, 560, false}, {8, 548, true}, {13, 539, false}, {21, 526, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        Restart(c.seed);
        hub_->SetFaults({.delayPolls = 0, .streamDropChance = 0.3, .reorderStreams = true, .delayPollsMax = 18});
        Enter();
        std::vector<int> blues, reds;
        for (int i = 0; i < kPlayers; ++i)
            (Team(i) == 0 ? blues : reds).push_back(i);
        Walk({0, 1, 2, 3}, 6.f);
        Walk(blues, -1.f);
        RunToClock(c.clock + 5);
        // Red drains the blue point: the flip falls near the hand-over.
        Walk(blues, -8.f);
        Walk(reds, 1.f);
        RunToClock(c.clock);
        int master = -1;
        for (int i = 0; i < kPlayers; ++i)
            if (Master(i)) master = i;
        ASSERT_GE(master, 0);
        for (int n = 0; n < (c.twice ? 2 : 1); ++n) {
            peers_->Run(master, [] { engine::World::Current().SendApplicationPause(true); });
            Step();
            peers_->Run(master, [] { engine::World::Current().SendApplicationPause(false); });
            Step(2);
        }
        const std::string room = peers_->Get(0, [] { return RoomService::Get().CurrentRoom()->name; });
        auto agreed = [&] {
            const int hub = hub_->MasterOf(room);
            return hub != 0 && All([hub] { return RoomService::Get().CurrentRoom()->masterActor == hub; });
        };
        ASSERT_TRUE(StepUntil([&] { return agreed() && !Master(master); }, 120));
        // The new master's point: red takes it on every client, and later blue takes it back.
        ASSERT_TRUE(StepUntil([&] { return All([] { return Point()->isTeam == 1; }); }, 60 * 8));
        Walk(reds, 8.f);
        Walk(blues, -1.f);
        ASSERT_TRUE(StepUntil([&] { return All([] { return Point()->isTeam == 2; }); }, 60 * 8));
        RunToClock(c.clock - 40);
        Step(60);
        EXPECT_TRUE(agreed());
        const Match first = peers_->Get(0, Read);
        const int clock = peers_->Get(0, [] { return ArenaController::Find()->ClockValue(); });
        EXPECT_EQ(first.timesBoxLeft, (clock + ArenaController::kBoxPeriod - 1) / ArenaController::kBoxPeriod)
            << "each pair fell once";
        for (int i = 1; i < kPlayers; ++i)
            EXPECT_EQ(peers_->Get(i, Read), first) << "player " << i;
    }
}

// The player the master hands over to has just lost its connection, and the master has not heard of it yet: the
// role still goes to one who stays.
TEST_F(ArenaFaults, AMasterGoingToTheBackgroundAsItsNextPlayerIsLostHandsOverToOneWhoStays) {
    hub_->SetFaults({.delayPolls = 6});
    Enter();
    int master = -1;
    for (int i = 0; i < kPlayers; ++i)
        if (Master(i)) master = i;
    ASSERT_GE(master, 0);
    auto actor = [&](int i) { return peers_->Get(i, [] { return RoomService::Get().LocalActor(); }); };
    // The next by actor number, round to the lowest after the highest.
    std::vector<std::pair<int, int>> others; // actor, player
    for (int i = 0; i < kPlayers; ++i)
        if (i != master) others.emplace_back(actor(i), i);
    std::sort(others.begin(), others.end());
    const auto after =
        std::find_if(others.begin(), others.end(), [&](const auto& o) { return o.first > actor(master); });
    const int next = after != others.end() ? after->second : others.front().second;
    hub_->DropClient(next + 1);
    dropped_ = next;
    peers_->Run(master, [] { engine::World::Current().SendApplicationPause(true); });
    Step();
    peers_->Run(master, [] { engine::World::Current().SendApplicationPause(false); });
    const std::string room = peers_->Get(master, [] { return RoomService::Get().CurrentRoom()->name; });
    ASSERT_TRUE(StepUntil(
        [&] {
            const int hub = hub_->MasterOf(room);
            return hub != 0 && hub != actor(master) &&
                   AllPresent([hub] { return RoomService::Get().CurrentRoom()->masterActor == hub; });
        },
        120))
        << "the hub's master is " << hub_->MasterOf(room) << ", the old one " << actor(master);
}

TEST(ArenaFaultsOverTheServer, AWholeMatchOverTheRealServerBehindAPoorNetworkEndsAlikeForEveryoneWhoStays) {
    // The server's clock and the games' frames run four times as fast as the wall: 600 s of match in 150 s.
    constexpr double kSpeed = 4.0;
    testing_support::RoomServerProcess server(kSpeed);
    ASSERT_GT(server.port(), 0) << server.error();
    const int port = server.port();
    constexpr int kPlayers = 4;
    std::vector<engine::net::FaultyTransport*> wires;
    testing_support::LobbyFixture peers({"Anna", "Bert", "Cira", "Dena"}, [&] {
        auto wire = std::make_unique<engine::net::FaultyTransport>(
            std::make_unique<engine::net::WebSocketTransport>("127.0.0.1", port),
            engine::net::FaultyTransport::Faults{
                .delayPolls = 0, .streamDropChance = 0.3, .reorderStreams = true, .delayPollsMax = 18},
            static_cast<uint32_t>(wires.size() + 1));
        wires.push_back(wire.get());
        return wire;
    });
    ASSERT_EQ(wires.size(), static_cast<size_t>(kPlayers));
    // Each game's own clock is its frames, as the server's is its fast clock.
    for (int i = 0; i < kPlayers; ++i)
        peers.Run(i, [&peers] { RoomService::SetLocalClock([&peers] { return peers.FrameMillis(); }); });
    testing_support::PacedFrames paced(peers, kSpeed);
    int lost = -1;
    auto present = [&](const std::function<bool()>& f) {
        for (int i = 0; i < kPlayers; ++i)
            if (i != lost && !peers.Get(i, f)) return false;
        return true;
    };
    for (int i = 0; i < kPlayers; ++i) {
        peers.Run(i, [] {
            GameManager::totalCoin = 25000;
            ArenaController::modePlay = 0;
            engine::SceneManager::LoadScene("GamePlayArena");
        });
        paced.Step(20);
    }
    ASSERT_TRUE(paced.StepUntil(
        [&] {
            return present(
                [] { return ArenaController::Find() && ArenaController::Find()->pots().joined().size() == 4u; });
        },
        60 * 20));
    std::vector<int> blues, reds;
    for (int i = 0; i < kPlayers; ++i)
        (peers.Get(i, [] { return ArenaFighter::Local()->team; }) == 0 ? blues : reds).push_back(i);
    ASSERT_EQ(blues.size(), 2u);
    ASSERT_EQ(reds.size(), 2u);
    auto master = [&](int i) { return peers.Get(i, [] { return RoomService::Get().IsMasterClient(); }); };
    // The red who is not the master loses its connection; the other red walks.
    const int gone = master(reds[0]) ? reds[1] : reds[0];
    const int red = gone == reds[0] ? reds[1] : reds[0];
    auto walk = [&](const std::vector<int>& who, float x) {
        for (int i : who)
            peers.Run(i, [x] { ArenaFighter::Local()->transform()->SetPosition({x, 0.2f, 0.f}); });
    };
    auto toClock = [&](int value) {
        return paced.StepUntil([&] { return present([&] { return ArenaController::Find()->ClockValue() <= value; }); },
                               60 * 620);
    };
    walk({0, 1, 2, 3}, 6.f);
    int captures = 0;
    for (const Take& t : kTakes) {
        ASSERT_TRUE(toClock(t.clock)) << t.clock;
        if (t.side == 2) {
            walk({red}, 6.f);
            walk(blues, -1.f);
        } else {
            walk(blues, -8.f);
            walk({red}, 1.f);
        }
        ++captures;
        ASSERT_TRUE(paced.StepUntil([&] { return present([&] { return Point()->isTeam == t.side; }); }, 60 * 8))
            << "take " << captures << ": " << peers.Get(0, Read) << " | " << peers.Get(1, Read) << " | "
            << peers.Get(2, Read) << " | " << peers.Get(3, Read);
        if (t.clock == 429) {
            // 200 s in: the red that does not walk loses its connection as a network loses it.
            ASSERT_TRUE(toClock(399));
            wires[static_cast<size_t>(gone)]->Cut();
            lost = gone;
            ASSERT_TRUE(
                paced.StepUntil([&] { return !peers.Get(gone, [] { return RoomService::Get().InRoom(); }); }, 60));
        }
        if (t.clock == 359) {
            // 300 s in: the master goes to the background and back; the next player takes over.
            ASSERT_TRUE(toClock(299));
            int oldMaster = -1;
            for (int i = 0; i < kPlayers; ++i)
                if (i != lost && master(i)) oldMaster = i;
            ASSERT_GE(oldMaster, 0);
            peers.Run(oldMaster, [] { engine::World::Current().SendApplicationPause(true); });
            paced.Step();
            peers.Run(oldMaster, [] { engine::World::Current().SendApplicationPause(false); });
            ASSERT_TRUE(paced.StepUntil([&] { return !master(oldMaster); }, 60 * 3));
        }
    }
    ASSERT_TRUE(paced.StepUntil([&] { return present([] { return ArenaController::Find()->isEnd; }); }, 60 * 120));
    paced.Step(60 * 5);

    std::vector<int> stayed;
    for (int i = 0; i < kPlayers; ++i)
        if (i != lost) stayed.push_back(i);
    const Match first = peers.Get(stayed[0], Read);
    EXPECT_EQ(first.endCode, 1) << "red held the point at 0:0";
    EXPECT_EQ(first.holder, 1);
    EXPECT_EQ(first.captures, captures);
    EXPECT_EQ(first.capturesBlue, 4);
    EXPECT_EQ(first.capturesRed, 4);
    EXPECT_EQ(first.blue, 20000);
    EXPECT_EQ(first.red, 20000);
    EXPECT_EQ(first.timesBoxLeft, 0) << "every pair fell, none below 0";
    for (int i : stayed)
        EXPECT_EQ(peers.Get(i, Read), first) << "player " << i;
    int coins = 0;
    for (int i = 0; i < kPlayers; ++i) {
        SCOPED_TRACE(i);
        coins += peers.Get(i, [] { return GameManager::totalCoin; });
        if (i == lost) {
            EXPECT_EQ(peers.Get(i, [] { return GameManager::totalCoin; }), 15000);
            continue;
        }
        EXPECT_EQ(peers.Get(i,
                            [] {
                                return engine::FindObjectsOfType<SystemWinController>().size() +
                                       engine::FindObjectsOfType<SystemLoseController>().size();
                            }),
                  1u);
        EXPECT_EQ(peers.Get(i, [] { return ArenaController::coinBonus; }), i == red ? 40000 : 0);
    }
    EXPECT_EQ(coins, kPlayers * 25000);
}

} // namespace
