#pragma once
// The preferences store on disk: one SQLite file, prefs.sqlite, in the data folder, with a cache in memory that
// always matches what the file holds.
#include "platform/store/PrefsStore.h"

#include <filesystem>
#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefsStore final : public PrefsStore {
  public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens DIR/prefs.sqlite, making the folder and an empty file on a first start. A file that SQLite reads and
    // finds is not this store (not a database file, another schema, damaged) is logged, moved aside to
    // prefs.sqlite.corrupt-<UTC yyyymmddThhmmss> with its write-ahead log, and a fresh file takes its place; it is
    // never written over. Any other failure (I/O, permission, a read-only file, a lock held past the retries)
    // leaves the file where it is and gives null, logged with the path and the reason; so do a folder that can't
    // be made and a bad file that can't be moved aside.
    // Rows of an unknown type or with a value that doesn't fit their type are logged and left out.
    // The file keeps a write-ahead log with full syncs: one sync per commit, each commit durable. The log is readied
    // here (see ReadyTheLog) so that every save after the start is one sync; closing the store folds the log into
    // the file and keeps it for the next start.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& dir);

    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool WriteBatch(const PrefBatch& batch) override;
    // Every write is committed when it returns, so there is nothing left to flush. A write of the value a key
    // already holds is not written again: a save that changes nothing commits nothing.
    bool Save() override;
    std::vector<std::string> Keys() const override;

    const std::filesystem::path& File() const { return file_; }

    // A prepared statement that finalises itself.
    struct StatementCloser {
        void operator()(sqlite3_stmt* s) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

  private:
    // Statements prepared on first use and kept: preparing costs more than the rest of a save but its sync.
    struct Statements {
        Statement upsert, remove, begin, commit, rollback;
    };

    SqlitePrefsStore(sqlite3* db, std::filesystem::path file, std::map<std::string, PrefValue> values);

    // True when KEY already holds STORED, which then needn't be written.
    bool Holds(const std::string& key, const PrefValue& stored) const;
    sqlite3_stmt* Use(Statement& slot, const char* sql);
    static bool Step(sqlite3_stmt* s);
    bool Upsert(const std::string& key, const PrefValue& value);
    void RollBack();
    bool Failed(const char* what, const std::string& key) const;

    sqlite3* db_;
    std::filesystem::path file_;
    std::map<std::string, PrefValue> values_;
    Statements statements_;
};

} // namespace engine
