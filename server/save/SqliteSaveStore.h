#pragma once
// Records in one SQLite file: write-ahead log with full sync, so a record answered as stored survives the
// process being killed at any moment. One connection, its statements prepared once and every value bound.
#include "SaveStore.h"

#include <memory>
#include <mutex>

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
    SqliteSaveStore() = default;

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
};

} // namespace save_server
