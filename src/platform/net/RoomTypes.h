#pragma once
// What the room service tells about rooms and players.
#include "platform/net/NetValue.h"

#include <string>
#include <vector>

namespace engine::net {

// Where a remote call goes. "All" runs on the sender at once and reaches the others through the
// server; "AllViaServer" comes back from the server to the sender too, in the server's order.
enum class RpcTarget { All, Others, MasterClient, AllViaServer, Player };

// A row of the lobby's room list.
struct RoomInfo {
    std::string name;
    bool open = true;
    int playerCount = 0;
    int maxPlayers = 0;
    Properties properties; // the lobby-listed ones only
};

struct RoomOptions {
    int maxPlayers = 0; // 0: the server's limit (kMaxPlayersPerRoom)
    bool isOpen = true;
    Properties customProperties;
    std::vector<std::string> listedProperties; // shown in the lobby's room list
    // Remote calls that the server accepts only from the client controlling the view.
    std::vector<std::string> ownedCalls;
};

struct Player {
    int actorNumber = 0;
    std::string name;
    Properties properties;
    bool isLocal = false;
};

// The room the client is in.
struct Room {
    std::string name;
    int maxPlayers = 0;
    bool open = true;
    Properties properties;
    std::vector<Player> players; // ordered by actor number, the server's join order
    int masterActor = 0;
    int PlayerCount() const { return static_cast<int>(players.size()); }
    const Player* Find(int actor) const;
    Player* Find(int actor);
};

// The connection state's name as the connection label shows it.
enum class ClientState {
    PeerCreated,
    ConnectingToMasterServer,
    ConnectedToMasterServer,
    JoiningLobby,
    JoinedLobby,
    Joining,
    Joined,
    Leaving,
    Disconnecting,
    Disconnected,
};
const char* ClientStateName(ClientState s);

// Why a connection ended.
enum class DisconnectCause { None, ClientRequest, ConnectFailed, ServerLost, Refused };
const char* DisconnectCauseName(DisconnectCause c);

} // namespace engine::net
