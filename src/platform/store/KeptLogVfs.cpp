#include "platform/store/KeptLogVfs.h"

#include <sqlite3.h>

#include <sys/stat.h>

namespace engine {
namespace {

constexpr const char* kName = "korvath-kept-log";

// SQLite writes a log's header, syncs it (and the folder of a log it created), and only then its first frame.
constexpr off_t kLogHeaderBytes = 32;

bool HoldsAFrame(const char* path) {
    struct stat info {};
    return path && stat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > kLogHeaderBytes;
}

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* base = static_cast<sqlite3_vfs*>(vfs->pAppData);
    const int create = SQLITE_OPEN_CREATE;
    if ((flags & SQLITE_OPEN_WAL) && (flags & create) && HoldsAFrame(name) &&
        base->xOpen(base, name, file, flags & ~create, outFlags) == SQLITE_OK)
        return SQLITE_OK;
    // Not there (or gone since the look, removed by another program): as SQLite asked.
    return base->xOpen(base, name, file, flags, outFlags);
}

} // namespace

const char* KeptLogVfsName() {
    static const bool registered = [] {
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        if (!base) return false;
        // Kept for the life of the process: SQLite holds on to every registered layer. Every other entry is the
        // default layer's own; they don't look at the layer they are called through.
        auto* vfs = new sqlite3_vfs(*base);
        vfs->pNext = nullptr;
        vfs->zName = kName;
        vfs->pAppData = base;
        vfs->xOpen = Open;
        return sqlite3_vfs_register(vfs, 0) == SQLITE_OK;
    }();
    return registered ? kName : nullptr;
}

} // namespace engine
