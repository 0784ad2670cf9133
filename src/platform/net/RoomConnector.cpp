#include "platform/net/RoomConnector.h"

#include "platform/core/Log.h"
#include "platform/net/RoomService.h"

#include <random>

namespace engine::net {
namespace {
// A taken name is tried again under another; a few tries leave the player in the lobby's hands.
constexpr int kMaxCreates = 5;
} // namespace

void RoomConnector::OnEnable() { RoomService::Get().AddCallbackTarget(this); }
void RoomConnector::OnDisable() { RoomService::Get().RemoveCallbackTarget(this); }

void RoomConnector::Start() {
    RoomService& rs = RoomService::Get();
    if (rs.InRoom()) return;
    if (rs.IsConnected() && rs.GameVersion() == gameVersion) {
        OnConnectedToMaster();
        return;
    }
    if (rs.IsConnected()) rs.Disconnect();
    rs.ConnectUsingSettings(gameVersion);
}

void RoomConnector::OnConnectedToMaster() { RoomService::Get().JoinRandomRoom(expected, options.maxPlayers); }

void RoomConnector::OnJoinRandomFailed(int, const std::string&) { CreateOwn(); }

void RoomConnector::OnCreateRoomFailed(int code, const std::string& message) {
    Log::Warn("room connector: the room could not be made ({} {})", code, message);
    CreateOwn();
}

void RoomConnector::CreateOwn() {
    if (++creates_ > kMaxCreates) return;
    std::random_device os;
    const std::string name = roomPrefix + "-" + std::to_string(os() % 1000000000u);
    RoomService::Get().CreateRoom(name, options);
}

} // namespace engine::net
