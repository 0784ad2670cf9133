/*
 * Checks that ReadDataInstace takes a stage table from a JSON file either whole or not at all. A
 * refused file gives 160 stages without waves plus an error in the log, so code that indexes
 * stages 0 to 159 stays in range. The fixture captures the log around each test and writes altered
 * tables into its own temporary folder. The tests go from the committed table, through missing,
 * odd and malformed files, to a thousand seeded mutations.
 */
#include "platform/core/AssetsDir.h"
#include "state/GameManagerTables.h"

#include "platform/core/Log.h"
#include "support/Mutate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace {

using engine::Log;
using engine::LogLevel;

const std::string kCommitted = engine::AssetsDir() + "/tables/DataInstace.json";

class ReadDataInstace : public ::testing::Test {
  protected:
    void SetUp() override { Log::StartCapture(); }
    void TearDown() override { Log::StopCapture(); }

    // Each call overwrites the same file, so a path returned earlier leads to the newest text. The
    // temporary stream closes before the return, which leaves the file complete for the reader.
    std::string Write(const std::string& text) const {
        const auto path = (dir_.path() / "DataInstace.json").string();
        std::ofstream(path) << text;
        return path;
    }

    // Matches a fragment within lines of level Error; the same words logged at another level do
    // not count.
    static bool LoggedError(const std::string& fragment) {
        for (const auto& line : Log::Captured())
            if (line.level == LogLevel::Error && line.text.find(fragment) != std::string::npos) return true;
        return false;
    }

    // The refusal value is 160 empty stages and not an empty table. Comparing inside EXPECT_TRUE
    // keeps a failure down to the short message instead of printed tables.
    static void ExpectNoWaves(const GameManagerTables::StageWaves& table) {
        EXPECT_TRUE(table == GameManagerTables::StageWaves(160)) << "a table with waves was read";
    }

  private:
    testing_support::TempDir dir_;
};

// Also the ground for the malformed cases below: they edit this table, so each refusal there comes
// from the edit alone.
TEST_F(ReadDataInstace, TheCommittedTableIsWhatTheGameHolds) {
    EXPECT_EQ(GameManagerTables::ReadDataInstace(kCommitted), GameManagerTables::DataInstace);
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(ReadDataInstace, AMissingFileLeavesEveryStageWithoutWaves) {
    ExpectNoWaves(GameManagerTables::ReadDataInstace("/nonexistent/DataInstace.json"));
    EXPECT_TRUE(LoggedError("cannot be opened"));
}

// A folder or a pipe in the table's place is refused at once (a pipe would hold the start for good).
TEST_F(ReadDataInstace, AFolderOrAPipeInPlaceOfTheTableLeavesEveryStageWithoutWaves) {
    // A folder of the test's own, as the fixture's is private and its Write makes regular files.
    testing_support::TempDir dir;
    const std::string folder = (dir.path() / "folder.json").string();
    std::filesystem::create_directory(folder);
    const std::string pipe = (dir.path() / "pipe.json").string();
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here.
    // The reader has to look at the kind of file before opening it, or this test would hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const auto& [path, reason] :
         {std::pair{folder, "a folder, not a file"}, std::pair{pipe, "a pipe, not a file"}}) {
        SCOPED_TRACE(path);
        ExpectNoWaves(GameManagerTables::ReadDataInstace(path));
        EXPECT_TRUE(LoggedError(path + " cannot be opened (" + reason + ")"));
    }
}

TEST_F(ReadDataInstace, AMalformedTableIsRefusedWithTheReason) {
    using Edit = std::function<void(nlohmann::json&)>;
    // An edit that spoils a sound table in one place, and the part of the log line that has to
    // name that place.
    struct Case {
        const char* what;
        Edit edit;
        std::string error;
    };
    // The edits sit just past the limits. Stage 0 has 3 waves, so erasing one leaves 2; stage 159
    // has 13, so adding one gives 14. Kind 30 replaces the 31 that ends stage 9, and 47 the 46
    // that ends stage 159, one step outside the boss kinds. 4294967296 is 2 to the 32nd and would
    // wrap to the valid kind 0 if cut to 32 bits before the check, as 1.5 would become 1.
    const std::vector<Case> cases = {
        {"a stage missing", [](auto& t) { t.erase(t.size() - 1); }, "expected 160 stages"},
        {"a stage too many", [](auto& t) { t.push_back(t[0]); }, "expected 160 stages"},
        {"no list of stages", [](auto& t) { t = nlohmann::json::object(); }, "expected 160 stages"},
        {"too few waves", [](auto& t) { t[0].erase(2); }, "stage 0: expected 3 to 13 waves"},
        {"too many waves", [](auto& t) { t[159].push_back(t[159][0]); }, "stage 159: expected 3 to 13 waves"},
        {"a stage that is no list", [](auto& t) { t[3] = 7; }, "stage 3: expected 3 to 13 waves"},
        {"an empty wave", [](auto& t) { t[7][0] = nlohmann::json::array(); }, "stage 7 wave 0: expected 1 to 17"},
        {"an 18th enemy", [](auto& t) { t[70][1] = std::vector<int>(18, 1); }, "stage 70 wave 1: expected 1 to 17"},
        {"a negative kind", [](auto& t) { t[2][1][0] = -1; }, "stage 2 wave 1: -1 is no enemy kind"},
        {"kind 20", [](auto& t) { t[2][1][0] = 20; }, "20 is no enemy kind"},
        {"kind 25", [](auto& t) { t[2][1][0] = 25; }, "25 is no enemy kind"},
        {"kind 30", [](auto& t) { t[9][5][0] = 30; }, "30 is no enemy kind"},
        {"kind 47", [](auto& t) { t[159][12][0] = 47; }, "47 is no enemy kind"},
        {"a kind past 32 bits", [](auto& t) { t[4][0][0] = 4294967296LL; }, "4294967296 is no enemy kind"},
        {"a fraction", [](auto& t) { t[4][0][0] = 1.5; }, "1.5 is no enemy kind"},
        {"a text", [](auto& t) { t[4][0][0] = "3"; }, "\"3\" is no enemy kind"},
    };
    const nlohmann::json committed = GameManagerTables::DataInstace;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy per case, so that one edit does not carry over into the next.
        auto doc = committed;
        c.edit(doc);
        // Starts the capture anew, so that the error looked for belongs to this case and not to an
        // earlier one with the same words.
        Log::StartCapture();
        ExpectNoWaves(GameManagerTables::ReadDataInstace(Write(doc.dump())));
        EXPECT_TRUE(LoggedError(c.error));
    }
}

TEST_F(ReadDataInstace, TextThatIsNoJsonIsRefused) {
    ExpectNoWaves(GameManagerTables::ReadDataInstace(Write("[[[0,0,0],")));
    EXPECT_TRUE(LoggedError("is not JSON"));
}

} // namespace

// Seeded mutations of the committed table: the reader never throws, and it gives either the mutated table as it
// stands, when that is still a sound table, or no waves at all.
TEST_F(ReadDataInstace, MutatedTablesAreTakenWholeOrNotAtAll) {
    std::ifstream in(kCommitted);
    const nlohmann::json committed = nlohmann::json::parse(in);
    // The seed is fixed, so a failing mutation comes up again on the next run.
    std::mt19937 random(73);
    int taken = 0;
    for (int n = 0; n < 1000; ++n) {
        // Every fourth round, 250 of 1000, damages the bytes and may break the JSON itself; the
        // rest change values or structure and stay valid JSON, which gets them past the parser to
        // the table checks.
        const std::string text = n % 4 == 0 ? testing_support::MutateBytes(committed.dump(), random)
                                            : testing_support::MutateJson(committed, random).dump();
        const std::string path = Write(text);
        GameManagerTables::StageWaves read;
        ASSERT_NO_THROW(read = GameManagerTables::ReadDataInstace(path));
        // Empty stages throughout mean the table was refused, which is a correct outcome and needs
        // no further check.
        if (read == GameManagerTables::StageWaves(160)) continue;
        ++taken;
        // Compared as JSON values, so spacing in the text does not matter. A table that was
        // repaired or read in part would differ from its file.
        ASSERT_EQ(nlohmann::json(read), nlohmann::json::parse(text)) << "a table other than the file's was read";
        Log::StartCapture();
    }
    // Without this a reader that refused everything would pass the loop.
    EXPECT_GT(taken, 0) << "some mutations keep the table sound";
}
