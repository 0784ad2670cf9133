#pragma once
// The room server's framing of messages on a room socket (Colyseus 0.16's protocol codes): a code
// byte, then for room data the message type as a msgpack string and the payload as msgpack.
#include "platform/net/NetValue.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine::net::wire {

enum Code : unsigned char {
    kJoinRoom = 10,
    kError = 11,
    kLeaveRoom = 12,
    kRoomData = 13,
    kRoomDataBytes = 17,
};
// Close codes of the server.
constexpr int kCloseConsented = 4000;

struct Frame {
    Code code = kRoomData;
    std::string type;  // room data
    NetArgs payload;   // room data: a payload that is not an array arrives as its only element
    int errorCode = 0; // error
    std::string errorMessage;
};

// A message to the room: the payload bytes go as they are (the room unpacks them itself).
std::string EncodeRoomBytes(const std::string& type, const std::string& payloadBytes);
// nullopt for a frame that is not one of the server's.
std::optional<Frame> Decode(const std::string& bytes);
// The game room sends what one member gets in one turn as one "batch" message: [[type, payload] ...].
inline constexpr const char* kBatchType = "batch";
// The frames a frame carries: itself, or each message of a batch in order. nullopt for a frame that
// is not one of the server's; a message of a batch that is not [type, payload], or holds a value the
// protocol refuses, is left out (logged) and the others are read.
std::optional<std::vector<Frame>> DecodeAll(const std::string& bytes);

// Where a seat reservation's room socket goes. A server of several processes names the process that
// hosts the room by its public address ("host[:port][/path]"); otherwise it is the server that
// answered. nullopt for a reservation that does not say which room and seat.
struct SeatEndpoint {
    std::string host;
    int port = 0;
    std::string target; // path and query of the room socket
};
std::optional<SeatEndpoint> SeatEndpointOf(const nlohmann::json& seat, const std::string& host, int port);

} // namespace engine::net::wire
