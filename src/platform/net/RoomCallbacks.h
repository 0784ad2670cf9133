#pragma once
// What the room service tells a component, on the main thread, while the component is registered
// (RoomService::AddCallbackTarget, usually from OnEnable to OnDisable).
#include "platform/net/RoomTypes.h"

#include <string>
#include <vector>

namespace engine::net {

class RoomCallbacks {
  public:
    virtual ~RoomCallbacks() = default;
    virtual void OnConnectedToMaster() {}
    virtual void OnConnectionFailed(const std::string& /*why*/) {}
    virtual void OnDisconnected(DisconnectCause /*cause*/) {}
    virtual void OnJoinedLobby() {}
    virtual void OnRoomListUpdate(const std::vector<RoomInfo>& /*rooms*/) {}
    virtual void OnCreatedRoom() {}
    virtual void OnCreateRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinedRoom() {}
    virtual void OnJoinRoomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnJoinRandomFailed(int /*code*/, const std::string& /*message*/) {}
    virtual void OnLeftRoom() {}
    virtual void OnPlayerEnteredRoom(const Player& /*player*/) {}
    virtual void OnPlayerLeftRoom(const Player& /*player*/) {}
    virtual void OnMasterClientSwitched(const Player& /*newMaster*/) {}
    // Also on the setter, at once (a conditional set: when the server has accepted it).
    virtual void OnRoomPropertiesUpdate(const Properties& /*changed*/, int /*setterActor*/) {}
    virtual void OnPlayerPropertiesUpdate(const Player& /*target*/, const Properties& /*changed*/,
                                          int /*setterActor*/) {}
    // A conditional set found other values than the expected ones; nothing changed.
    virtual void OnPropertiesChangeFailed(int /*targetActor*/) {}
    virtual void OnEvent(int /*code*/, const NetValue& /*content*/, int /*senderActor*/) {}
};

} // namespace engine::net
