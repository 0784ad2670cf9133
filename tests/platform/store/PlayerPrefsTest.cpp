/*
 * Exercises the static PlayerPrefs calls on top of whichever store the current thread has
 * installed with Use. Each test starts on a fresh in-memory store and drops it at the end, so no
 * value carries over to the next test. Reads, refused writes and thread separation are checked in
 * memory. The data folder tests work in a temporary folder, and the values saved there are read
 * back through a SqlitePrefsStore opened separately.
 */
#include "platform/core/Log.h"
#include "platform/store/MemoryPrefsStore.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/SqlitePrefsStore.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

using namespace engine;

namespace {

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefs::Use(std::make_shared<MemoryPrefsStore>()); }
    void TearDown() override { PlayerPrefs::Use(nullptr); }
};

// One row of the getter table: what is put under the key, nullopt for nothing, and what each of
// the three getters must then return.
struct ReadCase {
    const char* name;
    std::optional<PrefValue> stored;
    int wantInt;
    float wantFloat;
    std::string wantString;
};

} // namespace

// A getter gives the stored value only when the key holds its type; otherwise the fallback, never a conversion.
TEST_F(PlayerPrefsTest, GettersFallBackWhenTheKeyIsMissingOrOfAnotherType) {
    // clang-format off
    const ReadCase cases[] = {
        {"missing",      std::nullopt,             -7, 0.25f, "fallback"},
        {"int",          PrefValue::Int(5),         5, 0.25f, "fallback"},
        {"float",        PrefValue::Float(1.5f),   -7, 1.5f,  "fallback"},
        {"string",       PrefValue::String("12"),  -7, 0.25f, "12"},
        {"empty string", PrefValue::String(""),    -7, 0.25f, ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one key, so a value left by the row before would hide a missing one here.
        ASSERT_TRUE(PlayerPrefs::DeleteAll());
        if (c.stored) {
            ASSERT_TRUE(PlayerPrefs::Current().Set("k", *c.stored));
        }
        EXPECT_EQ(PlayerPrefs::HasKey("k"), c.stored.has_value());
        // The fallbacks differ from what a conversion would give: the string "12" read as an int
        // must yield -7, not 12, and the int 5 read as a float must yield 0.25, not 5.
        EXPECT_EQ(PlayerPrefs::GetInt("k", -7), c.wantInt);
        EXPECT_EQ(PlayerPrefs::GetFloat("k", 0.25f), c.wantFloat);
        EXPECT_EQ(PlayerPrefs::GetString("k", "fallback"), c.wantString);
    }
}

TEST_F(PlayerPrefsTest, DefaultFallbacksAreZeroAndEmpty) {
    EXPECT_EQ(PlayerPrefs::GetInt("none"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("none"), 0.f);
    EXPECT_EQ(PlayerPrefs::GetString("none"), "");
}

TEST_F(PlayerPrefsTest, RefusedWriteKeepsTheOldValue) {
    auto store = std::make_shared<MemoryPrefsStore>();
    PlayerPrefs::Use(store);
    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 10));
    // With 0 the very next write is refused, so both the single write and the batch below fail.
    store->FailWritesAfter(0);
    EXPECT_FALSE(PlayerPrefs::SetInt("coins", 20));
    EXPECT_FALSE(PlayerPrefs::WriteBatch({{"coins", PrefValue::Int(30)}}));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 10);
}

// Each world (thread) has a store of its own; one that set none gets an in-memory store of its own.
TEST_F(PlayerPrefsTest, EachThreadHasItsOwnStore) {
    ASSERT_TRUE(PlayerPrefs::SetInt("world", 1));
    int seenByOther = -1;
    bool otherWrote = false;
    std::thread other([&] {
        seenByOther = PlayerPrefs::GetInt("world", -1);
        otherWrote = PlayerPrefs::SetInt("world", 2) && PlayerPrefs::GetInt("world") == 2;
    });
    // The join must come before the checks, because the other thread writes both locals without a
    // lock.
    other.join();
    EXPECT_EQ(seenByOther, -1);
    EXPECT_TRUE(otherWrote);
    EXPECT_EQ(PlayerPrefs::GetInt("world"), 1);
}

TEST_F(PlayerPrefsTest, OpenDataFolderWritesToTheFile) {
    testing_support::TempDir dir;
    ASSERT_TRUE(PlayerPrefs::OpenDataFolder(dir.path().string()));
    EXPECT_FALSE(PlayerPrefs::HasKey("userName"));
    ASSERT_TRUE(PlayerPrefs::SetString("userName", "Ann"));
    ASSERT_TRUE(PlayerPrefs::SetFloat("volume", 0.75f));
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("userName"));

    auto reopened = SqlitePrefsStore::Open(dir.path());
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Get("userName"), PrefValue::String("Ann"));
    EXPECT_EQ(reopened->Get("volume"), PrefValue::Float(0.75f));
}

TEST_F(PlayerPrefsTest, OpenDataFolderThatCannotBeMadeKeepsTheStoreItHad) {
    testing_support::TempDir dir;
    const auto notAFolder = dir.path() / "file";
    // The temporary stream is closed at the end of this statement, so a regular file stands where
    // a parent folder would be needed.
    std::ofstream(notAFolder) << "x";
    ASSERT_TRUE(PlayerPrefs::SetInt("kept", 1));
    Log::StartCapture();
    EXPECT_FALSE(PlayerPrefs::OpenDataFolder((notAFolder / "data").string()));
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("data folder"));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
}
