#pragma once
// Connects this world's room service on start and puts the player in a room: a random open room whose listed
// properties match, or, when none is open, a new room of the options named from the prefix, in one step of the
// service, so that players who start together meet. The scene's components take over from the room service's
// created and joined notices.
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
    void OnJoinedRoom() override { tries_ = 0; }

  private:
    int tries_ = 0;
};

} // namespace engine::net
