#pragma once
// Records in one SQLite file: write-ahead log with full sync, so a record answered as stored survives the
// process being killed at any moment. One connection, its statements prepared once and every value bound.
// Uploads that arrive while one is being written go into the next commit together: one sync for all of them.
// Reads go through a connection of their own, so a load never waits for a commit's sync.
#include "SaveStore.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace save_server {

class SqliteSaveStore : public SaveStore {
  public:
    // None, with WHY, when the file cannot be opened or set up.
    static std::unique_ptr<SqliteSaveStore> Open(const std::string& path, std::string& why);
    ~SqliteSaveStore() override;

    bool Find(const std::string& userID, std::optional<SaveRecord>& record) override;
    bool Put(const SaveRecord& record) override;

  private:
    struct Pending {
        const SaveRecord* record;
        bool done = false;
        bool stored = false;
    };

    SqliteSaveStore() = default;
    // One transaction for all of BATCH, in order: all stored, or none.
    bool Write(const std::vector<Pending*>& batch);

    std::mutex queueMutex_;
    std::condition_variable written_;
    std::vector<Pending*> queue_;
    bool writing_ = false;

    std::mutex mutex_; // of the writing connection
    sqlite3* db_ = nullptr;
    sqlite3_stmt* put_ = nullptr;

    std::mutex readMutex_; // of the reading connection
    sqlite3* reader_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
};

} // namespace save_server
