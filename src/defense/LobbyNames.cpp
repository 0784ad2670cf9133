/*
 * Builds room names and checks names received from peers before they are shown.
 */
#include "defense/LobbyNames.h"

#include "shell/EnterName.h"

#include <algorithm>
#include <cctype>
#include <spdlog/fmt/fmt.h>

namespace lobby_names {

std::string RoomName(int number) { return fmt::format("Room {:03d}", number); }

bool IsRoomName(const std::string& name) {
    constexpr size_t kPrefix = 5; // "Room "
    // Allows 3 to 10 digits, ten being the most a 32-bit int needs: "Room 007" passes, "Room 07"
    // is too short.
    if (name.size() < kPrefix + 3 || name.size() > kPrefix + 10 || name.compare(0, kPrefix, "Room ") != 0) return false;
    return std::all_of(name.begin() + kPrefix, name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsPlayerName(const std::string& name) { return EnterName::IsAcceptedName(name); }

} // namespace lobby_names
