/*
 * Looks up a room's players by actor number and turns connection states and disconnect causes into
 * text. The names are string literals, so callers may keep the pointers.
 */
#include "platform/net/RoomTypes.h"

namespace engine::net {

// Null when nobody has that number. The pointer leads into players, so adding or removing a player
// can invalidate it.
const Player* Room::Find(int actor) const {
    for (const Player& p : players)
        if (p.actorNumber == actor) return &p;
    return nullptr;
}

Player* Room::Find(int actor) {
    for (Player& p : players)
        if (p.actorNumber == actor) return &p;
    return nullptr;
}

const char* ClientStateName(ClientState s) {
    switch (s) {
    case ClientState::PeerCreated:
        return "PeerCreated";
    case ClientState::ConnectingToMasterServer:
        return "ConnectingToMasterServer";
    case ClientState::ConnectedToMasterServer:
        return "ConnectedToMasterServer";
    case ClientState::JoiningLobby:
        return "JoiningLobby";
    case ClientState::JoinedLobby:
        return "JoinedLobby";
    case ClientState::Joining:
        return "Joining";
    case ClientState::Joined:
        return "Joined";
    case ClientState::Leaving:
        return "Leaving";
    case ClientState::Disconnecting:
        return "Disconnecting";
    case ClientState::Disconnected:
        return "Disconnected";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new state lacks a name.
    return "?";
}

// The text often differs from the enumerator: ServerLost gives "ServerTimeout".
const char* DisconnectCauseName(DisconnectCause c) {
    switch (c) {
    case DisconnectCause::None:
        return "None";
    case DisconnectCause::ClientRequest:
        return "DisconnectByClientLogic";
    case DisconnectCause::ConnectFailed:
        return "ExceptionOnConnect";
    case DisconnectCause::ServerLost:
        return "ServerTimeout";
    case DisconnectCause::Refused:
        return "DisconnectByServerLogic";
    }
    return "?";
}

} // namespace engine::net
