#include "platform/net/RoomConnector.h"

#include "platform/core/Log.h"
#include "platform/net/RoomService.h"

namespace engine::net {
namespace {
// A refused request is asked again a few times; then the player is left in the lobby's hands.
constexpr int kMaxTries = 3;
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

void RoomConnector::OnConnectedToMaster() {
    if (++tries_ > kMaxTries) return;
    RoomService::Get().JoinRandomOrCreateRoom(expected, options, roomPrefix);
}

void RoomConnector::OnJoinRandomFailed(int code, const std::string& message) {
    Log::Warn("room connector: no room found nor made ({} {})", code, message);
    RoomService& rs = RoomService::Get();
    if (rs.NetworkClientState() == ClientState::ConnectedToMasterServer) OnConnectedToMaster();
}

} // namespace engine::net
