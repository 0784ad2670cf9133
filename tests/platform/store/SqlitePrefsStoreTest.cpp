#include "platform/store/SqlitePrefsStore.h"
#include "platform/core/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <regex>

using namespace engine;
namespace fs = std::filesystem;

namespace {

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
    const auto copies = CorruptCopies(dir.path());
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

// A file another program holds locked is busy, not bad: it must stay where it is, untouched.
TEST_F(SqlitePrefsStoreTest, LockedFileIsNotMovedAside) {
    ASSERT_TRUE(SqlitePrefsStore::Open(dir.path())->Set("k", PrefValue::Int(1)));
    {
        RawDb other(File());
        other.Exec("BEGIN EXCLUSIVE");
        EXPECT_FALSE(SqlitePrefsStore::Open(dir.path()));
        EXPECT_TRUE(Log::CapturedContains("cannot open"));
        EXPECT_TRUE(CorruptCopies(dir.path()).empty());
        other.Exec("ROLLBACK");
    }
    auto store = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get("k"), PrefValue::Int(1));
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
