// The room service over the in-memory hub, several worlds in lock-step: lobby and matchmaking,
// membership and the master client, properties, buffered calls, instantiation, streams, events,
// scene loads that hold messages, and lost connections.
#include "support/NetFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace engine;
using namespace engine::net;
using testing_support::kProbe;
using testing_support::NetFixture;
using testing_support::NetProbe;

namespace {

// Drives several worlds against one in-memory hub and compares what each of them ends up with. A
// request is made inside a peer's Run and reaches the others only as Step advances the frames, so
// checks made before a Step see just the local effect. Results are read from the service's state,
// from the lines the fixture records for each peer's notices, and from the probe object, which
// keeps the calls and stream values it received. Peers are counted from 0 but actor numbers from 1
// in join order, so peer 1 is usually actor 2 and its first view is 2001.
RoomService& Svc() { return RoomService::Get(); }

TEST(RoomLobby, ListsRoomsOfTheSameVersionWithTheirListedPropertiesOnly) {
    NetFixture peers(3);
    peers.ConnectAll();
    // Peer 2 comes back under another version. It has to be disconnected first, hence the steps
    // between the two requests.
    peers.Run(2, [] { Svc().Disconnect(); });
    peers.Step(2);
    peers.Run(2, [] { Svc().ConnectUsingSettings("other"); });
    // Peer 1 is in the lobby before the room exists, so the room has to reach it as an update to
    // the list.
    peers.Run(1, [] { Svc().JoinLobby(); });
    peers.Step(3);
    peers.Run(0, [] {
        RoomOptions o;
        o.maxPlayers = 2;
        // "Secret" is a room property but is missing from listedProperties, so two of the three
        // may show in the lobby.
        o.customProperties = {{"RoomNumber", 7}, {"RoomOwner", "P1"}, {"Secret", "x"}};
        o.listedProperties = {"RoomNumber", "RoomOwner"};
        Svc().CreateRoom("Room 007", o);
    });
    peers.Step(4);
    const auto rooms = peers.Get(1, [] { return Svc().RoomList(); });
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "Room 007");
    EXPECT_TRUE(rooms[0].open);
    EXPECT_EQ(rooms[0].playerCount, 1);
    EXPECT_EQ(rooms[0].maxPlayers, 2);
    EXPECT_EQ(rooms[0].properties.size(), 2u);
    EXPECT_EQ(rooms[0].properties.at("RoomNumber").AsInt(), 7);
    EXPECT_EQ(rooms[0].properties.count("Secret"), 0u);
    EXPECT_TRUE(peers.Has(0, "created"));
    EXPECT_TRUE(peers.Has(0, "joined"));

    // Another version never meets the room; closing it shows in the list.
    peers.Run(2, [] { Svc().JoinRoom("Room 007"); });
    // A closed room stays in the list with open set to false, and a join by name then fails with
    // 4212. Peer 2 gets 4211, the same code as for a name that does not exist, so the other
    // version's room is not revealed to it.
    peers.Run(0, [] { Svc().SetRoomOpen(false); });
    peers.Step(4);
    EXPECT_TRUE(peers.Has(2, "join failed 4211"));
    EXPECT_FALSE(peers.Get(1, [] { return Svc().RoomList()[0].open; }));
    peers.Run(1, [] { Svc().JoinRoom("Room 007"); });
    peers.Step(3);
    EXPECT_TRUE(peers.Has(1, "join failed 4212"));
    // Peer 1 set out from the lobby, but after the failed join it is on the master server.
    EXPECT_EQ(peers.Get(1, [] { return Svc().NetworkClientState(); }), ClientState::ConnectedToMasterServer);
}

TEST(RoomMatchmaking, FailuresAndJoinsByEachWay) {
    struct Case {
        const char* what;
        std::function<void()> second;
        const char* expect; // the second client's last line
    };
    // Each row meets a room "A" for two players that lists mode = 1 and keeps hidden = 1 unlisted.
    // A random join on hidden therefore fails although the value matches, and one that asks for a
    // limit of 4 fails because the room's limit is 2.
    const Case cases[] = {
        {"create a taken name", [] { Svc().CreateRoom("A", {}); }, "create failed 4216"},
        {"join a missing name", [] { Svc().JoinRoom("B"); }, "join failed 4211"},
        {"join by name", [] { Svc().JoinRoom("A"); }, "joined"},
        {"random with matching listed property",
         [] {
             Svc().JoinRandomRoom({{"mode", 1}});
         },
         "joined"},
        {"random with another value",
         [] {
             Svc().JoinRandomRoom({{"mode", 2}});
         },
         "random failed 4211"},
        {"random on an unlisted property",
         [] {
             Svc().JoinRandomRoom({{"hidden", 1}});
         },
         "random failed 4211"},
        {"random with another player limit", [] { Svc().JoinRandomRoom({}, 4); }, "random failed 4211"},
        {"join or create meets the room", [] { Svc().JoinOrCreateRoom("A", {}); }, "joined"},
        {"join or create makes a new one", [] { Svc().JoinOrCreateRoom("C", {}); }, "joined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each row, so a room made or joined in one row cannot affect the next.
        NetFixture peers(2);
        peers.ConnectAll();
        peers.Run(0, [] {
            RoomOptions o;
            o.maxPlayers = 2;
            o.customProperties = {{"mode", 1}, {"hidden", 1}};
            o.listedProperties = {"mode"};
            Svc().CreateRoom("A", o);
        });
        peers.Step(3);
        peers.Run(1, c.second);
        peers.Step(3);
        // Only the last line is compared. A client that makes a room hears "created" before
        // "joined", so making "C" also ends in "joined".
        EXPECT_EQ(peers.Lines(1).back(), c.expect);
    }
}

TEST(RoomMatchmaking, ClientsStartedTogetherMeetInOneRoom) {
    NetFixture peers(4);
    peers.ConnectAll();
    // All four ask before any Step, so none of them can know of the room yet. The hub handles the
    // requests one after another: the first makes the room and the other three join it.
    for (int i = 0; i < 4; ++i)
        peers.Run(i, [] {
            RoomOptions o;
            o.maxPlayers = 4;
            Svc().JoinOrCreateRoom("Arena", o);
        });
    peers.Step(5);
    EXPECT_EQ(peers.hub->RoomCount(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(peers.Get(i, [] { return Svc().CurrentRoom()->PlayerCount(); }), 4);
    // The line before this one comes from connecting.
    EXPECT_EQ(peers.Lines(0)[1], "created");
    for (int i = 1; i < 4; ++i)
        EXPECT_FALSE(peers.Has(i, "created"));
}

TEST(RoomMembers, OrderedPlayersOneMasterAndItsHandOver) {
    NetFixture peers(3);
    peers.ConnectAll();
    peers.MeetInRoom();
    for (int i = 0; i < 3; ++i) {
        const auto names = peers.Get(i, [] {
            std::vector<std::string> out;
            for (const Player& p : Svc().CurrentRoom()->players)
                out.push_back(p.name + (p.isLocal ? "*" : ""));
            return out;
        });
        std::vector<std::string> want{"P1", "P2", "P3"};
        want[i] += "*";
        EXPECT_EQ(names, want);
        EXPECT_EQ(peers.Get(i, [] { return Svc().IsMasterClient(); }), i == 0);
    }
    EXPECT_TRUE(peers.Has(0, "enter P2"));
    EXPECT_TRUE(peers.Has(0, "enter P3"));
    // The order is a ring: after actor 3, the last, comes actor 1.
    EXPECT_EQ(peers.Get(2, [] { return Svc().PlayerNext(3)->name; }), "P1");

    // Only the master hands the role over.
    EXPECT_FALSE(peers.Get(1, [] { return Svc().SetMasterClient(2); }));
    // Actor 3 is peer 2, so the role goes to the last to join. When that peer leaves below, the
    // role has to wrap round to P1.
    peers.Run(0, [] { Svc().SetMasterClient(3); });
    peers.Step(2);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(peers.Has(i, "master P3"));

    // The master leaves: the next in join order takes over.
    peers.Run(2, [] { Svc().LeaveRoom(); });
    peers.Step(2);
    EXPECT_TRUE(peers.Has(2, "left"));
    EXPECT_EQ(peers.Lines(2).back(), "connected"); // back on the master server
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(peers.Has(i, "leave P3"));
        EXPECT_TRUE(peers.Has(i, "master P1"));
        EXPECT_EQ(peers.Get(i, [] { return Svc().CurrentRoom()->PlayerCount(); }), 2);
    }
    EXPECT_TRUE(peers.Get(0, [] { return Svc().IsMasterClient(); }));
}

TEST(RoomMembers, TheCountOfPlayersInRoomsCoversEveryRoomOfTheVersion) {
    NetFixture peers(5);
    peers.ConnectAll();
    // Peer 4 moves to another version so that its room can be told apart from the others' in the
    // counts.
    peers.Run(4, [] { Svc().Disconnect(); });
    peers.Step(2);
    peers.Run(4, [] { Svc().ConnectUsingSettings("other"); });
    peers.Step(2);
    auto count = [&](int i) { return peers.Get(i, [] { return Svc().CountOfPlayersInRooms(); }); };
    EXPECT_EQ(count(0), 0) << "neither in a room nor in the lobby";
    // Peer 3 stays in the lobby without a room, to show that the count reaches clients there too.
    peers.Run(3, [] { Svc().JoinLobby(); });
    peers.Run(0, [] { Svc().CreateRoom("A", {}); });
    peers.Run(1, [] { Svc().CreateRoom("B", {}); });
    peers.Run(4, [] { Svc().CreateRoom("C", {}); });
    peers.Step(3);
    peers.Run(2, [] { Svc().JoinRoom("B"); });
    peers.Step(3);
    // One player in "A" and two in "B" make 3. Peer 3 reads the same number but is not part of it.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(count(i), 3) << "peer " << i;
    EXPECT_EQ(count(4), 1) << "another version counts apart";

    // This leaves one player in "A" and one in "B", so those who still receive the count read 2.
    peers.Run(2, [] { Svc().LeaveRoom(); });
    peers.Step(3);
    EXPECT_EQ(count(0), 2);
    EXPECT_EQ(count(1), 2);
    EXPECT_EQ(count(3), 2);
    // Two players are still in rooms. The 0 means that this client gets no count where it is now,
    // so callers must not read it as "nobody is playing".
    EXPECT_EQ(count(2), 0) << "out of the room and not in the lobby";
}

TEST(RoomProperties, NoticeAtOnceOnTheSetterThenOnEveryoneNamingTheSetter) {
    NetFixture peers(2);
    peers.ConnectAll();
    peers.MeetInRoom();
    // An unconditional set changes the setter's own copy within the call, and its notice is
    // recorded before any Step.
    peers.Run(1, [] {
        Svc().SetRoomProperties({{"stake", 10}});
        EXPECT_EQ(Svc().CurrentRoom()->properties.at("stake").AsInt(), 10);
        Svc().SetPlayerProperties(Svc().LocalActor(), {{"Ready", true}});
        EXPECT_TRUE(Svc().LocalPlayer()->properties.at("Ready").AsBool());
    });
    EXPECT_TRUE(peers.Has(1, "room props stake=10 by 2"));
    EXPECT_TRUE(peers.Has(1, "player props P2 Ready=true by 2"));
    // Peer 0 has heard nothing yet, which shows that the lines above came from the local change
    // and not from the server's echo.
    EXPECT_FALSE(peers.Has(0, "room props stake=10 by 2"));
    peers.Step(2);
    EXPECT_TRUE(peers.Has(0, "room props stake=10 by 2"));
    EXPECT_TRUE(peers.Has(0, "player props P2 Ready=true by 2"));
    EXPECT_EQ(peers.Get(0, [] { return Svc().CurrentRoom()->Find(2)->properties.at("Ready").AsBool(); }), true);

    // Removing a key (nil) and who may set whose properties.
    peers.Run(1, [] { Svc().SetPlayerProperties(2, {{"Ready", NetValue()}}); });
    // Peer 1 is not the master and asks to change another player's properties. The call returns
    // false and, as the last check shows, nothing reaches peer 0.
    EXPECT_FALSE(peers.Get(1, [] { return Svc().SetPlayerProperties(1, {{"Index", 5}}); }));
    peers.Step(2);
    EXPECT_EQ(peers.Get(0, [] { return Svc().CurrentRoom()->Find(2)->properties.count("Ready"); }), 0u);
    EXPECT_EQ(peers.Get(0, [] { return Svc().CurrentRoom()->Find(1)->properties.count("Index"); }), 0u);
}

TEST(RoomProperties, ConditionalSetsAreDecidedByTheServerInItsOrder) {
    NetFixture peers(2);
    peers.ConnectAll();
    peers.MeetInRoom();
    // Sets the common starting value without a condition. The steps after it make sure both peers
    // and the server agree on 0 before the race.
    peers.Run(0, [] { Svc().SetRoomProperties({{"pot", 0}}); });
    peers.Step(2);
    // Both try to raise the pot from 0; the first the server sees wins, the other hears it failed.
    peers.Run(0, [] { Svc().SetRoomProperties({{"pot", 100}}, Properties{{"pot", 0}}); });
    peers.Run(1, [] { Svc().SetRoomProperties({{"pot", 200}}, Properties{{"pot", 0}}); });
    // A conditional set does not touch the local copy, since only the server knows whether it will
    // hold. Code that reads the property right after the call gets the old value.
    EXPECT_EQ(peers.Get(0, [] { return Svc().CurrentRoom()->properties.at("pot").AsInt(); }), 0); // not yet
    peers.Step(2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(peers.Get(i, [] { return Svc().CurrentRoom()->properties.at("pot").AsInt(); }), 100);
    EXPECT_TRUE(peers.Has(0, "room props pot=100 by 1"));
    // The loser hears of the failure in a notice of its own and keeps the winner's value.
    EXPECT_TRUE(peers.Has(1, "props failed 0"));
    EXPECT_FALSE(peers.Has(1, "room props pot=200 by 2"));
}

TEST(RoomCalls, BufferedCallsReachLateJoinersInOrderAndGoWithTheirView) {
    NetFixture peers(3);
    peers.ConnectAll();
    peers.Run(0, [] { Svc().CreateRoom("R", {}); });
    peers.Step(2);
    int kept = 0, dropped = 0;
    peers.Run(0, [&] {
        kept = Svc().Instantiate(kProbe, {1, 2, 0}, 0.f)->GetComponent<NetworkView>()->viewID();
        dropped = Svc().Instantiate(kProbe, {3, 2, 0}, 0.f)->GetComponent<NetworkView>()->viewID();
        // The last argument of RPC decides whether the call is buffered. Of the three values, 1
        // and 3 are kept for later joiners and 2 is not.
        for (int v : {kept, dropped}) {
            NetworkView* view = Svc().FindView(v);
            view->RPC("Set", RpcTarget::All, {1}, true);
            view->RPC("Set", RpcTarget::Others, {2}, false);
            view->RPC("Set", RpcTarget::All, {3}, true);
        }
        // A call to All runs on the sender at once, before any Step, while one to Others skips the
        // sender. That leaves 1 and 3 here.
        EXPECT_EQ(NetFixture::ProbeOf(kept)->got, (std::vector<int>{1, 3}));
        // The buffered calls of this view must go with it, or a later joiner would receive calls
        // for an object it never gets.
        Svc().Destroy(Svc().FindView(dropped)->gameObject());
    });
    peers.Step(2);
    peers.Run(1, [] { Svc().JoinRoom("R"); });
    peers.Step(3);
    peers.Run(1, [&] {
        ASSERT_NE(NetFixture::ProbeOf(kept), nullptr);
        // The joiner gets the same two values as the owner, but by replay: the object is created
        // first and the buffered calls then run on it in their order.
        EXPECT_EQ(NetFixture::ProbeOf(kept)->got, (std::vector<int>{1, 3}));
        // The position comes from the stored instantiation, since peer 1 was not in the room when
        // the object was made.
        EXPECT_EQ(Svc().FindView(kept)->transform()->position().x, 1.f);
        EXPECT_EQ(Svc().FindView(kept)->ownerActor(), 1);
        EXPECT_EQ(NetFixture::ProbeOf(dropped), nullptr);
    });
    // The owner leaves: its objects and its buffered calls go; a later joiner finds none.
    peers.Run(0, [] { Svc().LeaveRoom(); });
    peers.Step(2);
    EXPECT_EQ(peers.Get(1, [&] { return NetFixture::ProbeOf(kept) == nullptr; }), true);
    // Peer 1 has kept the room alive, so this joins the same room and shows that the server has
    // forgotten the owner's objects.
    peers.Run(2, [] { Svc().JoinRoom("R"); });
    peers.Step(3);
    EXPECT_EQ(peers.Get(2, [&] { return NetFixture::ProbeOf(kept) == nullptr; }), true);
}

TEST(RoomCalls, TargetsAndSenderRules) {
    NetFixture peers(3);
    peers.ConnectAll();
    peers.MeetInRoom();
    int view = 0;
    // Peer 1 owns the view and peer 0 is the master, so the two rules can be told apart. Peer 2 is
    // neither.
    peers.Run(1, [&] { view = Svc().Instantiate(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
    peers.Step(2);
    struct Case {
        int from;
        const char* method;
        RpcTarget target;
        int actor;
        std::vector<bool> runs; // on peers 0, 1, 2
    };
    // The actor column counts from 1, so a call to player 2 runs on peer 1. A call that breaks the
    // sender rule runs nowhere, not even on its caller: "MasterOnly" fails from the owner, and
    // "OwnerOnly" fails from the master.
    const Case cases[] = {
        {0, "Set", RpcTarget::All, 0, {true, true, true}},
        {0, "Set", RpcTarget::Others, 0, {false, true, true}},
        {2, "Set", RpcTarget::MasterClient, 0, {true, false, false}},
        {0, "Set", RpcTarget::AllViaServer, 0, {true, true, true}},
        {2, "Set", RpcTarget::Player, 2, {false, true, false}},
        {2, "Set", RpcTarget::Player, 3, {false, false, true}},
        {0, "MasterOnly", RpcTarget::All, 0, {true, true, true}},
        {1, "MasterOnly", RpcTarget::All, 0, {false, false, false}},
        {1, "OwnerOnly", RpcTarget::All, 0, {true, true, true}},
        {0, "OwnerOnly", RpcTarget::All, 0, {false, false, false}},
        {0, "Unknown", RpcTarget::All, 0, {false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " from " + std::to_string(c.from));
        // The rows share one fixture and one view, so what the previous row left has to be cleared
        // on every peer.
        for (int i = 0; i < 3; ++i)
            peers.Run(i, [&] {
                NetProbe* p = NetFixture::ProbeOf(view);
                p->got.clear();
                p->calls.clear();
            });
        peers.Run(c.from, [&] {
            NetArgs args;
            // Only "Set" takes an argument. Passing one to the others could get them dropped for
            // their count and hide the sender rule under test.
            if (std::string(c.method) == "Set") args = {7};
            Svc().Rpc(*Svc().FindView(view), c.method, c.target, args, false, c.actor);
        });
        peers.Step(2);
        for (int i = 0; i < 3; ++i) {
            // The probe keeps the values of "Set" in got and the other calls in calls, so either
            // one being filled means that the method ran.
            const bool ran = peers.Get(i, [&] {
                NetProbe* p = NetFixture::ProbeOf(view);
                return !p->got.empty() || !p->calls.empty();
            });
            EXPECT_EQ(ran, c.runs[i]) << "peer " << i;
        }
    }
}

TEST(RoomCalls, ArgumentsOutsideTheRuleAreDroppedAndLoggedOncePerSender) {
    NetFixture peers(2);
    peers.ConnectAll();
    peers.MeetInRoom();
    int view = 0;
    peers.Run(0, [&] { view = Svc().Instantiate(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
    peers.Step(2);
    peers.Run(0, [] { Log::StartCapture(); });
    // "Set" wants one whole number from 0 to 100. The rows are, in turn, too few, too high, too
    // low, a string, a fraction, too many and a bool.
    const NetArgs bad[] = {{}, {101}, {-1}, {"7"}, {1.5}, {7, 8}, {true}};
    for (const NetArgs& args : bad)
        peers.Run(1, [&] { Svc().Rpc(*Svc().FindView(view), "Set", RpcTarget::Others, args, false); });
    // A correct call from the same sender still has to run after seven bad ones: dropping applies
    // to a call, not to its sender.
    peers.Run(1, [&] { Svc().Rpc(*Svc().FindView(view), "Set", RpcTarget::Others, {7}, false); });
    peers.Step(2);
    peers.Run(0, [&] {
        EXPECT_EQ(NetFixture::ProbeOf(view)->got, (std::vector<int>{7}));
        int lines = 0;
        // Each matching line adds one. Seven dropped calls must leave a single line, so a bad
        // sender cannot flood the log.
        for (const LogLine& l : Log::Captured())
            lines += l.text.find("\"Set\" from player 2 dropped") != std::string::npos;
        EXPECT_EQ(lines, 1);
        Log::StopCapture();
    });
}

TEST(RoomObjects, InstantiatedObjectsReachEveryoneAndTheControllerDestroysThem) {
    NetFixture peers(2);
    peers.ConnectAll();
    peers.MeetInRoom();
    int mine = 0, room = 0;
    peers.Run(1, [&] {
        GameObject* go = Svc().Instantiate(kProbe, {4, -2, 0}, 90.f, {"data", 3});
        mine = go->GetComponent<NetworkView>()->viewID();
        // View ids are the actor number times 1000 plus a counter, so the first object of actor 2
        // is 2001. Actors cannot collide while each stays in its own block.
        EXPECT_EQ(mine, 2001);
        EXPECT_TRUE(go->GetComponent<NetworkView>()->IsMine());
        // Only the master may make room objects. Others get a null pointer, so the result has to
        // be checked before use.
        EXPECT_EQ(Svc().InstantiateRoomObject(kProbe, {}, 0.f), nullptr); // not the master
    });
    peers.Run(0, [&] { room = Svc().InstantiateRoomObject(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
    peers.Step(2);
    peers.Run(0, [&] {
        NetworkView* v = Svc().FindView(mine);
        ASSERT_NE(v, nullptr);
        EXPECT_FALSE(v->IsMine());
        EXPECT_EQ(v->instantiationData, (NetArgs{"data", 3}));
        EXPECT_FLOAT_EQ(v->transform()->rotation(), 90.f);
        // Peer 0 is the master, yet it may not destroy an object that another player owns.
        EXPECT_FALSE(Svc().Destroy(v->gameObject())); // not the controller
    });
    peers.Run(1, [&] { EXPECT_TRUE(Svc().FindView(room)->isRoomObject()); });
    peers.Run(1, [&] { Svc().Destroy(Svc().FindView(mine)->gameObject()); });
    peers.Step(2);
    EXPECT_TRUE(peers.Get(0, [&] { return Svc().FindView(mine) == nullptr; }));
    // The master leaves: the room object stays and the new master controls it.
    peers.Run(0, [] { Svc().LeaveRoom(); });
    peers.Step(2);
    EXPECT_TRUE(peers.Get(1, [&] { return Svc().FindView(room) && Svc().FindView(room)->IsMine(); }));
}

TEST(RoomStreams, ValuesArriveInOrderAtTheSendRateDespiteReorderAndLoss) {
    struct Case {
        const char* what;
        MemoryHub::Faults faults;
    };
    const Case cases[] = {
        {"clean", {}}, {"delayed", {3, 0.0, false}}, {"reordered", {0, 0.0, true}}, {"lossy", {0, 0.3, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetFixture peers(2);
        // Set before anyone connects, so the faults hold for the whole run.
        peers.hub->SetFaults(c.faults);
        peers.ConnectAll();
        peers.MeetInRoom();
        int view = 0;
        peers.Run(0, [&] { view = Svc().Instantiate(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
        peers.Step(120); // 2 s at 20 Hz: 40 updates
        const auto seen = peers.Get(1, [&] { return NetFixture::ProbeOf(view)->streamed; });
        const int sent = peers.Get(0, [&] { return NetFixture::ProbeOf(view)->counter; });
        // counter goes up with each write, so it tells how many updates were due. The margin of 2
        // allows for where the send interval falls among the frames.
        EXPECT_NEAR(sent, 40, 2);
        ASSERT_FALSE(seen.empty());
        // Strictly rising values mean that no update is repeated and that one overtaken by a newer
        // one is discarded, not delivered late.
        for (size_t k = 1; k < seen.size(); ++k)
            EXPECT_LT(seen[k - 1], seen[k]);
        // Without loss or reordering only the last few may still be on their way: of 40 sent, at
        // least 36 must have arrived. With either fault an update may be missing, so a third is
        // enough, 13 of 40.
        if (c.faults.streamDropChance == 0.0 && !c.faults.reorderStreams)
            EXPECT_GE(static_cast<int>(seen.size()), sent - 4);
        else
            EXPECT_GE(static_cast<int>(seen.size()), sent / 3);
    }
}

TEST(RoomStreams, AStreamOnChangeGoesOutWhenItChangesAndOnceASecondWhileItStandsStill) {
    NetFixture peers(2);
    peers.ConnectAll();
    peers.MeetInRoom();
    // Neither object comes from Instantiate, so both worlds have to give the view the same id by
    // hand. Being below 1000, it lies outside every player's block.
    constexpr int kStillView = 9;
    // The callbacks share ownership of value and seen, so both stay valid for as long as a view
    // holds them.
    auto value = std::make_shared<std::atomic<int>>(1);
    auto seen = std::make_shared<std::vector<int>>();
    peers.Run(0, [&] {
        auto* view = GameObject::Create("Still")->AddComponent<NetworkView>();
        view->SetViewID(kStillView);
        // Set on the writing side only, since that is where it is decided whether an unchanged
        // value goes out.
        view->streamOnChange = true;
        view->Observe(
            {ArgSpec::Int(0, 100)}, [value](NetArgs& out) { out = {value->load()}; },
            [](const NetArgs&, const CallInfo&) {});
    });
    peers.Run(1, [&] {
        auto* view = GameObject::Create("Still")->AddComponent<NetworkView>();
        view->SetViewID(kStillView);
        view->Observe(
            {ArgSpec::Int(0, 100)}, [](NetArgs& out) { out = {0}; },
            [seen](const NetArgs& in, const CallInfo&) { seen->push_back(in[0].AsInt()); });
    });
    peers.Step(120); // 2 s at 20 Hz: 40 writes of the same value
    const auto still = peers.Get(1, [&] { return *seen; });
    // Of about 40 writes, the first goes out, then one roughly a second later, and perhaps a third
    // as the two seconds end. The repeat lets a receiver that missed the value catch up.
    EXPECT_GE(still.size(), 2u) << "the first, and the same again a second later";
    EXPECT_LE(still.size(), 3u);
    value->store(5);
    // Six frames hold two writes at 20 a second, so the change has no need to wait for the next
    // repeat.
    peers.Step(6);
    const auto moved = peers.Get(1, [&] { return *seen; });
    ASSERT_GT(moved.size(), still.size());
    EXPECT_EQ(moved.back(), 5) << "a change goes out with the next write";
}

TEST(RoomEvents, CodesReachTheirTargetsAndOutOfRangeCodesAreRefused) {
    NetFixture peers(3);
    peers.ConnectAll();
    peers.MeetInRoom();
    peers.Run(1, [] {
        Svc().RaiseEvent(5, "hi", EventTarget::All);
        Svc().RaiseEvent(6, 1, EventTarget::Others);
        Svc().RaiseEvent(7, 1, EventTarget::MasterClient);
        // Code 200 is outside the allowed range, so the call fails locally and returns false.
        EXPECT_FALSE(Svc().RaiseEvent(200, 1));
    });
    peers.Step(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(peers.Has(i, "event 5 hi from 2"));
        // Others leaves out the sender, which is peer 1. The event still names it by its actor
        // number, 2.
        EXPECT_EQ(peers.Has(i, "event 6 1 from 2"), i != 1);
        EXPECT_EQ(peers.Has(i, "event 7 1 from 2"), i == 0);
    }
}

TEST(RoomTime, ServerMillisecondsFollowTheServerClock) {
    NetFixture peers(2);
    peers.ConnectAll();
    peers.MeetInRoom();
    peers.Step(60);
    // The hub's clock is the frame count; both clients agree on it within a few frames.
    const int64_t a = peers.Get(0, [] { return Svc().ServerMillis(); });
    const int64_t b = peers.Get(1, [] { return Svc().ServerMillis(); });
    // The tolerance of 100 ms is six frames at 60 a second.
    EXPECT_NEAR(static_cast<double>(a), static_cast<double>(b), 100.0);
}

TEST(RoomSceneLoad, MessagesWaitUntilTheSceneIsBuilt) {
    NetFixture peers(2);
    // Each world keeps its own list of scenes, so the scene is registered in both.
    for (int i = 0; i < 2; ++i)
        peers.Run(i, [] { SceneManager::RegisterScene("Next", [] { GameObject::Create("NextRoot"); }); });
    peers.ConnectAll();
    peers.MeetInRoom();
    int view = 0;
    peers.Run(0, [&] {
        GameObject* go = Svc().Instantiate(kProbe, {}, 0.f);
        // The object has to survive the scene change, or the lookup by view id after the load
        // would find nothing. Each world decides this for its own copy, so peer 1 does the same
        // below.
        go->DontDestroyOnLoad();
        view = go->GetComponent<NetworkView>()->viewID();
    });
    peers.Step(2);
    peers.Run(1, [&] {
        Svc().FindView(view)->gameObject()->DontDestroyOnLoad();
        EXPECT_TRUE(Svc().LoadLevel("Next"));
        // LoadLevel stops the queue within the call, before the scene changes. Messages that
        // arrive from now on are held, not lost.
        EXPECT_FALSE(Svc().isMessageQueueRunning);
    });
    peers.Run(0, [&] { Svc().FindView(view)->RPC("Set", RpcTarget::Others, {9}); });
    // Exactly one frame: the new scene becomes active in it and the call from peer 0 arrives, but
    // the queue is still stopped. A second step here would hide the waiting.
    peers.Step(1);
    peers.Run(1, [&] {
        EXPECT_EQ(SceneManager::ActiveSceneName(), "Next");
        EXPECT_TRUE(NetFixture::ProbeOf(view)->got.empty()); // held during the load frame
    });
    peers.Step(1);
    peers.Run(1, [&] {
        EXPECT_TRUE(Svc().isMessageQueueRunning);
        // The held call is delivered once, in the frame after the load.
        EXPECT_EQ(NetFixture::ProbeOf(view)->got, (std::vector<int>{9}));
    });
}

TEST(RoomConnection, LostConnectionsAndAServerThatGoesAway) {
    NetFixture peers(2);
    peers.ConnectAll();
    peers.MeetInRoom();
    int view = 0;
    peers.Run(0, [&] { view = Svc().Instantiate(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
    peers.Step(2);
    // A call in flight when its sender's connection drops still arrives; then the sender leaves.
    peers.Run(0, [&] { Svc().FindView(view)->RPC("Set", RpcTarget::Others, {4}); });
    // The hub counts its clients from 1, so this cuts off peer 0.
    peers.hub->DropClient(1);
    peers.Step(2);
    EXPECT_TRUE(peers.Has(0, "disconnected ServerTimeout"));
    EXPECT_FALSE(peers.Get(0, [] { return Svc().InRoom() || Svc().IsConnected(); }));
    EXPECT_TRUE(peers.Has(1, "leave P1"));
    EXPECT_TRUE(peers.Has(1, "master P2"));
    // On the peer that stays, the lost player's object goes just as after an ordinary leave.
    EXPECT_TRUE(peers.Get(1, [&] { return Svc().FindView(view) == nullptr; }));
    // Calls while disconnected are dropped, nothing breaks; reconnecting works.
    peers.Run(0, [] { EXPECT_FALSE(Svc().RaiseEvent(1, 1)); });
    peers.Run(0, [] { Svc().ConnectUsingSettings("test_1.0"); });
    peers.Step(2);
    EXPECT_TRUE(peers.Get(0, [] { return Svc().IsConnected(); }));

    // The server goes away: both hear it; connecting fails until it is back.
    peers.hub->SetOnline(false);
    peers.Step(2);
    EXPECT_TRUE(peers.Has(1, "disconnected ServerTimeout"));
    peers.Run(1, [] { Svc().ConnectUsingSettings("test_1.0"); });
    peers.Step(2);
    EXPECT_TRUE(peers.Has(1, "connection failed"));
    // A failed attempt ends in the disconnected state and not halfway, so the same call can simply
    // be made again once the server is back.
    EXPECT_EQ(peers.Get(1, [] { return Svc().ConnectionStateDetailed(); }), "Disconnected");
    peers.hub->SetOnline(true);
    peers.Run(1, [] { Svc().ConnectUsingSettings("test_1.0"); });
    peers.Step(2);
    EXPECT_EQ(peers.Get(1, [] { return Svc().ConnectionStateDetailed(); }), "ConnectedToMasterServer");
}

// What needs a room and finds none (a held button, a call made every frame) is logged once for each kind of request
// until the next room, then again once that room is gone.
TEST(RoomConnection, RequestsWithoutARoomAreLoggedOnceEachUntilTheNextRoom) {
    NetFixture peers(2);
    peers.ConnectAll();
    peers.MeetInRoom();
    int view = 0;
    peers.Run(0, [&] { view = Svc().Instantiate(kProbe, {}, 0.f)->GetComponent<NetworkView>()->viewID(); });
    peers.Step(2);
    // Counts the captured lines for one kind of request. It is used after StopCapture, since the
    // captured lines stay readable.
    const auto refusals = [](const std::string& what) {
        int n = 0;
        for (const LogLine& line : Log::Captured())
            if (line.text.find(what + " needs a room") != std::string::npos) ++n;
        return n;
    };
    peers.hub->DropClient(1);
    peers.Step(2);
    peers.Run(0, [&] {
        Log::StartCapture();
        // Unlike an orderly leave, a lost connection keeps the objects on the client that was cut
        // off, so game code can go on calling through them every frame.
        NetworkView* probe = Svc().FindView(view);
        ASSERT_NE(probe, nullptr) << "a lost connection leaves the objects";
        for (int frame = 0; frame < 60; ++frame) {
            probe->RPC("Set", RpcTarget::All, {frame});
            // Each attempt still returns false. Only the log line is limited, so 120 failed
            // requests leave two lines, one for each kind.
            EXPECT_FALSE(Svc().SetRoomProperties({{"k", frame}}));
        }
        Log::StopCapture();
        EXPECT_EQ(refusals("a remote call"), 1);
        EXPECT_EQ(refusals("SetRoomProperties"), 1);
    });
    // In a room of its own again, then out of it: told once more.
    peers.Run(0, [] { Svc().ConnectUsingSettings("test_1.0"); });
    peers.Step(2);
    // Entering a room is what resets the memory of what was logged. Reconnecting alone would not
    // show that, so a room is made and left again.
    peers.Run(0, [] { Svc().CreateRoom("Again", {}); });
    peers.Step(3);
    ASSERT_TRUE(peers.Get(0, [] { return Svc().InRoom(); }));
    peers.Run(0, [] { Svc().LeaveRoom(); });
    peers.Step(3);
    peers.Run(0, [&] {
        // A new capture starts empty, so the single line expected below was written after the
        // second room was left.
        Log::StartCapture();
        for (int frame = 0; frame < 10; ++frame)
            Svc().SetRoomProperties({{"k", frame}});
        Log::StopCapture();
        EXPECT_EQ(refusals("SetRoomProperties"), 1);
    });
}

} // namespace
