/*
 * Keeps one row per account id and lets concurrent uploads share a commit. Open builds the store
 * in order: the writing connection creates the file and table, the read-only one then opens what
 * exists, and each gets its statement. Put queues its record, and one of the waiting callers takes
 * the gathered batch to Write. The queue's lock is released before Write, so uploads can line up
 * during a commit; Find takes neither of the locks used for writing.
 */
#include "SqliteSaveStore.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"

#include <sqlite3.h>

#include <utility>

namespace save_server {
namespace {

constexpr const char* kSetUp = "PRAGMA journal_mode=WAL;"
                               "PRAGMA synchronous=FULL;"
                               "CREATE TABLE IF NOT EXISTS records("
                               " userID TEXT PRIMARY KEY NOT NULL,"
                               " userName TEXT NOT NULL,"
                               " userData TEXT NOT NULL,"
                               " version TEXT NOT NULL,"
                               " isBlock INTEGER NOT NULL DEFAULT 0);";

std::string Column(sqlite3_stmt* statement, int index) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, index))) : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the text. An empty string binds as empty text, not as NULL,
// so the NOT NULL columns accept it.
bool Bind(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

// Leaves the statement ready for its next use whatever happened.
struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
        // A SELECT left on its row would keep its read snapshot open and hold back the
        // checkpointing of the write-ahead log.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

} // namespace

std::unique_ptr<SqliteSaveStore> SqliteSaveStore::Open(const std::string& path, std::string& why) {
    // SQLite would wait for ever on a pipe in place of the file or one of its journals.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (std::string kind; !engine::DataFile::RegularOrMissing(path + suffix, kind)) {
            why = "cannot open " + path + suffix + ": " + kind;
            return nullptr;
        }
    // Owned before anything is opened: an early return destroys the store, and its destructor
    // closes whatever was opened, including the handle a failed open leaves behind.
    std::unique_ptr<SqliteSaveStore> store(new SqliteSaveStore());
    if (sqlite3_open_v2(path.c_str(), &store->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        why = std::string("cannot open ") + path + ": " + (store->db_ ? sqlite3_errmsg(store->db_) : "no memory");
        return nullptr;
    }
    sqlite3_busy_timeout(store->db_, 5000);
    char* error = nullptr;
    if (sqlite3_exec(store->db_, kSetUp, nullptr, nullptr, &error) != SQLITE_OK) {
        why = std::string("cannot set up ") + path + ": " + (error ? error : "unknown error");
        sqlite3_free(error);
        return nullptr;
    }
    if (sqlite3_open_v2(path.c_str(), &store->reader_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        why = std::string("cannot open ") + path +
              " to read: " + (store->reader_ ? sqlite3_errmsg(store->reader_) : "no memory");
        return nullptr;
    }
    sqlite3_busy_timeout(store->reader_, 5000);
    if (sqlite3_prepare_v2(store->reader_,
                           "SELECT userID, userName, userData, version, isBlock FROM records "
                           "WHERE userID = ?1",
                           -1, &store->find_, nullptr) != SQLITE_OK) {
        why = std::string("cannot prepare the statements: ") + sqlite3_errmsg(store->reader_);
        return nullptr;
    }
    // isBlock is missing from the update list on purpose of the key conflict: a new row starts at
    // 0, while a row with isBlock 1 still has 1 after another upload, whatever the record passed
    // to Put says.
    if (sqlite3_prepare_v2(store->db_,
                           "INSERT INTO records(userID, userName, userData, version, isBlock) "
                           "VALUES(?1, ?2, ?3, ?4, 0) ON CONFLICT(userID) DO UPDATE SET "
                           "userName = excluded.userName, userData = excluded.userData, version = excluded.version",
                           -1, &store->put_, nullptr) != SQLITE_OK) {
        why = std::string("cannot prepare the statements: ") + sqlite3_errmsg(store->db_);
        return nullptr;
    }
    return store;
}

// Statements go before their connection, because sqlite3_close refuses while one is left. Null
// handles from a half-finished Open are harmless to both calls.
SqliteSaveStore::~SqliteSaveStore() {
    sqlite3_finalize(find_);
    sqlite3_close(reader_);
    sqlite3_finalize(put_);
    sqlite3_close(db_);
}

// An id without a row is a success with the record cleared; on failure the caller's record stays
// untouched. The reset runs before the lock is released, being declared after it.
bool SqliteSaveStore::Find(const std::string& userID, std::optional<SaveRecord>& record) {
    std::lock_guard lock(readMutex_);
    Reset reset{find_};
    if (!Bind(find_, 1, userID)) return false;
    const int step = sqlite3_step(find_);
    if (step == SQLITE_DONE) {
        record.reset();
        return true;
    }
    if (step != SQLITE_ROW) {
        engine::Log::Error("save store: read failed: {}", sqlite3_errmsg(reader_));
        return false;
    }
    record = SaveRecord{Column(find_, 0), Column(find_, 1), Column(find_, 2), Column(find_, 3),
                        sqlite3_column_int(find_, 4)};
    return true;
}

// The entry lives on this caller's stack, which holds because the caller stays here until done is
// set. If A is writing while B and C queue, the first of them to wake writes both records, and the
// other finds itself done.
bool SqliteSaveStore::Put(const SaveRecord& record) {
    Pending mine{&record};
    std::unique_lock queue(queueMutex_);
    queue_.push_back(&mine);
    while (!mine.done) {
        if (writing_) {
            written_.wait(queue);
            continue;
        }
        // This caller writes what has gathered, its own record included, while the others wait for the commit.
        writing_ = true;
        const std::vector<Pending*> batch = std::exchange(queue_, {});
        queue.unlock();
        const bool stored = Write(batch);
        queue.lock();
        // Results are set under the queue's lock; once it is released, a waiting caller may return
        // and its entry is gone.
        for (Pending* pending : batch) {
            pending->done = true;
            pending->stored = stored;
        }
        writing_ = false;
        written_.notify_all();
    }
    return mine.stored;
}

bool SqliteSaveStore::Write(const std::vector<Pending*>& batch) {
    std::lock_guard lock(mutex_);
    // The message is read before the ROLLBACK, which would replace it.
    const auto fail = [this](const char* what) {
        engine::Log::Error("save store: {} failed: {}", what, sqlite3_errmsg(db_));
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("a write");
    // One failed record fails the whole batch. If an id occurs twice, the later entry wins.
    for (const Pending* pending : batch) {
        const SaveRecord& record = *pending->record;
        Reset reset{put_};
        if (!Bind(put_, 1, record.userID) || !Bind(put_, 2, record.userName) || !Bind(put_, 3, record.userData) ||
            !Bind(put_, 4, record.version) || sqlite3_step(put_) != SQLITE_DONE)
            return fail("a write");
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("a commit");
    return true;
}

} // namespace save_server
