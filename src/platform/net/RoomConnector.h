#pragma once
// Connects this world's room service on start and puts the player in a room: a random open room whose listed
// properties match, or, when none is open, a new room of the options with a name from the system's random
// source. The scene's components take over from the room service's created and joined notices.
#include "platform/core/Behaviour.h"
#include "platform/net/RoomCallbacks.h"

#include <string>

namespace engine::net {

class RoomConnector : public Behaviour, public RoomCallbacks {
  public:
    std::string gameVersion;
    std::string roomPrefix = "room";
    Properties expected;
    RoomOptions options;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnConnectedToMaster() override;
    void OnJoinRandomFailed(int code, const std::string& message) override;
    void OnCreateRoomFailed(int code, const std::string& message) override;

  private:
    void CreateOwn();
    int creates_ = 0;
};

} // namespace engine::net
