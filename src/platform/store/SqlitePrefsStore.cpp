#include "platform/store/SqlitePrefsStore.h"

#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "platform/store/KeptLogVfs.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string_view>

namespace engine {
namespace fs = std::filesystem;
namespace {

// How long a write keeps retrying while another program holds the file: long enough to wait out a short
// transaction of a tool, short enough not to stall a start or a quit for good.
constexpr int kBusyTimeoutMs = 3000;

// The first bytes of every SQLite database file.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

constexpr const char* kCreateTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
constexpr const char* kUpsert = "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";

// The kept log is folded into the file at a start once it holds this many frames (a save is about one): it bounds
// the log's size and the time a start spends reading it, and keeps SQLite's own fold (at 1000 frames) out of a run.
constexpr std::uintmax_t kFoldAtFrames = 500;
constexpr std::uintmax_t kLogHeaderBytes = 32;
constexpr std::uintmax_t kFrameHeaderBytes = 24;

using Statement = SqlitePrefsStore::Statement;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return nullptr;
    return Statement(s);
}

bool Run(sqlite3* db, const char* sql) {
    auto s = Prepare(db, sql);
    return s && sqlite3_step(s.get()) == SQLITE_DONE;
}

const char* TypeName(PrefType type) {
    switch (type) {
    case PrefType::Int:
        return "int";
    case PrefType::Float:
        return "float";
    case PrefType::String:
        return "string";
    }
    return "";
}

std::string ColumnText(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

// The value of one stored row, or empty when its type is unknown or the value doesn't fit it.
std::optional<PrefValue> RowValue(sqlite3_stmt* row, const std::string& type) {
    const int kind = sqlite3_column_type(row, 2);
    if (type == "int") {
        if (kind != SQLITE_INTEGER) return std::nullopt;
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v < INT_MIN || v > INT_MAX) return std::nullopt;
        return PrefValue::Int(static_cast<int>(v));
    }
    if (type == "float") {
        // A whole number written by another tool is still a float; a finite double beyond float range is not.
        if (kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) return std::nullopt;
        const double v = sqlite3_column_double(row, 2);
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
        return PrefValue::Float(static_cast<float>(v));
    }
    if (type == "string") {
        if (kind != SQLITE_TEXT) return std::nullopt;
        return PrefValue::String(ColumnText(row, 2));
    }
    return std::nullopt;
}

enum class Outcome { Ready, Unreadable, Unavailable };

// What a look at the file found: ready, or why not.
struct Verdict {
    Outcome outcome = Outcome::Ready;
    std::string reason;
};

// Why the last call on db failed. Only damage SQLite itself found makes a file bad; any other failure (a lock,
// an I/O or permission error, no memory) says nothing about the file, which must stay where it is.
Verdict SqliteFailure(sqlite3* db, const char* what) {
    const int code = db ? (sqlite3_errcode(db) & 0xff) : SQLITE_NOMEM;
    const bool damaged = code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
    return {damaged ? Outcome::Unreadable : Outcome::Unavailable,
            std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory")};
}

Verdict Mismatch(std::string reason) { return {Outcome::Unreadable, std::move(reason)}; }

// An empty database (a first start, or one cut short before the table was made) gets the table.
Verdict EnsureTable(sqlite3* db, bool& created) {
    auto count = Prepare(db, "SELECT count(*) FROM sqlite_master");
    if (!count || sqlite3_step(count.get()) != SQLITE_ROW) return SqliteFailure(db, "reading the schema");
    created = sqlite3_column_int(count.get(), 0) == 0;
    if (created && !Run(db, kCreateTable)) return SqliteFailure(db, "creating the table");
    return {};
}

Verdict CheckIntact(sqlite3* db) {
    auto check = Prepare(db, "PRAGMA quick_check");
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) return SqliteFailure(db, "checking the file");
    const std::string result = ColumnText(check.get(), 0);
    if (result != "ok") return Mismatch("damaged: " + result);
    return {};
}

// Tools reading the file expect these columns; the key must be the primary key for writes to replace a row.
Verdict CheckColumns(sqlite3* db) {
    constexpr std::array<std::pair<const char*, int>, 3> kExpected = {{{"key", 1}, {"type", 0}, {"value", 0}}};
    const char* kWrongSchema = "the table prefs is not (key TEXT PRIMARY KEY, type TEXT NOT NULL, value)";
    auto columns = Prepare(db, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
    if (!columns) return SqliteFailure(db, "reading the schema");
    std::size_t n = 0;
    int rc;
    while ((rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
        if (n == kExpected.size() || ColumnText(columns.get(), 0) != kExpected[n].first ||
            sqlite3_column_int(columns.get(), 1) != kExpected[n].second)
            return Mismatch(kWrongSchema);
        ++n;
    }
    if (rc != SQLITE_DONE) return SqliteFailure(db, "reading the schema");
    if (n == 0) return Mismatch("the database has no table prefs");
    if (n != kExpected.size()) return Mismatch(kWrongSchema);
    return {};
}

Verdict ReadRows(sqlite3* db, std::map<std::string, PrefValue>& values) {
    auto rows = Prepare(db, "SELECT key, type, value FROM prefs");
    if (!rows) return SqliteFailure(db, "reading the rows");
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(rows.get(), 0) != SQLITE_TEXT) {
            Log::Error("prefs: skipped a row whose key is not text");
            continue;
        }
        std::string key = ColumnText(rows.get(), 0);
        const std::string type = ColumnText(rows.get(), 1);
        auto value = RowValue(rows.get(), type);
        if (!value) {
            Log::Error("prefs: skipped key '{}': its value does not fit the type '{}'", key, type);
            continue;
        }
        values.emplace(std::move(key), std::move(*value));
    }
    if (rc != SQLITE_DONE) return SqliteFailure(db, "reading the rows");
    return {};
}

// A look at the file before SQLite opens it. SQLite takes a file shorter than its header for an empty database
// and would write over it; anything that is not a database file is bad, a file that can't be read is unavailable.
Verdict CheckFile(const fs::path& file) {
    // SQLite opens and reads the journals beside the file itself: a pipe there would hold the start for ever.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path sidecar = file;
        sidecar += suffix;
        if (std::string kind; !DataFile::RegularOrMissing(sidecar, kind))
            return {Outcome::Unavailable, sidecar.filename().string() + " is " + kind};
    }
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return {};
        return {Outcome::Unavailable, std::string("looking at the file: ") + std::strerror(errno)};
    }
    if (!S_ISREG(info.st_mode)) return Mismatch("not a regular file");
    if (info.st_size == 0) return {};
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {Outcome::Unavailable, std::string("opening: ") + std::strerror(errno)};
    std::array<char, kSqliteHeader.size()> header{};
    const ssize_t n = pread(fd, header.data(), header.size(), 0);
    const int readError = errno;
    close(fd);
    if (n < 0) return {Outcome::Unavailable, std::string("reading: ") + std::strerror(readError)};
    if (std::string_view(header.data(), static_cast<std::size_t>(n)) != kSqliteHeader)
        return Mismatch("not a database file");
    return {};
}

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

std::optional<sqlite3_int64> ReadInt(sqlite3* db, const char* sql) {
    auto s = Prepare(db, sql);
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(s.get(), 0);
}

// The frames the log of FILE has room for by its length (some may be left from before a restart of the log).
std::uintmax_t LogFrames(sqlite3* db, const fs::path& file) {
    std::error_code ec;
    const std::uintmax_t bytes = fs::file_size(WithSuffix(file, "-wal"), ec);
    const auto pageSize = ReadInt(db, "PRAGMA page_size");
    if (ec || !pageSize || bytes <= kLogHeaderBytes) return 0;
    return (bytes - kLogHeaderBytes) / (kFrameHeaderBytes + static_cast<std::uintmax_t>(*pageSize));
}

// The first commit into an empty log also writes and syncs the log's header, and the first sync of a log SQLite
// had to make syncs the folder too: three syncs instead of one. They are paid here, at the start, with a commit that
// changes nothing (the user version written back as it is), so that every save of the run that follows is one sync.
// A log kept from the last run already holds frames and needs none of it (see KeptLogVfs), unless it has grown long
// enough to be folded first. Both are only for speed: a file another program is using is left to it, at once.
void ReadyTheLog(sqlite3* db, const fs::path& file) {
    std::uintmax_t frames = LogFrames(db, file);
    sqlite3_busy_timeout(db, 0);
    if (frames >= kFoldAtFrames &&
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK)
        frames = 0;
    if (frames == 0) {
        if (const auto version = ReadInt(db, "PRAGMA user_version"))
            Run(db, ("PRAGMA user_version = " + std::to_string(*version)).c_str());
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
}

// Each commit is one sync of the log and still survives a power cut. The log is kept between runs (its frames are
// folded into the file at quit, see the destructor), so that a run's first save needn't start a new one.
Verdict UseWriteAheadLog(sqlite3* db, const fs::path& file) {
    auto mode = Prepare(db, "PRAGMA journal_mode=WAL");
    if (!mode || sqlite3_step(mode.get()) != SQLITE_ROW) return SqliteFailure(db, "turning on the write-ahead log");
    // A file system without shared memory keeps the rollback journal: slower saves, just as safe.
    const std::string kept = ColumnText(mode.get(), 0);
    mode.reset();
    if (!Run(db, "PRAGMA synchronous=FULL")) return SqliteFailure(db, "setting the sync level");
    if (kept != "wal") {
        Log::Warn("prefs: the write-ahead log cannot be turned on; saves go through the {} journal", kept);
        return {};
    }
    int keepLog = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
    ReadyTheLog(db, file);
    return {};
}

struct Loaded {
    Verdict verdict;
    Database db;
    std::map<std::string, PrefValue> values;
};

Loaded Load(const fs::path& file) {
    Loaded loaded;
    loaded.verdict = CheckFile(file);
    if (loaded.verdict.outcome != Outcome::Ready) return loaded;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, KeptLogVfsName());
    loaded.db.reset(db); // SQLite hands out a handle even when opening fails; it must be closed all the same.
    if (rc != SQLITE_OK) {
        loaded.verdict = SqliteFailure(db, "opening");
        return loaded;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1) {
        loaded.verdict = {Outcome::Unavailable, "the file is read-only"};
        return loaded;
    }
    // The check comes first: on a damaged file the mode can't be read either.
    bool created = false;
    loaded.verdict = EnsureTable(db, created);
    if (created || loaded.verdict.outcome != Outcome::Ready) return loaded;
    for (auto check : {CheckIntact, CheckColumns}) {
        loaded.verdict = check(db);
        if (loaded.verdict.outcome != Outcome::Ready) return loaded;
    }
    loaded.verdict = ReadRows(db, loaded.values);
    return loaded;
}

// Schema, checks and rows first: SQLite reports damage there with its own codes; then the log mode.
Loaded LoadAndUseLog(const fs::path& file) {
    Loaded loaded = Load(file);
    if (loaded.verdict.outcome == Outcome::Ready) loaded.verdict = UseWriteAheadLog(loaded.db.get(), file);
    return loaded;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &utc);
    return text;
}

// Moves a bad file to a name of its own, with its write-ahead log (which would otherwise be replayed into the fresh
// file); false, logged, when it can't. The log's shared-memory index is rebuilt from the log, so it goes.
bool MoveAside(const fs::path& file) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    fs::path target = WithSuffix(file, stamp);
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n)
        target = WithSuffix(file, stamp + "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) {
        Log::Error("prefs: could not move {} aside: {}", file.string(), ec.message());
        return false;
    }
    Log::Warn("prefs: the unreadable file was kept as {}", target.string());
    const fs::path log = WithSuffix(file, "-wal");
    if (fs::exists(fs::symlink_status(log, ec))) {
        fs::rename(log, WithSuffix(target, "-wal"), ec);
        if (ec) {
            Log::Error("prefs: could not move {} aside: {}", log.string(), ec.message());
            return false;
        }
    }
    fs::remove(WithSuffix(file, "-shm"), ec);
    return true;
}

} // namespace

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Error("prefs: cannot make the data folder {}: {}", dir.string(), ec.message());
        return nullptr;
    }
    const fs::path file = dir / kFileName;
    const bool existed = fs::exists(fs::symlink_status(file, ec));
    Loaded loaded = LoadAndUseLog(file);
    if (loaded.verdict.outcome == Outcome::Unreadable && existed) {
        Log::Error("prefs: cannot read {} ({}); starting with an empty store", file.string(), loaded.verdict.reason);
        loaded = Loaded{}; // closes the bad file before it moves
        if (!MoveAside(file)) return nullptr;
        loaded = LoadAndUseLog(file);
    }
    if (loaded.verdict.outcome != Outcome::Ready) {
        Log::Error("prefs: cannot open {}: {}; the file is left as it is", file.string(), loaded.verdict.reason);
        return nullptr;
    }
    return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(loaded.db.release(), file, std::move(loaded.values)));
}

SqlitePrefsStore::SqlitePrefsStore(sqlite3* db, fs::path file, std::map<std::string, PrefValue> values)
    : db_(db), file_(std::move(file)), values_(std::move(values)) {}

// The frames go into the file itself, so that any SQLite client, even one that may not write beside it, reads the
// latest save; the log stays, with its frames, for the next run to go on writing into.
SqlitePrefsStore::~SqlitePrefsStore() {
    statements_ = {};
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK)
        Log::Warn("prefs: folding the write-ahead log into {} failed: {}", file_.string(), sqlite3_errmsg(db_));
    sqlite3_close_v2(db_);
}

void SqlitePrefsStore::StatementCloser::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

std::optional<PrefValue> SqlitePrefsStore::Get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool SqlitePrefsStore::Set(const std::string& key, const PrefValue& value) {
    auto stored = StoredForm(value);
    if (!stored) {
        Log::Warn("prefs: refused NaN for key '{}'", key);
        return false;
    }
    if (Holds(key, *stored)) return true;
    if (!Upsert(key, *stored)) return Failed("writing", key);
    values_[key] = std::move(*stored);
    return true;
}

bool SqlitePrefsStore::DeleteKey(const std::string& key) {
    sqlite3_stmt* s = Use(statements_.remove, kDelete);
    if (!s || sqlite3_bind_text64(s, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK || !Step(s))
        return Failed("deleting", key);
    values_.erase(key);
    return true;
}

bool SqlitePrefsStore::DeleteAll() {
    if (!Run(db_, "DELETE FROM prefs")) return Failed("deleting all keys", "");
    values_.clear();
    return true;
}

bool SqlitePrefsStore::WriteBatch(const PrefBatch& batch) {
    PrefBatch changed;
    for (auto entry = batch.begin(); entry != batch.end(); ++entry) {
        auto form = StoredForm(entry->second);
        if (!form) {
            Log::Warn("prefs: refused NaN for key '{}'; batch dropped", entry->first);
            return false;
        }
        // Only what the batch changes is written (a later entry for a key wins, as it would in the table): a save
        // that changes nothing costs no commit at all.
        const auto sameKey = [&](const auto& other) { return other.first == entry->first; };
        if (Holds(entry->first, *form) || std::any_of(std::next(entry), batch.end(), sameKey)) continue;
        changed.emplace_back(entry->first, std::move(*form));
    }
    if (changed.empty()) return true;
    if (!Step(Use(statements_.begin, "BEGIN IMMEDIATE"))) return Failed("starting a batch", "");
    for (const auto& [key, value] : changed) {
        if (!Upsert(key, value)) {
            Failed("writing in a batch", key);
            RollBack();
            return false;
        }
    }
    if (!Step(Use(statements_.commit, "COMMIT"))) {
        Failed("committing a batch", "");
        RollBack();
        return false;
    }
    for (auto& [key, value] : changed)
        values_.insert_or_assign(std::move(key), std::move(value));
    return true;
}

bool SqlitePrefsStore::Save() { return true; }

std::vector<std::string> SqlitePrefsStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_)
        keys.push_back(entry.first);
    return keys;
}

bool SqlitePrefsStore::Holds(const std::string& key, const PrefValue& stored) const {
    auto it = values_.find(key);
    if (it == values_.end() || it->second.type != stored.type) return false;
    // Bit for bit: -0 is written as -0.
    if (stored.type == PrefType::Float)
        return std::bit_cast<std::uint32_t>(it->second.f) == std::bit_cast<std::uint32_t>(stored.f);
    return it->second == stored;
}

sqlite3_stmt* SqlitePrefsStore::Use(Statement& slot, const char* sql) {
    if (!slot) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) return nullptr;
        slot.reset(s);
    }
    return slot.get();
}

// Runs a kept statement to its end and readies it for the next use; SQLite keeps the error for the log.
bool SqlitePrefsStore::Step(sqlite3_stmt* s) {
    if (!s) return false;
    const bool done = sqlite3_step(s) == SQLITE_DONE;
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return done;
}

bool SqlitePrefsStore::Upsert(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* st = Use(statements_.upsert, kUpsert);
    if (!st) return false;
    int rc = sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(st, 2, TypeName(value.type), -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        switch (value.type) {
        case PrefType::Int:
            rc = sqlite3_bind_int(st, 3, value.i);
            break;
        case PrefType::Float:
            rc = sqlite3_bind_double(st, 3, value.f);
            break;
        case PrefType::String:
            rc = sqlite3_bind_text64(st, 3, value.s.data(), value.s.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
        }
    }
    if (rc != SQLITE_OK) {
        sqlite3_clear_bindings(st);
        return false;
    }
    return Step(st);
}

// A failed statement may already have ended the transaction (SQLite does on I/O errors); only an open one is undone.
void SqlitePrefsStore::RollBack() {
    if (sqlite3_get_autocommit(db_)) return;
    if (!Step(Use(statements_.rollback, "ROLLBACK")))
        Log::Error("prefs: rolling back a batch in {} failed: {}", file_.string(), sqlite3_errmsg(db_));
}

bool SqlitePrefsStore::Failed(const char* what, const std::string& key) const {
    if (key.empty())
        Log::Error("prefs: {} in {} failed: {}", what, file_.string(), sqlite3_errmsg(db_));
    else
        Log::Error("prefs: {} key '{}' in {} failed: {}", what, key, file_.string(), sqlite3_errmsg(db_));
    return false;
}

} // namespace engine
