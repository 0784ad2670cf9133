// The built game against a data folder in trouble: a save that can't be opened stays untouched and the game
// says so; a bad file goes aside; a refused quit save fails the run; what an ordinary SQLite client reads after
// a run is the latest save.
#include "support/BuildPaths.h"
#include "support/RunKorvath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace {

namespace fs = std::filesystem;
using testing_support::RunKorvath;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An int of the save as a plain SQLite client reads it (read-only, nothing written beside the file).
std::optional<int> StoredInt(const fs::path& dir, const char* key) {
    sqlite3* db = nullptr;
    std::optional<int> value;
    const std::string uri = "file:" + (dir / "prefs.sqlite").string() + "?immutable=1";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1 AND type = 'int'", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(s) == SQLITE_ROW) value = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return value;
}

void Exec(sqlite3* db, const char* sql) {
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

std::size_t CorruptCopies(const fs::path& dir) {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        n += entry.path().filename().string().starts_with("prefs.sqlite.corrupt-");
    return n;
}

std::string Args(const fs::path& dir, const char* more = "--frames 20") {
    return "--headless --data-dir " + dir.string() + " " + more;
}

// A good save with 4242 gems, written by a run of the game.
void MakeSave(const fs::path& dir) {
    ASSERT_EQ(RunKorvath(Args(dir, "--frames 1")).exitCode, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    Exec(db, "UPDATE prefs SET value = 4242 WHERE key = 'totalGem'");
    sqlite3_close(db);
    ASSERT_EQ(StoredInt(dir, "totalGem"), 4242);
}

} // namespace

// The machine's faults are not a damaged save: the game stops with code 1 and a message, and the save stays.
TEST(SaveFaults, SaveThatCannotBeOpenedIsLeftAndTheRunStops) {
    struct Fault {
        const char* name;
        bool needsNonRoot;
        std::function<void(const fs::path&)> make;
        std::function<void(const fs::path&)> undo;
    };
    const Fault faults[] = {
        {"a folder in place of the journal", false,
         [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite-journal"); },
         [](const fs::path& d) { fs::remove(d / "prefs.sqlite-journal"); }},
        {"a folder in place of the log", false, [](const fs::path& d) { fs::create_directory(d / "prefs.sqlite-wal"); },
         [](const fs::path& d) { fs::remove(d / "prefs.sqlite-wal"); }},
        {"the save unreadable", true, [](const fs::path& d) { fs::permissions(d / "prefs.sqlite", fs::perms::none); },
         [](const fs::path& d) {
             fs::permissions(d / "prefs.sqlite", fs::perms::owner_read | fs::perms::owner_write);
         }},
    };
    for (const Fault& fault : faults) {
        if (fault.needsNonRoot && geteuid() == 0) continue;
        SCOPED_TRACE(fault.name);
        testing_support::TempDir dir;
        MakeSave(dir.path());
        const std::string bytes = ReadBytes(dir.path() / "prefs.sqlite");
        fault.make(dir.path());
        EXPECT_EQ(RunKorvath(Args(dir.path(), "--frames 200")).exitCode, 1);
        fault.undo(dir.path());
        EXPECT_EQ(CorruptCopies(dir.path()), 0u);
        EXPECT_EQ(ReadBytes(dir.path() / "prefs.sqlite"), bytes);
        EXPECT_EQ(StoredInt(dir.path(), "totalGem"), 4242);
    }
}

// Any non-empty file that is not a store goes aside, whatever its size, and a new game starts beside it.
TEST(SaveFaults, FileThatIsNoStoreGoesAsideAtAnySize) {
    for (const std::string& bytes : {std::string("S"), std::string("SQ"), std::string(4096, 'x')}) {
        SCOPED_TRACE(bytes.size());
        testing_support::TempDir dir;
        std::ofstream(dir.path() / "prefs.sqlite", std::ios::binary) << bytes;
        EXPECT_EQ(RunKorvath(Args(dir.path(), "--frames 0")).exitCode, 0);
        ASSERT_EQ(CorruptCopies(dir.path()), 1u);
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
                EXPECT_EQ(ReadBytes(entry.path()), bytes);
            }
        }
        EXPECT_TRUE(StoredInt(dir.path(), "totalGem"));
    }
}

// Another program holds the store for the whole run: the saves of a won stage wait a few seconds, then fail the
// run, and the save on disk is the one from before.
TEST(SaveFaults, QuitSaveRefusedByALockedStoreFailsTheRun) {
    testing_support::TempDir dir;
    MakeSave(dir.path());
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    Exec(other, "BEGIN EXCLUSIVE");
    Exec(other, "SELECT count(*) FROM prefs");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunKorvath(Args(dir.path(), "--stage 0 --autoplay")).exitCode, 1);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "the save was not retried";
    Exec(other, "ROLLBACK");
    sqlite3_close(other);
    EXPECT_EQ(StoredInt(dir.path(), "totalGem"), 4242);
    EXPECT_EQ(RunKorvath(Args(dir.path(), "--stage 0 --autoplay")).exitCode, 0)
        << "once the lock is gone the game saves again";
    EXPECT_GT(StoredInt(dir.path(), "totalGem"), 4242);
}

// After the game quits the whole save is in the file itself, for a client that reads only the file; the log
// beside it is kept for the next run, and holds nothing the file lacks.
TEST(SaveFaults, QuitLeavesTheLatestSaveInTheFileItself) {
    testing_support::TempDir dir;
    MakeSave(dir.path());
    EXPECT_EQ(RunKorvath(Args(dir.path(), "--stage 0 --autoplay")).exitCode, 0);
    const auto won = StoredInt(dir.path(), "totalGem");
    EXPECT_GT(won, 4242);
    fs::remove(dir.path() / "prefs.sqlite-wal");
    fs::remove(dir.path() / "prefs.sqlite-shm");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
    sqlite3_finalize(s);
    sqlite3_close(other);
    EXPECT_EQ(StoredInt(dir.path(), "totalGem"), won);
}

// A folder or a pipe named settings.json: the run goes on with the default settings (it aborted, or waited for
// ever on the pipe).
TEST(SaveFaults, SettingsFileThatIsNoFileGivesTheDefaults) {
    const std::function<void(const fs::path&)> standIns[] = {
        [](const fs::path& f) { fs::create_directory(f); },
        [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); },
    };
    for (const auto& make : standIns) {
        testing_support::TempDir dir;
        make(dir.path() / "settings.json");
        EXPECT_EQ(RunKorvath("--headless --data-dir " + dir.str() + " --frames 400").exitCode, 0);
        EXPECT_TRUE(StoredInt(dir.path(), "totalGem"));
    }
}

// A pipe beside the store in the place of one of its journals: SQLite would wait on it for ever. The run ends at
// once with an error instead, the store left as it is. A pipe named as the key file older games kept is never read.
TEST(SaveFaults, APipeBesideTheStoreEndsTheStartAndAnOldKeyFileIsNotRead) {
    const std::pair<const char*, int> cases[] = {
        {"prefs.sqlite-journal", 1},
        {"prefs.sqlite-wal", 1},
        {"prefs.sqlite-shm", 1},
        {"login-token.secret", 0},
    };
    for (const auto& [name, exitCode] : cases) {
        SCOPED_TRACE(name);
        testing_support::TempDir dir;
        ASSERT_EQ(mkfifo((dir.path() / name).c_str(), 0600), 0);
        const std::string log = dir.str() + "/run.log";
        EXPECT_EQ(RunKorvath("--headless --data-dir " + dir.str() + " --frames 30", log).exitCode, exitCode);
        std::ifstream in(log);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        if (exitCode != 0) {
            EXPECT_NE(text.find(std::string(name) + " is a pipe, not a file"), std::string::npos) << text;
        }
    }
}
