// A headless run saves the whole game state when it quits, and the next run loads it back unchanged.
#include "support/BuildPaths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <set>

namespace {

// Plays ten frames on the given data folder and returns the parsed report. A run that exits with
// an error only records a failure here, but a missing or empty report makes the parse throw, which
// ends the calling test.
nlohmann::json RunAndReport(const std::string& dataDir, const std::string& reportFile) {
    const std::string cmd = testing_support::KorvathBinary() + " --headless --data-dir " + dataDir +
                            " --frames 10 --report " + reportFile + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(reportFile);
    return nlohmann::json::parse(in);
}

// A store that can't be opened gives an empty set, so the count in the test fails.
std::set<std::string> StoredKeys(const std::string& file) {
    std::set<std::string> keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return keys;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type FROM prefs", -1, &st, nullptr);
    // SQLite's text pointer lasts only until the next step or the finalize, so the key is copied
    // into the set at once.
    while (sqlite3_step(st) == SQLITE_ROW)
        keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return keys;
}

TEST(SaveRun, QuittingSavesEveryKeyAndTheNextRunLoadsThemBack) {
    testing_support::TempDir dir;
    const auto first = RunAndReport(dir.str(), dir.str() + "/r1.json");
    const auto keys = StoredKeys(dir.str() + "/prefs.sqlite");
    // The count is exact: a key added to the save or dropped from it must change this number too.
    EXPECT_EQ(keys.size(), 42u);
    for (const char* key : {"totalCoin", "totalGem", "levelWeapon", "bonusStage", "languageSave", "userID"})
        EXPECT_TRUE(keys.count(key)) << key;
    ASSERT_TRUE(first.contains("state"));
    EXPECT_EQ(first["state"]["totalCoin"], 13000);
    EXPECT_EQ(first["state"]["totalGem"], 10);
    // The same folder, so this run starts from the first one's save; its own report name keeps the
    // two results apart.
    const auto second = RunAndReport(dir.str(), dir.str() + "/r2.json");
    EXPECT_EQ(first["state"], second["state"]);
}

} // namespace
