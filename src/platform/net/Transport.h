#pragma once
// A client's way to a room service: the in-memory hub of tests or the room server over WebSocket.
// Transports queue what happens as events; the room service takes them on the main thread.
#include "platform/net/NetValue.h"
#include "platform/net/RoomTypes.h"

#include <string>
#include <vector>

namespace engine::net {

struct MatchRequest {
    enum class Method { Create, Join, JoinRandom, JoinOrCreate, JoinRandomOrCreate };
    Method method = Method::Create;
    std::string roomName; // JoinRandomOrCreate: the start of a new room's name
    RoomOptions options;  // Create, JoinOrCreate, JoinRandomOrCreate
    Properties expected;  // JoinRandom, JoinRandomOrCreate: lobby-listed properties the room must have
    int expectedMaxPlayers = 0;
    std::string version; // rooms of other versions are never met
    std::string playerName;
};

struct TransportEvent {
    enum class Kind {
        Connected,
        ConnectFailed,
        Disconnected,
        LobbyJoined,
        LobbyMessage, // type "rooms" / "+" / "-"
        MatchFailed,  // create, join or random join refused; code and message say why
        RoomMessage,
        RoomLeft,
    };
    Kind kind = Kind::Connected;
    std::string type;
    NetArgs payload;
    int code = 0;
    std::string message;
};

// Failure codes of MatchFailed.
enum MatchError {
    kMatchNoRoom = 4211,     // no room with that name or those properties
    kMatchRoomClosed = 4212, // full, closed or gone
    kMatchNameTaken = 4216,
    kMatchBadOption = 4217, // a room of these options is refused
    kMatchUnreachable = 4300,
};

class Transport {
  public:
    virtual ~Transport() = default;
    virtual void Connect(const std::string& version, const std::string& playerName) = 0;
    virtual void Disconnect() = 0;
    virtual void JoinLobby() = 0;
    virtual void LeaveLobby() = 0;
    virtual void Matchmake(const MatchRequest& request) = 0;
    // A message to the game room; dropped while not in one.
    void Send(const std::string& type, const NetArgs& payload) { SendBytes(type, PackValues(payload)); }
    virtual void SendBytes(const std::string& type, const std::string& bytes) = 0;
    virtual void LeaveRoom() = 0;
    // Moves the events that are due to out, in the order they happened.
    virtual void Poll(std::vector<TransportEvent>& out) = 0;
};

} // namespace engine::net
