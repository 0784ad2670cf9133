/*
 * Reads a whole file into memory in one pass, or says why not. Read opens first and then judges
 * the open descriptor, while RegularOrMissing only looks at the path and opens nothing. Both word
 * an unsuitable kind through KindOf.
 */
#include "platform/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

DataFile Refused(std::string error) { return {DataFile::Status::Refused, {}, std::move(error)}; }

// Called only once S_ISREG has failed, so what is left at the end is a character or block device.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder, not a file";
    if (S_ISFIFO(mode)) return "a pipe, not a file";
    if (S_ISSOCK(mode)) return "a socket, not a file";
    return "a device, not a file";
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

} // namespace

DataFile DataFile::Read(const std::filesystem::path& file, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    const Descriptor d{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (d.fd < 0) {
        if (errno == ENOENT) return {Status::Missing, {}, "no such file"};
        return Refused(std::string("opening failed: ") + std::strerror(errno));
    }
    struct stat info {};
    // Asks the descriptor, not the path, so the kind and size belong to the very file being read
    // even if the path is replaced meanwhile.
    if (fstat(d.fd, &info) != 0) return Refused(std::string("reading failed: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Refused(KindOf(info.st_mode));
    // A file of exactly maxBytes is still accepted.
    if (static_cast<std::size_t>(info.st_size) > maxBytes)
        return Refused(std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed");
    std::string text;
    text.resize(static_cast<std::size_t>(info.st_size));
    std::size_t got = 0;
    // One read may return less than asked for, so it repeats from where the last ended. A file
    // that grows meanwhile is read only up to the size measured above.
    while (got < text.size()) {
        const ssize_t n = read(d.fd, text.data() + got, text.size() - got);
        // A signal interrupted the call before any byte came; nothing is lost by trying again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refused(std::string("reading failed: ") + std::strerror(errno));
        if (n == 0) break; // cut short while being read: what is there is parsed and judged
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    return {Status::Read, std::move(text), {}};
}

bool DataFile::RegularOrMissing(const std::filesystem::path& file, std::string& why) {
    struct stat info {};
    // stat follows symbolic links, so a link is judged by its target, and one whose target is gone
    // counts as missing.
    if (stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        why = std::string("looking at it failed: ") + std::strerror(errno);
        return false;
    }
    if (S_ISREG(info.st_mode)) return true;
    why = KindOf(info.st_mode);
    return false;
}

} // namespace engine
