#pragma once
// The room server's framing of messages on a room socket (Colyseus 0.16's protocol codes): a code
// byte, then for room data the message type as a msgpack string and the payload as msgpack.
#include "platform/net/NetValue.h"

#include <optional>
#include <string>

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

} // namespace engine::net::wire
