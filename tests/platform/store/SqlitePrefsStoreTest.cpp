#include "platform/store/SqlitePrefsStore.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <thread>

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr const char* kName = SqlitePrefsStore::kFileName;

fs::path WithLog(const fs::path& file) { return fs::path(file.string() + "-wal"); }

// The file as another tool sees it, through SQLite directly.
class RawDb {
  public:
    explicit RawDb(const fs::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << " in " << sql;
    }
    // Every row, each column as text ("NULL" for null).
    std::vector<std::vector<std::string>> Rows(const char* sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* s = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql, -1, &s, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        while (s && sqlite3_step(s) == SQLITE_ROW) {
            auto& row = rows.emplace_back();
            for (int c = 0; c < sqlite3_column_count(s); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                row.push_back(text ? std::string(text, sqlite3_column_bytes(s, c)) : "NULL");
            }
        }
        sqlite3_finalize(s);
        return rows;
    }

  private:
    sqlite3* db_ = nullptr;
};

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Files in DIR named as moved-aside stores.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// An int value read from the file itself, leaving out any log beside it: what a tool that can't write there sees.
std::optional<int> ReadImmutable(const fs::path& file, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    if (sqlite3_open_v2(("file:" + file.string() + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            value = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

std::size_t ErrorsLogged() {
    return std::count_if(Log::Captured().begin(), Log::Captured().end(),
                         [](const LogLine& line) { return line.level == LogLevel::Error; });
}

class SqlitePrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::StartCapture(); }
    void TearDown() override { Log::StopCapture(); }

    fs::path File() const { return dir.path() / SqlitePrefsStore::kFileName; }

    testing_support::TempDir dir;
};

// A valid store file of another program's making, for cases that need real SQLite bytes.
void MakeDatabase(const fs::path& file, const char* sql) {
    RawDb raw(file);
    raw.Exec(sql);
}

struct BadFile {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

} // namespace

TEST_F(SqlitePrefsStoreTest, FirstStartMakesTheFolderAndAnEmptyStore) {
    const fs::path nested = dir.path() / "a" / "b";
    auto store = SqlitePrefsStore::Open(nested);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_FALSE(store->Get("rate"));
    EXPECT_EQ(store->File(), nested / "prefs.sqlite");
    EXPECT_EQ(ErrorsLogged(), 0u);
    EXPECT_TRUE(CorruptCopies(nested).empty());
}

// Other tools read the table directly: its columns, the type names and the stored kinds of value are fixed.
TEST_F(SqlitePrefsStoreTest, TableIsWhatOtherToolsRead) {
    {
        auto store = SqlitePrefsStore::Open(dir.path());
        ASSERT_TRUE(store);
        ASSERT_TRUE(store->Set("i", PrefValue::Int(-3)));
        ASSERT_TRUE(store->Set("f", PrefValue::Float(0.5f)));
        ASSERT_TRUE(store->Set("s", PrefValue::String("it's")));
        ASSERT_TRUE(store->Set("x'); DELETE FROM prefs; --", PrefValue::Int(1)));
    }
    RawDb raw(File());
    const std::vector<std::vector<std::string>> columns = {
        {"key", "TEXT", "0", "1"}, {"type", "TEXT", "1", "0"}, {"value", "", "0", "0"}};
    EXPECT_EQ(raw.Rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs') ORDER BY cid"), columns);
    const std::vector<std::vector<std::string>> rows = {{"f", "float", "real", "0.5"},
                                                        {"i", "int", "integer", "-3"},
                                                        {"s", "string", "text", "it's"},
                                                        {"x'); DELETE FROM prefs; --", "int", "integer", "1"}};
    EXPECT_EQ(raw.Rows("SELECT key, type, typeof(value), value FROM prefs ORDER BY key"), rows);
}

TEST_F(SqlitePrefsStoreTest, BadFileIsMovedAsideWithItsBytesAndAFreshStoreStarts) {
    const auto database = [](const char* sql) { return [sql](const fs::path& f) { MakeDatabase(f, sql); }; };
    const BadFile cases[] = {
        {"garbage", [](const fs::path& f) { WriteBytes(f, std::string("not a database\0\x01\x02 at all", 24)); }},
        {"one byte", [](const fs::path& f) { WriteBytes(f, "S"); }},
        {"the header cut short", [](const fs::path& f) { WriteBytes(f, "SQLite format 3"); }},
        {"other columns", database("CREATE TABLE prefs(k TEXT, v); INSERT INTO prefs VALUES('a', 1)")},
        {"extra column", database("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value, note)")},
        {"key not primary", database("CREATE TABLE prefs(key TEXT, type TEXT NOT NULL, value)")},
        {"no prefs table", database("CREATE TABLE scores(n INTEGER)")},
        {"prefs is a view", database("CREATE VIEW prefs AS SELECT 'k' AS key, 'int' AS type, 1 AS value")},
        {"header of a database, body cut off",
         [](const fs::path& f) {
             MakeDatabase(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                             "CREATE TABLE pad(x); INSERT INTO pad VALUES(randomblob(20000))");
             WriteBytes(f, ReadBytes(f).substr(0, 100));
         }},
    };
    const std::regex corruptName(R"(prefs\.sqlite\.corrupt-(\d{8}T\d{6})(-\d+)?)");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir folder;
        const fs::path file = folder.path() / "prefs.sqlite";
        c.make(file);
        const std::string original = ReadBytes(file);
        Log::StartCapture();
        auto store = SqlitePrefsStore::Open(folder.path());
        ASSERT_TRUE(store);
        EXPECT_GE(ErrorsLogged(), 1u);
        EXPECT_TRUE(Log::CapturedContains("cannot read"));

        const auto copies = CorruptCopies(folder.path());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_TRUE(std::regex_match(copies[0].filename().string(), corruptName)) << copies[0];
        EXPECT_EQ(ReadBytes(copies[0]), original);

        EXPECT_TRUE(store->Keys().empty());
        ASSERT_TRUE(store->Set("after", PrefValue::Int(1)));
        store.reset();
        Log::StartCapture();
        store = SqlitePrefsStore::Open(folder.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Get("after"), PrefValue::Int(1));
        EXPECT_EQ(ErrorsLogged(), 0u);
        EXPECT_EQ(CorruptCopies(folder.path()).size(), 1u);
    }
}

TEST_F(SqlitePrefsStoreTest, FolderInPlaceOfTheFileIsMovedAside) {
    fs::create_directory(File());
    WriteBytes(File() / "inside", "kept");
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    const auto copies = CorruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadBytes(copies[0] / "inside"), "kept");
    EXPECT_TRUE(store->Set("k", PrefValue::Int(1)));
}

TEST_F(SqlitePrefsStoreTest, SecondBadFileGetsANameOfItsOwn) {
    for (const char* garbage :
         {"first bad file, long enough to be a header", "second bad file, long enough as well!"}) {
        WriteBytes(File(), garbage);
        ASSERT_TRUE(SqlitePrefsStore::Open(dir.path()));
    }
    // The first bad file's fresh successor left its log, which went aside with the second bad file.
    auto copies = CorruptCopies(dir.path());
    std::erase_if(copies, [](const fs::path& copy) { return copy.string().ends_with("-wal"); });
    ASSERT_EQ(copies.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(copies[0]), ReadBytes(copies[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file, long enough to be a header",
                                                  "second bad file, long enough as well!"}));
}

// A first start cut short can leave an empty file; that is no damage and nothing is moved.
TEST_F(SqlitePrefsStoreTest, EmptyFileIsAFirstStart) {
    WriteBytes(File(), "");
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(ErrorsLogged(), 0u);
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());
    EXPECT_TRUE(store->Set("k", PrefValue::Int(1)));
}

TEST_F(SqlitePrefsStoreTest, RowsThatDoNotFitTheirTypeAreLoggedAndSkipped) {
    MakeDatabase(File(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                         "INSERT INTO prefs VALUES"
                         "('unknown type', 'bool', 1), ('int as text', 'int', '12'), ('int as real', 'int', 1.5),"
                         "('int too big', 'int', 4294967296), ('int null', 'int', NULL),"
                         "('float as text', 'float', 'x'), ('float too big', 'float', 1e300),"
                         "('string as int', 'string', 5), ('string as blob', 'string', x'00ff'),"
                         "(NULL, 'int', 1),"
                         "('good int', 'int', 2147483647), ('good float', 'float', 0.25),"
                         "('whole float', 'float', 3), ('good string', 'string', 'ok')");
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"good float", "good int", "good string", "whole float"}));
    EXPECT_EQ(store->Get("good int"), PrefValue::Int(2147483647));
    EXPECT_EQ(store->Get("good float"), PrefValue::Float(0.25f));
    EXPECT_EQ(store->Get("whole float"), PrefValue::Float(3.f));
    EXPECT_EQ(store->Get("good string"), PrefValue::String("ok"));
    for (const char* key : {"unknown type", "int as text", "int as real", "int too big", "int null", "float as text",
                            "float too big", "string as int", "string as blob"})
        EXPECT_TRUE(Log::CapturedContains("'" + std::string(key) + "'")) << key;
    EXPECT_EQ(ErrorsLogged(), 10u);
    EXPECT_TRUE(CorruptCopies(dir.path()).empty());

    // The file stays usable: a skipped key is written over like any other.
    ASSERT_TRUE(store->Set("unknown type", PrefValue::Int(1)));
    EXPECT_EQ(SqlitePrefsStore::Open(dir.path())->Get("unknown type"), PrefValue::Int(1));
}

// A trigger of another tool's making refuses one key: SQLite itself fails the write.
TEST_F(SqlitePrefsStoreTest, RefusedWriteAndBatchChangeNeitherCacheNorFile) {
    MakeDatabase(File(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                         "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'refused' "
                         "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;"
                         "INSERT INTO prefs VALUES('a', 'int', 0)");
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("a"), PrefValue::Int(0));

    EXPECT_FALSE(store->Set("refused", PrefValue::Int(1)));
    EXPECT_TRUE(Log::CapturedContains("refused by the test"));
    EXPECT_FALSE(store->Get("refused"));

    EXPECT_FALSE(
        store->WriteBatch({{"a", PrefValue::Int(1)}, {"refused", PrefValue::Int(2)}, {"c", PrefValue::Int(3)}}));
    EXPECT_EQ(store->Get("a"), PrefValue::Int(0));
    EXPECT_FALSE(store->Get("c"));
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"a"});

    // No transaction was left open: the next batch lands on its own.
    EXPECT_TRUE(store->WriteBatch({{"a", PrefValue::Int(5)}, {"c", PrefValue::Int(6)}}));
    store.reset();
    auto reopened = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("a"), PrefValue::Int(5));
    EXPECT_EQ(reopened->Get("c"), PrefValue::Int(6));
    EXPECT_FALSE(reopened->Get("refused"));
}

// A file another program holds locked is busy, not bad: it must stay where it is, untouched. A save of an earlier
// build (rollback journal) can't even be read meanwhile; this store's log lets it read the last committed save.
TEST_F(SqlitePrefsStoreTest, LockedFileIsNotMovedAside) {
    MakeDatabase(File(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                         "INSERT INTO prefs VALUES('k', 'int', 1)");
    {
        RawDb other(File());
        other.Exec("BEGIN EXCLUSIVE");
        EXPECT_FALSE(SqlitePrefsStore::Open(dir.path()));
        EXPECT_TRUE(Log::CapturedContains("cannot open"));
        EXPECT_TRUE(CorruptCopies(dir.path()).empty());
        other.Exec("ROLLBACK");
    }
    ASSERT_TRUE(SqlitePrefsStore::Open(dir.path())->Set("k", PrefValue::Int(2)));
    {
        RawDb other(File());
        other.Exec("BEGIN EXCLUSIVE");
        other.Exec("UPDATE prefs SET value = 3");
        auto store = SqlitePrefsStore::Open(dir.path());
        ASSERT_TRUE(store);
        EXPECT_EQ(store->Get("k"), PrefValue::Int(2));
        EXPECT_TRUE(CorruptCopies(dir.path()).empty());
        other.Exec("ROLLBACK");
    }
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("k"), PrefValue::Int(2));
}

TEST_F(SqlitePrefsStoreTest, WriteWhileAnotherProgramHoldsTheLockFailsCleanly) {
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set("k", PrefValue::Int(1)));
    RawDb other(File());
    other.Exec("BEGIN EXCLUSIVE");
    EXPECT_FALSE(store->Set("k", PrefValue::Int(2)));
    EXPECT_FALSE(store->WriteBatch({{"k", PrefValue::Int(3)}}));
    EXPECT_FALSE(store->DeleteAll());
    EXPECT_EQ(store->Get("k"), PrefValue::Int(1));
    other.Exec("ROLLBACK");
    EXPECT_TRUE(store->Set("k", PrefValue::Int(4)));
}

TEST_F(SqlitePrefsStoreTest, DataFolderThatIsAFileFailsAndLeavesItAlone) {
    const fs::path notAFolder = dir.path() / "data";
    WriteBytes(notAFolder, "a file");
    EXPECT_FALSE(SqlitePrefsStore::Open(notAFolder));
    EXPECT_TRUE(Log::CapturedContains("data folder"));
    EXPECT_EQ(ReadBytes(notAFolder), "a file");
}

// Only damage SQLite finds moves a file aside. A save that can't be opened for any other reason is a good save
// behind a fault of the machine: it stays where it is, untouched, and no store is opened over it.
TEST_F(SqlitePrefsStoreTest, FaultThatIsNotDamageLeavesTheSaveWhereItIs) {
    struct Fault {
        const char* name;
        bool needsNonRoot; // root reads and writes whatever the modes say
        std::function<void(const fs::path& dir)> make;
        std::function<void(const fs::path& dir)> undo;
    };
    // A log kept by the store holds nothing the file lacks once the store is closed: a folder takes its place.
    const auto journal = [](const char* suffix) {
        return Fault{suffix, false,
                     [suffix](const fs::path& d) {
                         fs::remove(d / (std::string(kName) + suffix));
                         fs::create_directory(d / (std::string(kName) + suffix));
                     },
                     [suffix](const fs::path& d) { fs::remove(d / (std::string(kName) + suffix)); }};
    };
    const auto mode = [](const char* name, bool onFolder, fs::perms perms) {
        return Fault{name, true, [=](const fs::path& d) { fs::permissions(onFolder ? d : d / kName, perms); },
                     [=](const fs::path& d) {
                         fs::permissions(onFolder ? d : d / kName,
                                         onFolder ? fs::perms::owner_all
                                                  : fs::perms::owner_read | fs::perms::owner_write);
                     }};
    };
    const Fault faults[] = {
        journal("-journal"),
        journal("-wal"),
        mode("file unreadable", false, fs::perms::none),
        mode("file read-only", false, fs::perms::owner_read),
        mode("folder read-only", true, fs::perms::owner_read | fs::perms::owner_exec),
    };
    // A save of an earlier build (rollback journal) and one of this store (write-ahead log).
    const std::function<void(const fs::path&)> saves[] = {
        [](const fs::path& d) {
            MakeDatabase(d / kName, "CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                                    "INSERT INTO prefs VALUES('totalGem', 'int', 4242)");
        },
        [](const fs::path& d) { ASSERT_TRUE(SqlitePrefsStore::Open(d)->Set("totalGem", PrefValue::Int(4242))); },
    };
    for (const Fault& fault : faults) {
        if (fault.needsNonRoot && geteuid() == 0) continue;
        for (std::size_t kind = 0; kind < std::size(saves); ++kind) {
            SCOPED_TRACE(std::string(fault.name) + (kind == 0 ? ", an earlier build's save" : ", this store's save"));
            testing_support::TempDir folder;
            saves[kind](folder.path());
            const std::string bytes = ReadBytes(folder.path() / kName);
            fault.make(folder.path());
            Log::StartCapture();
            EXPECT_FALSE(SqlitePrefsStore::Open(folder.path()));
            EXPECT_TRUE(Log::CapturedContains((folder.path() / kName).string() + ": "));
            EXPECT_TRUE(Log::CapturedContains("left as it is"));
            EXPECT_FALSE(Log::CapturedContains("cannot read"));
            fault.undo(folder.path());
            EXPECT_TRUE(CorruptCopies(folder.path()).empty());
            EXPECT_EQ(ReadBytes(folder.path() / kName), bytes);
            auto store = SqlitePrefsStore::Open(folder.path());
            ASSERT_TRUE(store);
            EXPECT_EQ(store->Get("totalGem"), PrefValue::Int(4242));
        }
    }
}

// A bad file's write-ahead log goes aside with it: replayed into the fresh file it would bring back a part of
// the old one.
TEST_F(SqlitePrefsStoreTest, BadFileTakesItsWriteAheadLogAside) {
    WriteBytes(File(), "not a database, and long enough to look like one");
    WriteBytes(WithLog(File()), "the log of the bad file");
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    const auto copies = CorruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(ReadBytes(copies[1]), "the log of the bad file");
    EXPECT_EQ(copies[1], WithLog(copies[0]));
    EXPECT_TRUE(store->Keys().empty());
}

// Saves go through a write-ahead log; closing the store folds it into the file, so any SQLite client, even one
// that may not write beside the file, reads the latest save. The log itself stays for the next start.
TEST_F(SqlitePrefsStoreTest, ClosedStoreLeavesEverySaveInTheFileItself) {
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    for (int n = 1; n <= 20; ++n)
        ASSERT_TRUE(store->WriteBatch({{"n", PrefValue::Int(n)}, {"half", PrefValue::Int(n / 2)}}));
    {
        RawDb other(File());
        EXPECT_EQ(other.Rows("PRAGMA journal_mode"), (std::vector<std::vector<std::string>>{{"wal"}}));
        EXPECT_EQ(other.Rows("SELECT value FROM prefs WHERE key = 'n'"),
                  (std::vector<std::vector<std::string>>{{"20"}}));
    }
    store.reset();
    EXPECT_EQ(ReadImmutable(File(), "n"), 20);
    EXPECT_EQ(ReadImmutable(File(), "half"), 10);
}

// The first commit into an empty log costs SQLite two syncs more than any other (the log's header, and the folder
// of a log it made). A start pays them, so a save during play never does: the log a start leaves behind already
// holds a commit, and the next start goes on writing into it after the frames it holds, under the same header.
TEST_F(SqlitePrefsStoreTest, EveryStartLeavesALogThatTheNextSaveOnlyAddsTo) {
    {
        RawDb other(File());
        other.Exec("CREATE TABLE prefs(key TEXT PRIMARY KEY, type TEXT NOT NULL, value);"
                   "INSERT INTO prefs VALUES('k', 'int', 1); PRAGMA user_version = 7");
    }
    std::string header;
    for (int run = 2; run <= 4; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        auto store = SqlitePrefsStore::Open(dir.path());
        ASSERT_TRUE(store);
        const std::string log = ReadBytes(WithLog(File()));
        ASSERT_GT(log.size(), 32u) << "no commit in the log after the start";
        if (header.empty()) header = log.substr(0, 32);
        EXPECT_EQ(log.substr(0, 32), header) << "the start began the log anew";
        ASSERT_TRUE(store->Set("k", PrefValue::Int(run)));
        const std::string after = ReadBytes(WithLog(File()));
        EXPECT_GT(after.size(), log.size());
        EXPECT_EQ(after.substr(0, log.size()), log) << "the save began the log anew";
    }
    RawDb other(File());
    EXPECT_EQ(other.Rows("PRAGMA user_version"), (std::vector<std::vector<std::string>>{{"7"}}));
    EXPECT_EQ(ReadImmutable(File(), "k"), 4);
}

// A save that changes nothing commits nothing; a batch writes only the keys it changes.
TEST_F(SqlitePrefsStoreTest, SaveOfWhatTheFileHoldsWritesNothing) {
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    PrefBatch save;
    for (int k = 0; k < 42; ++k)
        save.emplace_back("key" + std::to_string(k), PrefValue::String(std::string(200, 'a' + k % 26)));
    ASSERT_TRUE(store->WriteBatch(save));
    const auto logBytes = [&] { return fs::file_size(WithLog(File())); };
    const auto before = logBytes();
    EXPECT_TRUE(store->WriteBatch(save));
    EXPECT_TRUE(store->Set("key3", save[3].second));
    EXPECT_EQ(logBytes(), before);
    save[5].second = PrefValue::Int(5);
    EXPECT_TRUE(store->WriteBatch(save));
    EXPECT_GT(logBytes(), before);
    store.reset();
    EXPECT_EQ(ReadImmutable(File(), "key5"), 5);
}

// A log kept over many runs is folded into the file by a start once it is long, and begun anew there.
TEST_F(SqlitePrefsStoreTest, LongKeptLogIsFoldedAtAStart) {
    constexpr std::uintmax_t kFrame = 24 + 4096;
    const auto logBytes = [&] { return fs::file_size(WithLog(File())); };
    const std::string page(3000, 'p');
    int run = 0;
    for (; run < 20 && (run == 0 || logBytes() < 500 * kFrame); ++run) {
        auto store = SqlitePrefsStore::Open(dir.path());
        ASSERT_TRUE(store);
        EXPECT_GT(logBytes(), static_cast<std::uintmax_t>(run) * 50 * kFrame) << "folded early, at run " << run;
        PrefBatch big;
        for (int k = 0; k < 60; ++k)
            big.emplace_back("key" + std::to_string(k), PrefValue::String(page + std::to_string(run)));
        big.emplace_back("run", PrefValue::Int(run));
        ASSERT_TRUE(store->WriteBatch(big));
    }
    ASSERT_GE(logBytes(), 500 * kFrame);
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_LT(logBytes(), 4 * kFrame);
    EXPECT_EQ(ReadImmutable(File(), "run"), run - 1);
    EXPECT_EQ(store->Get("key59"), PrefValue::String(page + std::to_string(run - 1)));
    ASSERT_TRUE(store->Set("run", PrefValue::Int(run)));
    store.reset();
    EXPECT_EQ(ReadImmutable(File(), "run"), run);
}

// A program killed at any moment of a save loses no committed save and tears none: the child reports each
// committed record, the parent kills it at a random moment and opens what is left.
TEST_F(SqlitePrefsStoreTest, KillDuringSavesLosesNothing) {
    constexpr int kRounds = 40;
    constexpr int kKeys = 42;
    std::mt19937 random(27);
    int committed = 0;
    for (int round = 0; round < kRounds; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeEnds[0]);
            auto store = SqlitePrefsStore::Open(dir.path());
            if (!store) _exit(3);
            for (int n = committed + 1;; ++n) {
                PrefBatch batch;
                for (int k = 0; k < kKeys; ++k)
                    batch.emplace_back("key" + std::to_string(k), PrefValue::Int(n));
                if (!store->WriteBatch(batch)) _exit(4);
                if (write(pipeEnds[1], &n, sizeof n) != sizeof n) _exit(5);
            }
        }
        close(pipeEnds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 30000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with " << WEXITSTATUS(status);
        int n = 0;
        while (read(pipeEnds[0], &n, sizeof n) == sizeof n)
            committed = std::max(committed, n);
        close(pipeEnds[0]);

        Log::StartCapture();
        auto store = SqlitePrefsStore::Open(dir.path());
        ASSERT_TRUE(store) << "round " << round;
        EXPECT_EQ(ErrorsLogged(), 0u) << "round " << round;
        ASSERT_TRUE(CorruptCopies(dir.path()).empty()) << "round " << round;
        if (committed == 0 && store->Keys().empty()) continue;
        ASSERT_EQ(store->Keys().size(), static_cast<std::size_t>(kKeys)) << "round " << round;
        const auto first = store->Get("key0");
        ASSERT_TRUE(first);
        EXPECT_GE(first->i, committed) << "a committed save was lost in round " << round;
        for (int k = 1; k < kKeys; ++k)
            EXPECT_EQ(store->Get("key" + std::to_string(k)), first) << "a torn save in round " << round;
        committed = first->i;
    }
    EXPECT_GT(committed, 0);
}
