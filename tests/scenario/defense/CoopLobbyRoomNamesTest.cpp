// Windows started together, each creating a co-op room at the same frame over the in-memory hub: each
// gets a room of its own, whatever numbers they drew (a name taken first is drawn again).
#include "support/LobbyFixture.h"

#include "defense/LobbyNames.h"
#include "platform/core/GameObject.h"
#include "platform/net/MemoryHub.h"
#include "platform/net/RoomService.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <set>

using engine::net::MemoryHub;
using engine::net::RoomService;
using testing_support::LobbyFixture;

namespace {

TEST(CoopLobbyRoomNames, FifteenWindowsStartedTogetherCreateFifteenRooms) {
    constexpr int kWindows = 15;
    std::shared_ptr<MemoryHub> hub = MemoryHub::Create();
    std::vector<std::string> names;
    for (int i = 0; i < kWindows; ++i)
        names.push_back("Player" + std::to_string(i + 10));
    LobbyFixture p(names, [&] { return hub->NewClient(); });
    for (int i = 0; i < kWindows; ++i)
        ASSERT_TRUE(p.OpenLobby(i));
    for (int i = 0; i < kWindows; ++i)
        p.Run(i, [] { LobbyFixture::Lobby()->btnCreateRoom->GetComponent<engine::Button>()->Click(); });
    ASSERT_TRUE(p.StepUntil([&] {
        for (int i = 0; i < kWindows; ++i)
            if (!p.InRoom(i)) return false;
        return true;
    }));
    EXPECT_EQ(hub->RoomCount(), kWindows);
    std::set<std::string> rooms;
    for (int i = 0; i < kWindows; ++i) {
        const std::string room = p.Get(i, [] { return RoomService::Get().CurrentRoom()->name; });
        EXPECT_TRUE(lobby_names::IsRoomName(room)) << room;
        rooms.insert(room);
    }
    EXPECT_EQ(rooms.size(), static_cast<size_t>(kWindows));
}

} // namespace
