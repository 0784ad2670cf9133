// The room service's client API as one table of cases, each run over the in-memory hub, over the real
// room server on a loopback port, and over both through a delaying (each message by its own draw, none
// overtaking another of its sender), lossy and reordering network: rooms and the lobby list, properties with expected
// values, buffered calls and instantiation for a late joiner, streams, events, the master's hand-over, and a lost
// connection. Every case waits for what it expects, so it holds whatever the transport's timing.
#include "support/NetFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/net/FaultyTransport.h"
#include "platform/net/WebSocketTransport.h"
#include "support/RoomServerProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace engine;
using namespace engine::net;
using testing_support::kProbe;
using testing_support::NetFixture;
using testing_support::NetProbe;
using testing_support::RoomServerProcess;

namespace {

// Takes no peer number: the cases call it inside Run(i, ...) or Get(i, ...), and that index
// decides whose service the call speaks for.
RoomService& Svc() { return RoomService::Get(); }

// One peer set over one transport; cut(i) loses peer i's connection as the network would.
struct Net {
    // Owns the peers. The cut functions keep raw pointers to this fixture or to transports handed
    // to it, so they may be called only while it lives.
    std::unique_ptr<NetFixture> peers;
    std::function<void(int)> cut;
    // Set where streamed updates may be dropped; the stream-order case then asks for fewer of
    // them.
    bool lossy = false;
};

// A function-local static, so the server is constructed at the first call and shared by the later
// runs. Cases keep apart by version and room name, not by a fresh server.
RoomServerProcess& Server() {
    static RoomServerProcess server;
    return server;
}

// Inside this namespace the name hides engine::net::Transport, which is why OverServer spells that
// one out in full.
struct Transport {
    const char* name;
    std::function<Net(int count)> make;
};

// Wraps each peer's socket in a FaultyTransport even when no faults are given, because Cut() on
// that wrapper is how a case loses a connection here.
Net OverServer(int count, std::optional<FaultyTransport::Faults> faults) {
    Net net;
    // Shared by the factory, which fills slot i as peer i's transport is made, and by cut, which
    // reads it after this function has returned. The pointers do not own; the transports are
    // handed to the fixture.
    auto cuts = std::make_shared<std::vector<FaultyTransport*>>(count, nullptr);
    const int port = Server().port();
    net.peers = std::make_unique<NetFixture>(count, [=](int i) -> std::unique_ptr<engine::net::Transport> {
        // The last argument is i + 1, so peers 0 and 1 pass 1 and 2: different for each peer, yet
        // the same whenever the run is repeated.
        auto faulty =
            std::make_unique<FaultyTransport>(std::make_unique<WebSocketTransport>("127.0.0.1", port),
                                              faults.value_or(FaultyTransport::Faults{}), static_cast<uint32_t>(i + 1));
        (*cuts)[i] = faulty.get();
        return faulty;
    });
    net.cut = [cuts](int i) { (*cuts)[i]->Cut(); };
    net.lossy = faults && faults->streamDropChance > 0;
    return net;
}

const Transport kTransports[] = {
    {"in-memory hub",
     [](int count) {
         Net net;
         net.peers = std::make_unique<NetFixture>(count);
         // The lambda below takes the fixture's heap address, which stays the same when the Net is
         // returned; a reference to the local Net would dangle.
         NetFixture* peers = net.peers.get();
         // Peers count from 0 and the hub's clients from 1, so cutting peer 0 drops client 1.
         net.cut = [peers](int i) { peers->hub->DropClient(i + 1); };
         return net;
     }},
    {"in-memory hub, each message delayed by its own draw, lossy and reordered",
     [](int count) {
         Net net;
         net.peers = std::make_unique<NetFixture>(count);
         NetFixture* peers = net.peers.get();
         peers->hub->SetFaults({.delayPolls = 0, .streamDropChance = 0.3, .reorderStreams = true, .delayPollsMax = 18});
         net.cut = [peers](int i) { peers->hub->DropClient(i + 1); };
         // Set by hand to match the drop chance above; OverServer works the same flag out from its
         // faults.
         net.lossy = true;
         return net;
     }},
    {"room server", [](int count) { return OverServer(count, std::nullopt); }},
    {"room server, delayed, lossy and reordered",
     [](int count) {
         return OverServer(count, FaultyTransport::Faults{3, 0.3, true, 18});
     }},
};

// Gives 0 while peer i is in no room, so a case can poll it before the join has gone through.
int Players(NetFixture& p, int i) {
    return p.Get(i, [] { return Svc().CurrentRoom() ? Svc().CurrentRoom()->PlayerCount() : 0; });
}

// One row of the table. It gets the whole Net rather than just the peers because some cases need
// cut or lossy. A failed ASSERT inside run returns from that function only, so the remaining rows
// still run.
struct Case {
    const char* what;
    int peers;
    std::function<void(Net&, const std::string& room)> run;
};

const Case kCases[] = {
    {"rooms and the lobby list", 3,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         // Peer 2 never enters the room: it watches from the lobby while the other two create and
         // fill it.
         p.Run(2, [] { Svc().JoinLobby(); });
         p.Run(0, [&] {
             RoomOptions o;
             o.maxPlayers = 2;
             o.customProperties = {{"RoomNumber", 7}, {"Secret", "x"}};
             // Only listed properties may reach the lobby, so the entry read below has one
             // property and Secret is not among them.
             o.listedProperties = {"RoomNumber"};
             Svc().CreateRoom(room, o);
         });
         // The wait for exactly one entry makes the RoomList()[0] reads below valid, and it holds
         // only because no other run's rooms show up under this version.
         ASSERT_TRUE(p.StepUntil([&] { return p.Get(2, [] { return Svc().RoomList().size(); }) == 1u; }));
         const RoomInfo info = p.Get(2, [] { return Svc().RoomList()[0]; });
         EXPECT_EQ(info.name, room);
         EXPECT_EQ(info.maxPlayers, 2);
         EXPECT_EQ(info.properties.size(), 1u);
         EXPECT_EQ(info.properties.at("RoomNumber").AsInt(), 7);
         // The room exists by now, so a second create with its name must be refused. Peer 1 stays
         // outside and can go on to the join attempts.
         p.Run(1, [&] { Svc().CreateRoom(room, {}); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(1, "create failed 4216"); }));
         p.Run(1, [&] { Svc().JoinRoom(room + "?"); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(1, "join failed 4211"); }));
         p.Run(1, [&] { Svc().JoinRoom(room); });
         ASSERT_TRUE(p.StepUntil([&] { return Players(p, 0) == 2 && Players(p, 1) == 2; }));
         // The room is now full, two of two, and must still be in the list: entry 0 is read
         // without a check for an empty list.
         ASSERT_TRUE(p.StepUntil([&] { return p.Get(2, [] { return Svc().RoomList()[0].playerCount; }) == 2; }));
     }},
    {"properties with expected values: the server decides in its order", 2,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         p.MeetInRoom(room);
         p.Run(0, [] { Svc().SetRoomProperties({{"pot", 0}}); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(1, "room props pot=0 by 1"); }));
         // The second argument holds the values the set depends on: pot is 0 at this point, so the
         // change to 100 goes through.
         p.Run(0, [] { Svc().SetRoomProperties({{"pot", 100}}, Properties{{"pot", 0}}); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(1, "room props pot=100 by 1"); }));
         // Peer 1 has already seen 100 but still expects 0, so this set must fail, and the refusal
         // comes back to the one who asked.
         p.Run(1, [] { Svc().SetRoomProperties({{"pot", 200}}, Properties{{"pot", 0}}); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(1, "props failed 0"); }));
         // A refused set changes nothing for either side: both still read 100, not 200.
         for (int i = 0; i < 2; ++i)
             EXPECT_EQ(p.Get(i, [] { return Svc().CurrentRoom()->properties.at("pot").AsInt(); }), 100);
         p.Run(1, [] { Svc().SetPlayerProperties(Svc().LocalActor(), {{"Ready", true}}); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(0, "player props P2 Ready=true by 2"); }));
     }},
    {"buffered calls and instantiations reach a late joiner in order", 2,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         // MeetInRoom is not used here, since peer 1 has to stay out until the object and its
         // calls have been sent.
         p.Run(0, [&] { Svc().CreateRoom(room, {}); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Get(0, [] { return Svc().InRoom(); }); }));
         int view = 0;
         p.Run(0, [&] {
             view = Svc().Instantiate(kProbe, {1, 2, 0}, 0.f)->GetComponent<NetworkView>()->viewID();
             NetworkView* v = Svc().FindView(view);
             // The last argument says whether the call is kept for those who join later. Calls 1
             // and 3 are kept and 2 is not, so the late joiner must end up with exactly {1, 3}.
             v->RPC("Set", RpcTarget::All, {1}, true);
             v->RPC("Set", RpcTarget::Others, {2}, false);
             v->RPC("Set", RpcTarget::All, {3}, true);
         });
         // A conditional set comes back to its setter from the server, after the calls sent before it.
         p.Run(0, [] { Svc().SetRoomProperties({{"sent", 1}}, Properties{{"unset", NetValue()}}); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(0, "room props sent=1 by 1"); }));
         p.Run(1, [&] { Svc().JoinRoom(room); });
         const bool arrived = p.StepUntil([&] {
             // The probe is tested for null first because the poll starts before the instantiation
             // has reached peer 1.
             return p.Get(1, [&] { return NetFixture::ProbeOf(view) && NetFixture::ProbeOf(view)->got.size() == 2; });
         });
         ASSERT_TRUE(arrived) << p.Get(1, [&] {
             NetProbe* probe = NetFixture::ProbeOf(view);
             return probe ? "calls " + std::to_string(probe->got.size()) : std::string("no probe");
         });
         p.Run(1, [&] {
             EXPECT_EQ(NetFixture::ProbeOf(view)->got, (std::vector<int>{1, 3}));
             EXPECT_EQ(Svc().FindView(view)->transform()->position().x, 1.f);
             // The owner is still actor 1, who made the object, although peer 1 built its copy
             // later.
             EXPECT_EQ(Svc().FindView(view)->ownerActor(), 1);
         });
     }},
    {"streams arrive in order", 2,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         p.MeetInRoom(room);
         int view = 0;
         p.Run(0, [&] { view = Svc().Instantiate(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
         // Dropped updates make the stream thinner, so a lossy network is asked for 8 values
         // instead of 20.
         const size_t want = n.lossy ? 8 : 20;
         ASSERT_TRUE(p.StepUntil([&] {
             return p.Get(
                 1, [&] { return NetFixture::ProbeOf(view) && NetFixture::ProbeOf(view)->streamed.size() >= want; });
         }));
         const auto seen = p.Get(1, [&] { return NetFixture::ProbeOf(view)->streamed; });
         // Strictly rising values allow gaps but neither repeats nor steps back: 1, 2, 5 passes,
         // while 1, 3, 2 and 1, 2, 2 fail.
         for (size_t k = 1; k < seen.size(); ++k)
             EXPECT_LT(seen[k - 1], seen[k]);
     }},
    {"a room object's stream goes on from the new master after a hand-over", 3,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         p.MeetInRoom(room);
         int view = 0;
         p.Run(0, [&] { view = Svc().InstantiateRoomObject(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
         // Reads from peer 2, which is neither the old master, peer 0, nor the new one, peer 1, so
         // it receives from both in turn. Before the probe exists it gives an empty list.
         auto seen = [&] {
             return p.Get(2, [&] {
                 const NetProbe* probe = NetFixture::ProbeOf(view);
                 return probe ? probe->streamed : std::vector<int>{};
             });
         };
         // Twenty values let the old count climb well above the start of a new one, and they make
         // before.back() valid below.
         ASSERT_TRUE(p.StepUntil([&] { return seen().size() >= 20; }));
         p.Run(0, [] { Svc().SetMasterClient(2); });
         const std::vector<int> before = seen();
         // The new master's probe counts from its own start: its updates are new, not old ones overtaken.
         ASSERT_TRUE(p.StepUntil([&] {
             const auto s = seen();
             int fresh = 0;
             // Looks only at values added since the hand-over and counts those below the last one
             // seen before it. If that was 25, a late 26 from the old master does not count, but
             // 1, 2 and 3 from the new one do.
             for (size_t k = before.size(); k < s.size(); ++k)
                 fresh += s[k] < before.back() ? 1 : 0;
             return fresh >= 5;
         })) << "the new master's updates are read";
     }},
    {"a new master's room objects take view ids the room has not seen, also where the old ones' copies are gone", 3,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         p.MeetInRoom(room);
         int old = 0;
         p.Run(0, [&] { old = Svc().InstantiateRoomObject(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
         // Both other peers must hold a copy first, as the loop below uses FindView's result on
         // each peer without a null check.
         ASSERT_TRUE(p.StepUntil([&] {
             return p.Get(1, [&] { return Svc().FindView(old) != nullptr; }) &&
                    p.Get(2, [&] { return Svc().FindView(old) != nullptr; });
         }));
         // Each client lets its copy go by itself, as an object that fades out does: the room still holds it.
         for (int i = 0; i < 3; ++i)
             p.Run(i, [&] { engine::Destroy(Svc().FindView(old)->gameObject()); });
         p.Step(2);
         p.Run(0, [] { Svc().SetMasterClient(2); });
         // Peer 1 has to know that it is master before it makes a room object.
         ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [] { return Svc().IsMasterClient(); }); }));
         int fresh = 0;
         p.Run(1, [&] { fresh = Svc().InstantiateRoomObject(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
         // Peer 1 no longer has a copy to show that the old id is taken, so an id chosen from its
         // live objects alone could repeat it.
         EXPECT_NE(fresh, old);
         EXPECT_TRUE(p.StepUntil([&] { return p.Get(2, [&] { return Svc().FindView(fresh) != nullptr; }); }))
             << "the room took the new master's object";
     }},
    {"a room object its master forgets once its copies are gone is not made again for one who joins later", 3,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         p.MeetInRoom(room);
         // Two objects that differ in one thing: the copies of gone are destroyed, those of kept
         // stay.
         int gone = 0, kept = 0;
         p.Run(0, [&] {
             gone = Svc().InstantiateRoomObject(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID();
             kept = Svc().InstantiateRoomObject(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID();
         });
         ASSERT_TRUE(p.StepUntil([&] {
             return p.Get(1, [&] { return Svc().FindView(gone) && Svc().FindView(kept); }) &&
                    p.Get(2, [&] { return Svc().FindView(gone) && Svc().FindView(kept); });
         }));
         // Peer 2 leaves so that it can return as the late joiner. Peer 0's count is awaited too,
         // so the room has taken note of the departure.
         p.Run(2, [] { Svc().LeaveRoom(); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(2, "left") && Players(p, 0) == 2; }));
         for (int i = 0; i < 2; ++i)
             p.Run(i, [&] { engine::Destroy(Svc().FindView(gone)->gameObject()); });
         p.Step(2);
         // Peer 1's copy is gone as well, so the refusal can only come from its not being master.
         // The next line has the master but a live copy, and the third meets both conditions.
         EXPECT_FALSE(p.Get(1, [&] { return Svc().Forget(gone); })) << "only its master may";
         EXPECT_FALSE(p.Get(0, [&] { return Svc().Forget(kept); })) << "still here";
         EXPECT_TRUE(p.Get(0, [&] { return Svc().Forget(gone); }));
         p.Step(5);
         p.Run(2, [&] { Svc().JoinRoom(room); });
         // Once kept has arrived, the room's objects are being sent to peer 2. The extra steps
         // that follow give gone the time to turn up if it were still held.
         ASSERT_TRUE(p.StepUntil([&] { return p.Get(2, [&] { return Svc().FindView(kept) != nullptr; }); }));
         p.Step(10);
         EXPECT_EQ(p.Get(2, [&] { return Svc().FindView(gone); }), nullptr);
     }},
    {"events reach their targets", 3,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         p.MeetInRoom(room);
         // Sent by peer 1, actor 2, so that sender, master and bystander are three different
         // peers. Code 200 is refused on the spot by the return value.
         p.Run(1, [] {
             Svc().RaiseEvent(5, "hi", EventTarget::All);
             Svc().RaiseEvent(6, 1, EventTarget::Others);
             Svc().RaiseEvent(7, 1, EventTarget::MasterClient);
             EXPECT_FALSE(Svc().RaiseEvent(200, 1));
         });
         ASSERT_TRUE(p.StepUntil([&] {
             return p.Has(0, "event 7 1 from 2") && p.Has(2, "event 6 1 from 2") && p.Has(0, "event 6 1 from 2");
         }));
         // An event that must not arrive cannot be waited for, so a few more steps give a wrong
         // delivery the chance to show before the checks.
         p.Step(10);
         for (int i = 0; i < 3; ++i) {
             EXPECT_TRUE(p.Has(i, "event 5 hi from 2")) << i;
             EXPECT_EQ(p.Has(i, "event 6 1 from 2"), i != 1) << i;
             EXPECT_EQ(p.Has(i, "event 7 1 from 2"), i == 0) << i;
         }
     }},
    {"random or create: clients asking together fill one room of four before another is made", 6,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         // The mode serves both as the filter for a random join and as a property of the room made
         // when none fits. Passing listed as false leaves it off the listed properties, which the
         // last step uses.
         auto ask = [&](int i, int mode, bool listed) {
             p.Run(i, [&] {
                 RoomOptions o;
                 o.maxPlayers = 4;
                 o.customProperties = {{"Mode", mode}};
                 if (listed) o.listedProperties = {"Mode"};
                 Svc().JoinRandomOrCreateRoom({{"Mode", mode}}, o, room);
             });
         };
         // No waiting between the calls, so the five requests are under way together and the
         // server has to group them.
         for (int i = 0; i < 5; ++i)
             ask(i, 0, true);
         ask(5, 1, true);
         auto roomOf = [&](int i) {
             return p.Get(i, [] { return Svc().CurrentRoom() ? Svc().CurrentRoom()->name : std::string(); });
         };
         auto everyoneIn = [&] {
             for (int i = 0; i < 6; ++i)
                 if (roomOf(i).empty()) return false;
             return true;
         };
         ASSERT_TRUE(p.StepUntil(everyoneIn));
         // Room name to the number of the first five peers found in it.
         std::map<std::string, int> coins;
         for (int i = 0; i < 5; ++i)
             ++coins[roomOf(i)];
         std::vector<int> sizes;
         for (const auto& [name, count] : coins)
             sizes.push_back(count);
         // The map is ordered by room name, which says nothing about size; sorting makes the
         // result {1, 4} whichever room filled up.
         std::sort(sizes.begin(), sizes.end());
         EXPECT_EQ(sizes, (std::vector<int>{1, 4})) << "four in one room, the fifth in its own";
         EXPECT_EQ(coins.count(roomOf(5)), 0u) << "another mode never shares a room";
         // rfind from position 0 is a prefix test: the room made is named after the one asked for,
         // with a dash and something more.
         EXPECT_EQ(roomOf(5).rfind(room + "-", 0), 0u) << roomOf(5);
         int created = 0;
         for (int i = 0; i < 6; ++i)
             created += p.Has(i, "created") ? 1 : 0;
         // Two rooms for the five peers of mode 0 and one for mode 1.
         EXPECT_EQ(created, 3) << "one maker per room";
         // Each peer's own count must reach the size of its group, 4 or 1. It is polled because
         // word of the others may come after a peer's own join.
         ASSERT_TRUE(p.StepUntil([&] {
             for (int i = 0; i < 5; ++i)
                 if (Players(p, i) != coins[roomOf(i)]) return false;
             return true;
         }));
         // A room that would not have the properties it asks for is not made.
         p.Run(5, [] { Svc().LeaveRoom(); });
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(5, "left"); }));
         // No room has mode 2, and the one that would be made does not list Mode, so the request
         // fails instead of creating it.
         ask(5, 2, false);
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(5, "random failed 4217"); }));
     }},
    {"the master hands over, and the next in join order takes over from one who leaves", 3,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         p.MeetInRoom(room);
         // Peer 1 is not master, so it cannot even name itself; the call returns false.
         EXPECT_FALSE(p.Get(1, [] { return Svc().SetMasterClient(2); }));
         p.Run(0, [] { Svc().SetMasterClient(3); });
         ASSERT_TRUE(
             p.StepUntil([&] { return p.Has(0, "master P3") && p.Has(1, "master P3") && p.Has(2, "master P3"); }));
         p.Run(2, [] { Svc().LeaveRoom(); });
         // Actors 1 and 2 remain after P3 leaves, and P1 joined first, so the role returns to it.
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(0, "master P1") && p.Has(1, "master P1"); }));
         EXPECT_TRUE(p.Get(0, [] { return Svc().IsMasterClient(); }));
         EXPECT_TRUE(p.Has(1, "leave P3"));
     }},
    {"a lost connection: the others see the player leave with its objects", 2,
     [](Net& n, const std::string& room) {
         NetFixture& p = *n.peers;
         p.MeetInRoom(room);
         int view = 0;
         p.Run(0, [&] { view = Svc().Instantiate(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
         // Peer 1 must have the object first; otherwise the null check at the end would also pass
         // if it had never arrived.
         ASSERT_TRUE(p.StepUntil([&] { return p.Get(1, [&] { return Svc().FindView(view) != nullptr; }); }));
         n.cut(0);
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(0, "disconnected ServerTimeout"); }));
         ASSERT_TRUE(p.StepUntil([&] { return p.Has(1, "leave P1"); }));
         // Not polled: by the time the leave is reported, the new master must be known and the
         // departed player's object removed.
         EXPECT_TRUE(p.Has(1, "master P2"));
         EXPECT_TRUE(p.Get(1, [&] { return Svc().FindView(view) == nullptr; }));
     }},
};

TEST(RoomTransports, EveryCaseOverEveryTransport) {
    // The first call to Server() is made here, so a server that fails to start ends the test with
    // its own message before any case runs.
    ASSERT_GT(Server().port(), 0) << Server().error();
    int run = 0;
    for (const Transport& t : kTransports)
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + " over the " + t.name);
            // Declared inside the loop, so one run's peers are gone before the next run builds its
            // own.
            Net net = t.make(c.peers);
            // A version and a room of its own: runs on the one server never meet.
            const std::string version = "table_" + std::to_string(++run);
            net.peers->ConnectAll(version);
            c.run(net, "Room " + std::to_string(100 + run));
        }
}

} // namespace
