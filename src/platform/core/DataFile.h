#pragma once
// Reading a file the game takes data from (settings, terms, tables, skeletons). Only a regular file of bounded
// size is read: a folder, a pipe or a device in its place is refused at once (a pipe would block the start for
// good), and no exception leaves the reader.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

inline constexpr std::size_t kMaxDataFileBytes = 4u << 20;

struct DataFile {
    enum class Status { Read, Missing, Refused };
    Status status = Status::Missing;
    std::string text;  // the whole file when Read
    std::string error; // why not, e.g. "a folder, not a file", to follow the name in a log line

    static DataFile Read(const std::filesystem::path& file, std::size_t maxBytes = kMaxDataFileBytes);
    // Whether FILE is a regular file or absent, for files another library opens (a database and its journals):
    // false, with WHY (e.g. "a pipe, not a file"), for a folder, a pipe, a socket or a device in its place.
    static bool RegularOrMissing(const std::filesystem::path& file, std::string& why);
};

} // namespace engine
