// The co-op lobby against the real room server on a loopback port, over WebSocket: two games meet,
// ready and load the match once; the room closes and leaves the list; a server that goes away
// returns the panel to its start.
#include "support/LobbyFixture.h"

#include "defense/LobbyNames.h"
#include "platform/net/RoomService.h"
#include "platform/net/WebSocketTransport.h"
#include "support/RoomServerProcess.h"

#include <gtest/gtest.h>

using engine::net::RoomService;
using testing_support::LobbyFixture;
using testing_support::RoomServerProcess;

namespace {

TEST(CoopLobbyServer, TwoGamesMeetOverTheRoomServerAndLoadTheMatchOnce) {
    RoomServerProcess server;
    ASSERT_GT(server.port(), 0) << server.error();
    const int port = server.port();
    LobbyFixture p(
        {"Alice", "Bobby", "Carol"},
        [port] { return std::make_unique<engine::net::WebSocketTransport>("127.0.0.1", port); }, true);
    ASSERT_TRUE(p.MeetInRoom(2));
    ASSERT_TRUE(p.OpenLobby(2));
    const std::string room = p.Get(0, [] { return RoomService::Get().CurrentRoom()->name; });
    EXPECT_TRUE(lobby_names::IsRoomName(room));
    EXPECT_EQ(p.PlayersInRoom(0), 2);
    const int loads[2] = {p.LoadCount(0), p.LoadCount(1)};
    p.TapMain(1);
    p.Step(20);
    EXPECT_NE(p.Scene(0), "GameDefenseMultiplayer");
    p.TapMain(0);
    ASSERT_TRUE(
        p.StepUntil([&] { return p.Scene(0) == "GameDefenseMultiplayer" && p.Scene(1) == "GameDefenseMultiplayer"; }));
    p.Step(60);
    EXPECT_EQ(p.LoadCount(0), loads[0] + 1);
    EXPECT_EQ(p.LoadCount(1), loads[1] + 1);
    EXPECT_TRUE(p.InRoom(0) && p.InRoom(1));
    // The third game, in the lobby, no longer lists the started room.
    ASSERT_TRUE(p.StepUntil([&] {
        return p.Get(2, [&] {
            for (RoomItem* row : LobbyFixture::Rows(LobbyFixture::Lobby()->container))
                if (row->roomInfo.name == room) return false;
            return true;
        });
    }));

    // The server goes away: every client hears it, and its panel is back at the start.
    server.Stop();
    ASSERT_TRUE(p.StepUntil([&] { return !p.Get(2, [] { return RoomService::Get().IsConnected(); }); }));
    p.Run(2, [] {
        SystemDefenseOnline* lobby = LobbyFixture::Lobby();
        EXPECT_FALSE(lobby->btnCreateRoom->activeSelf());
        EXPECT_TRUE(LobbyFixture::Rows(lobby->container).empty());
    });
    ASSERT_TRUE(p.StepUntil([&] { return !p.Get(0, [] { return RoomService::Get().IsConnected(); }); }));
}

} // namespace
