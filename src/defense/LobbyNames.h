#pragma once
// What the co-op lobby shows of other players: room names "Room " + at least three digits, and player
// names by the name dialog's rule. Anything else a peer sends is not shown.
#include <string>

namespace lobby_names {

// "Room " followed by n in decimal with at least three digits (7 gives "Room 007").
std::string RoomName(int number);
bool IsRoomName(const std::string& name);
// The name dialog's rule (4 to 14 UTF-16 units, no delimiters or control characters, valid UTF-8).
bool IsPlayerName(const std::string& name);

} // namespace lobby_names
