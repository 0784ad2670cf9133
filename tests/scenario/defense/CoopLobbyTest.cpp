// The co-op lobby on the real "Shop" scene, two or three games over the in-memory room hub in
// lock-step: creating and joining a room, readiness and the one match start, leaving, the pending
// join, lost connections and a hostile peer.
#include "support/LobbyFixture.h"

#include "defense/LobbyNames.h"
#include "platform/core/Log.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"

#include <gtest/gtest.h>

using engine::net::MemoryHub;
using engine::net::RoomService;
using testing_support::LobbyFixture;

namespace {

// The hub must stay declared before the peers: members are built in order, and the transport
// factory reads hub through the captured this as the fixture takes its clients. Destruction runs
// the other way, so the peers go before this struct lets go of the hub. Because the lambda holds
// this, the struct has to stay where it was built.
struct HubLobby {
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    LobbyFixture peers;
    explicit HubLobby(std::vector<std::string> names = {"Alice", "Bobby"})
        : peers(names, [this] { return hub->NewClient(); }) {}
};

// Asks one peer for its own scene, so a match that loaded on one side only shows up as a
// difference between the two calls.
bool Started(LobbyFixture& p, int i) { return p.Scene(i) == "GameDefenseMultiplayer"; }

TEST(CoopLobbyNames, RoomNamesHaveAtLeastThreeDigits) {
    const std::pair<int, const char*> cases[] = {
        {0, "Room 000"}, {7, "Room 007"}, {999, "Room 999"}, {1234, "Room 1234"}};
    // Three digits are a minimum, filled with zeros, and not a cut: 7 becomes "Room 007", while
    // 1234 keeps all four digits.
    for (const auto& [n, name] : cases) {
        EXPECT_EQ(lobby_names::RoomName(n), name);
        EXPECT_TRUE(lobby_names::IsRoomName(name));
    }
    // Each entry breaks the pattern in one way: two digits, a small r, a letter among the digits,
    // a sign, eleven digits, and markup in front of an otherwise good name.
    for (const char* bad : {"Room 07", "room 007", "Room 00a", "Room -07", "Room 12345678901", "<b>Room 007"})
        EXPECT_FALSE(lobby_names::IsRoomName(bad)) << bad;
    // Letters outside ASCII count as good names; the last one is six characters but 18 bytes in
    // UTF-8.
    for (const char* ok : {"Alice", "Bảo Ngọc", "玩家一二三四"})
        EXPECT_TRUE(lobby_names::IsPlayerName(ok)) << ok;
    // The last literal is written in two pieces because a hex escape takes every hex digit that
    // follows: joined up, "c" and "e" would become part of the escape. The byte 0xff occurs in no
    // valid UTF-8 text, so that name is refused for its encoding, as "Ali\nce" is for its line
    // break.
    for (const char* bad : {"", "Bob", "A very long name here", "<script>", "Ali\nce",
                            "Ali\xff"
                            "ce"})
        EXPECT_FALSE(lobby_names::IsPlayerName(bad)) << bad;
}

TEST(CoopLobby, TwoPlayersMeetReadyAndBothLoadTheMatchOnce) {
    // Either player may be the one whose tap completes the pair, so both orders run, each on a new
    // hub with no room left over from the pass before.
    for (const bool masterFirst : {true, false}) {
        SCOPED_TRACE(masterFirst ? "master readies first" : "joiner readies first");
        HubLobby l({"Alice", "Bobby", "Carol"});
        LobbyFixture& p = l.peers;
        ASSERT_TRUE(p.OpenLobby(0));
        ASSERT_TRUE(p.OpenLobby(1));
        p.TapMain(0); // create
        ASSERT_TRUE(p.StepUntil([&] { return p.InRoom(0); }));
        // RoomService::Get() answers for the peer inside whose Run or Get it is called, so the
        // name has to be fetched through peer 0 and carried out as a value.
        const std::string room = p.Get(0, [] { return RoomService::Get().CurrentRoom()->name; });
        EXPECT_TRUE(lobby_names::IsRoomName(room)) << room;
        ASSERT_TRUE(p.StepUntil([&] {
            return p.Get(1, [] { return LobbyFixture::Rows(LobbyFixture::Lobby()->container).size(); }) == 1u;
        }));
        p.Run(1, [&] {
            RoomItem* row = LobbyFixture::Rows(LobbyFixture::Lobby()->container)[0];
            EXPECT_EQ(row->roomInfo.name, room);
            EXPECT_EQ(row->txtPlayerName->text(), "Alice");
            EXPECT_EQ(row->sprBackground->spriteName(), "tab wave");
            EXPECT_EQ(row->sprPlayerIcon1->spriteName(), "P_man");
        });
        ASSERT_TRUE(p.TapRow(1));
        ASSERT_TRUE(p.StepUntil([&] { return p.PlayersInRoom(0) == 2 && p.InRoom(1); }));
        // The player count can be right before the slot icons are, so a few frames pass before the
        // icons are read.
        p.Step(3);
        // Slots gives the two icons in slot order: "P_man" is a player who is not ready, "P_ready"
        // one who is, and "P_non" an empty place.
        EXPECT_EQ(p.Get(0, [] { return LobbyFixture::Slots(); }), "P_man,P_man");
        EXPECT_EQ(p.Get(1, [] { return LobbyFixture::Slots(); }), "P_man,P_man");
        // Index is the player's slot counted from 0: the creator holds 0, so the joiner gets 1.
        EXPECT_EQ(p.Get(1, [] { return RoomService::Get().LocalPlayer()->properties.at("Index").AsInt(); }), 1);
        // Counted before the first tap, so that a load set off by one ready player alone would
        // also show in the totals below.
        const int loads[2] = {p.LoadCount(0), p.LoadCount(1)};
        p.TapMain(masterFirst ? 0 : 1);
        p.Step(3);
        EXPECT_FALSE(Started(p, 0) || Started(p, 1));
        EXPECT_EQ(p.Get(0, [] { return LobbyFixture::Slots(); }), masterFirst ? "P_ready,P_man" : "P_man,P_ready");
        p.TapMain(masterFirst ? 1 : 0);
        ASSERT_TRUE(p.StepUntil([&] { return Started(p, 0) && Started(p, 1); }));
        // Both scenes are up already; the extra frames give a second, unwanted load time to happen
        // before the counts are compared for exactly one more.
        p.Step(30);
        EXPECT_EQ(p.LoadCount(0), loads[0] + 1);
        EXPECT_EQ(p.LoadCount(1), loads[1] + 1);
        // Loading the match kept the connection and the room; the room is closed and unlisted.
        EXPECT_EQ(p.PlayersInRoom(0), 2);
        EXPECT_FALSE(p.Get(0, [] { return RoomService::Get().CurrentRoom()->open; }));
        // Carol enters the lobby only now, after the start. An empty list cannot be waited for,
        // since it is empty at first too, so a fixed number of frames passes before it is read.
        ASSERT_TRUE(p.OpenLobby(2));
        p.Step(5);
        EXPECT_EQ(p.Get(2, [] { return LobbyFixture::Rows(LobbyFixture::Lobby()->container).size(); }), 0u);
    }
}

// The main button's caption and the own room's player names, as peer I shows them.
std::string Caption(LobbyFixture& p, int i) {
    // A missing caption comes back as a marker text, so the comparison fails with something
    // readable instead of a null being followed.
    return p.Get(i, [] {
        auto* caption = LobbyFixture::Lobby()->btnCreateRoom->GetComponentInChildren<engine::TextMesh>();
        return caption ? caption->text() : std::string("<none>");
    });
}
// Reads the row of the room the peer is in, not the lobby list; without such a row the marker text
// is returned.
std::string RoomPlayers(LobbyFixture& p, int i) {
    return p.Get(i, [] {
        const auto& row = LobbyFixture::Lobby()->roomItem;
        return row ? row->txtPlayerName->text() : std::string("<no row>");
    });
}

TEST(CoopLobby, TheMainButtonNamesItsRoleAndTheRoomRowNamesBothPlayers) {
    HubLobby l;
    LobbyFixture& p = l.peers;
    ASSERT_TRUE(p.OpenLobby(0));
    EXPECT_EQ(Caption(p, 0), "Create room");
    ASSERT_TRUE(p.MeetInRoom());
    p.Step(3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Caption(p, i), "Ready");
        EXPECT_EQ(RoomPlayers(p, i), "Alice & Bobby");
    }
    // The caption names what the next tap will do, not the present state: once Bobby has readied,
    // his button reads "Not ready", while Alice, who has not, still reads "Ready".
    p.TapMain(1);
    p.Step(3);
    EXPECT_EQ(Caption(p, 1), "Not ready");
    EXPECT_EQ(Caption(p, 0), "Ready");
    p.TapLeave(1);
    p.Step(5);
    EXPECT_EQ(RoomPlayers(p, 0), "Alice") << "the joiner's name goes with it";
}

TEST(CoopLobby, OnlyBothReadyStartTheMatch) {
    struct Step {
        int peer;         // who taps the main button; -1: peer 1 joins now
        bool expectStart; // after this step
    };
    // A tap by a player in the room toggles readiness. In the third case Bobby joins, Alice
    // readies and takes it back, and Bobby readies: one of two is ready, so nothing starts until
    // Alice taps again. The second case shows that readiness given while alone still counts after
    // the other joins.
    const struct {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"lone ready", {{0, false}, {-1, false}}},
        {"ready before the other joins", {{0, false}, {-1, false}, {1, true}}},
        {"both, then one unready before the second", {{-1, false}, {0, false}, {0, false}, {1, false}, {0, true}}},
        {"joiner ready, unready, ready", {{-1, false}, {1, false}, {1, false}, {1, false}, {0, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        HubLobby l;
        LobbyFixture& p = l.peers;
        ASSERT_TRUE(p.OpenLobby(0));
        ASSERT_TRUE(p.OpenLobby(1));
        p.TapMain(0);
        ASSERT_TRUE(p.StepUntil([&] { return p.InRoom(0); }));
        for (const Step& s : c.steps) {
            if (s.peer < 0) {
                // The row has to be listed before it can be tapped, as the joiner hears of the
                // room some frames after it was made.
                ASSERT_TRUE(p.StepUntil([&] {
                    return p.Get(1, [] { return !LobbyFixture::Rows(LobbyFixture::Lobby()->container).empty(); });
                }));
                p.TapRow(1);
                ASSERT_TRUE(p.StepUntil([&] { return p.PlayersInRoom(0) == 2; }));
            } else {
                p.TapMain(s.peer);
            }
            // The same six frames serve both outcomes: a wrong start has time to appear, and a due
            // one has to be complete on both peers. A step that starts the match must be the last
            // of its case, since later taps would find no lobby.
            p.Step(6);
            EXPECT_EQ(Started(p, 0), s.expectStart);
            EXPECT_EQ(Started(p, 1), s.expectStart);
        }
    }
}

TEST(CoopLobby, LeavingAsMasterAsJoinerAndByALostConnection) {
    {
        SCOPED_TRACE("the master leaves: both leave and return to the lobby");
        HubLobby l;
        ASSERT_TRUE(l.peers.MeetInRoom());
        l.peers.TapLeave(0);
        ASSERT_TRUE(l.peers.StepUntil([&] { return !l.peers.InRoom(0) && !l.peers.InRoom(1); }));
        // Bobby tapped nothing, so his return is judged by his panel: it is in the lobby again and
        // holds no row for a room of his own.
        ASSERT_TRUE(l.peers.StepUntil([&] {
            return l.peers.Get(1,
                               [] { return LobbyFixture::Lobby()->isLobbyJoined && !LobbyFixture::Lobby()->roomItem; });
        }));
        EXPECT_EQ(l.peers.Get(1, [] { return LobbyFixture::Lobby()->btnType; }),
                  SystemDefenseOnline::ButtonType::Create);
    }
    {
        SCOPED_TRACE("the joiner leaves: the master's view drops to one player");
        HubLobby l;
        ASSERT_TRUE(l.peers.MeetInRoom());
        l.peers.TapLeave(1);
        ASSERT_TRUE(l.peers.StepUntil([&] { return !l.peers.InRoom(1) && l.peers.PlayersInRoom(0) == 1; }));
        l.peers.Step(3);
        // The leaver's slot turns empty and the master keeps the first one.
        EXPECT_EQ(l.peers.Get(0, [] { return LobbyFixture::Slots(); }), "P_man,P_non");
        EXPECT_TRUE(l.peers.InRoom(0));
    }
    {
        SCOPED_TRACE("the master's connection drops: the joiner becomes master, its slot stays, the other empties");
        HubLobby l;
        ASSERT_TRUE(l.peers.MeetInRoom());
        // The hub numbers its clients from 1 and the fixture its peers from 0, so client 1 is peer
        // 0, Alice.
        l.hub->DropClient(1);
        ASSERT_TRUE(l.peers.StepUntil([&] { return l.peers.PlayersInRoom(1) == 1; }));
        l.peers.Step(3);
        EXPECT_TRUE(l.peers.Get(1, [] { return RoomService::Get().IsMasterClient(); }));
        // Slots follow Index and not the role: Bobby keeps slot 1 as the new master, and slot 0 is
        // the one that empties.
        EXPECT_EQ(l.peers.Get(1, [] { return LobbyFixture::Slots(); }), "P_non,P_man");
        // The lost client's panel is back at its start: no rows, no main button, the state shown.
        l.peers.Run(0, [] {
            SystemDefenseOnline* lobby = LobbyFixture::Lobby();
            EXPECT_FALSE(lobby->btnCreateRoom->activeSelf());
            EXPECT_TRUE(lobby->txtConnection->gameObject()->activeSelf());
            EXPECT_TRUE(LobbyFixture::Rows(lobby->roomParent).empty());
            EXPECT_EQ(lobby->txtConnection->text(), "Disconnected");
        });
    }
}

// The newcomer must get the slot that is free, not one worked out from the number of players.
// Alice had 0 and Bobby 1; with Alice gone one player is left, and a slot taken from that count
// would be 1, which is Bobby's. Carol has to receive 0.
TEST(CoopLobby, AFreeSlotIsGivenWhenTheCreatorLeftAndAnotherJoins) {
    HubLobby l({"Alice", "Bobby", "Carol"});
    LobbyFixture& p = l.peers;
    ASSERT_TRUE(p.OpenLobby(2));
    ASSERT_TRUE(p.OpenLobby(0));
    ASSERT_TRUE(p.OpenLobby(1));
    p.TapMain(0);
    ASSERT_TRUE(p.StepUntil([&] { return p.InRoom(0); }));
    ASSERT_TRUE(p.StepUntil(
        [&] { return p.Get(1, [] { return !LobbyFixture::Rows(LobbyFixture::Lobby()->container).empty(); }); }));
    p.TapRow(1);
    ASSERT_TRUE(p.StepUntil([&] { return p.PlayersInRoom(0) == 2; }));
    l.hub->DropClient(1); // the creator is gone
    ASSERT_TRUE(p.StepUntil([&] { return p.PlayersInRoom(1) == 1; }));
    ASSERT_TRUE(p.StepUntil(
        [&] { return p.Get(2, [] { return !LobbyFixture::Rows(LobbyFixture::Lobby()->container).empty(); }); }));
    p.TapRow(2);
    ASSERT_TRUE(p.StepUntil([&] { return p.PlayersInRoom(1) == 2; }));
    p.Step(3);
    // Each peer reports its own property, so the two values checked come from the two players' own
    // games.
    auto index = [&](int i) {
        return p.Get(i, [] { return RoomService::Get().LocalPlayer()->properties.at("Index").AsInt(); });
    };
    EXPECT_EQ(index(1), 1);
    EXPECT_EQ(index(2), 0);
    EXPECT_EQ(p.Get(1, [] { return LobbyFixture::Slots(); }), "P_man,P_man");
}

TEST(CoopLobby, TappingAnotherRowInARoomLeavesThenJoinsAfterTheLobby) {
    HubLobby l({"Alice", "Bobby", "Carol"});
    LobbyFixture& p = l.peers;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(p.OpenLobby(i));
    p.TapMain(0);
    ASSERT_TRUE(p.StepUntil([&] { return p.InRoom(0); }));
    p.Step(3);
    p.TapMain(2);
    ASSERT_TRUE(p.StepUntil([&] { return p.InRoom(2); }));
    // With two rooms listed, the rows are tapped by room name, so the test does not depend on the
    // order of the list.
    const std::string roomOf2 = p.Get(2, [] { return RoomService::Get().CurrentRoom()->name; });
    const std::string roomOf0 = p.Get(0, [] { return RoomService::Get().CurrentRoom()->name; });
    ASSERT_TRUE(p.StepUntil(
        [&] { return p.Get(1, [] { return LobbyFixture::Rows(LobbyFixture::Lobby()->container).size(); }) == 2u; }));
    ASSERT_TRUE(p.TapRow(1, roomOf0));
    ASSERT_TRUE(p.StepUntil([&] { return p.PlayersInRoom(0) == 2; }));
    // Bobby taps Carol's room while in Alice's: he leaves, rejoins the lobby, then joins Carol's.
    ASSERT_TRUE(p.TapRow(1, roomOf2));
    // Read before any frame is stepped: the tap only marks the join as pending, because Bobby must
    // first be out of Alice's room and back in the lobby.
    EXPECT_TRUE(p.Get(1, [] { return LobbyFixture::Lobby()->isJoinning; }));
    ASSERT_TRUE(p.StepUntil([&] { return p.PlayersInRoom(2) == 2 && p.InRoom(1); }));
    EXPECT_EQ(p.Get(1, [] { return RoomService::Get().CurrentRoom()->name; }), roomOf2);
    EXPECT_EQ(p.PlayersInRoom(0), 1);
    // The mark has to be gone once the join is done, or the panel would still count as waiting for
    // one.
    EXPECT_FALSE(p.Get(1, [] { return LobbyFixture::Lobby()->isJoinning; }));
}

TEST(CoopLobby, TheServerGoingAwayReturnsThePanelToItsStart) {
    HubLobby l;
    ASSERT_TRUE(l.peers.MeetInRoom());
    l.hub->SetOnline(false);
    l.peers.Step(3);
    // Master and joiner are held to the same result, as losing the server does not depend on the
    // role.
    for (int i = 0; i < 2; ++i)
        l.peers.Run(i, [] {
            SystemDefenseOnline* lobby = LobbyFixture::Lobby();
            EXPECT_FALSE(RoomService::Get().IsConnected());
            EXPECT_FALSE(lobby->btnCreateRoom->activeSelf());
            EXPECT_TRUE(LobbyFixture::Rows(lobby->roomParent).empty());
            EXPECT_TRUE(LobbyFixture::Rows(lobby->container).empty());
            EXPECT_EQ(lobby->txtConnection->text(), "Disconnected");
        });
    // Closing and opening the panel tries again; with the server back the lobby comes back.
    l.hub->SetOnline(true);
    // Escape closes the panel. The hub is already back online by then, so the connection made on
    // reopening finds it.
    l.peers.Press(0, engine::KeyCode::Escape);
    EXPECT_TRUE(l.peers.OpenLobby(0));
}

TEST(CoopLobby, AHostilePeerCannotEmptyTheRoomStartTheMatchOrShowItsNames) {
    HubLobby l;
    ASSERT_TRUE(l.peers.MeetInRoom());
    const std::string room = l.peers.Get(0, [] { return RoomService::Get().CurrentRoom()->name; });
    // A bare transport client with no panel behind it, so nothing on its own side checks what it
    // sends.
    auto h = l.hub->NewClient();
    // It gives the right game version, so a refusal further down cannot be put down to a version
    // mismatch.
    h->Connect(SystemDefenseOnline::kGameVersion, "Mallory");
    // A room of its own with a forged owner and number, for the lobby list.
    engine::net::MatchRequest forged{engine::net::MatchRequest::Method::Create, "Room 5", {}, {}, 0,
                                     SystemDefenseOnline::kGameVersion,         "Mallory"};
    // The owner is a text that IsPlayerName refuses, and "Room 5" has fewer than the three digits
    // a room name needs.
    forged.options.customProperties = {{"RoomNumber", "5"}, {"RoomOwner", "<script>"}};
    forged.options.listedProperties = {"RoomNumber", "RoomOwner"};
    // A second client makes the forged room, which leaves the first one free to try the full room.
    // Both are locals of the test and still exist when the list is read at the end.
    auto h2 = l.hub->NewClient();
    h2->Connect(SystemDefenseOnline::kGameVersion, "Mallory");
    h2->Matchmake(forged);
    // The hostile peer cannot join the full room; its calls from outside go nowhere either.
    h->Matchmake({engine::net::MatchRequest::Method::Join, room, {}, {}, 0, SystemDefenseOnline::kGameVersion, "M"});
    // Events from connecting may come in the same batch, so only the last one is taken as the
    // answer to the join. The check for an empty list has to stay in front, because back() needs
    // an element.
    std::vector<engine::net::TransportEvent> heard;
    h->Poll(heard);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().kind, engine::net::TransportEvent::Kind::MatchFailed);

    // The joiner itself turns hostile: "LeaveRoom" and "OnLoadGame" on the panel's view.
    l.peers.Run(0, [] { engine::Log::StartCapture(); });
    // Bobby is a proper member of the room here, so his calls do reach Alice's game and have to be
    // turned down there. They go to Others, so his own panel does not run them.
    l.peers.Run(1, [] {
        RoomService& s = RoomService::Get();
        engine::net::NetworkView* view = s.FindView(SystemDefenseOnline::kViewId);
        s.Rpc(*view, "LeaveRoom", engine::net::RpcTarget::Others, {}, false);
        s.Rpc(*view, "OnLoadGame", engine::net::RpcTarget::Others, {}, false);
    });
    l.peers.Step(5);
    EXPECT_EQ(l.peers.PlayersInRoom(0), 2);
    EXPECT_EQ(l.peers.Scene(0), "Shop");
    // The line is looked for on the receiving side, where capture began before the calls were
    // sent. "player 2" is Bobby, peer 1 of the fixture, as players in a room are numbered from 1.
    l.peers.Run(0, [] {
        EXPECT_TRUE(engine::Log::CapturedContains("\"OnLoadGame\" from player 2 dropped: unknown method"));
        engine::Log::StopCapture();
    });

    // A third client in the lobby does not list the forged room.
    l.peers.TapLeave(1);
    // Bobby gives up his place to become an ordinary lobby client; the frames after he is back let
    // the room list reach him before it is searched.
    ASSERT_TRUE(l.peers.StepUntil([&] { return l.peers.Get(1, [] { return LobbyFixture::Lobby()->isLobbyJoined; }); }));
    l.peers.Step(3);
    l.peers.Run(1, [&] {
        for (RoomItem* row : LobbyFixture::Rows(LobbyFixture::Lobby()->container))
            EXPECT_NE(row->roomInfo.name, "Room 5");
    });
}

} // namespace
