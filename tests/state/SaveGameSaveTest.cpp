/*
 * Checks that a save hands the store one batch of 42 keys, that a load brings the same state back,
 * and that a store which refuses, holds garbage or cannot be opened loses nothing already kept.
 * The tests fill the static fields of GameManager, snapshot them with StateToJson, save, reset the
 * fields, load and compare with the snapshot. The reset between save and load matters: without it
 * the comparison would pass on values still in memory. Whatever store is put into PlayerPrefs is
 * shared state too, so tests that open a data folder or script the dialogs put null back at their
 * end.
 */
#include "support/SaveGameFixture.h"

#include "platform/services/ScriptedDialogs.h"
#include "platform/store/SqlitePrefsStore.h"
#include "support/Scenario.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace {

// The stored record: key and whether it is an int (else a text), in the order written.
// clang-format off
const std::vector<std::pair<std::string, bool>> kRecord = {
    {"rate", true},           {"Tutorial", true},       {"key_sound", true},     {"key_music", true},
    {"key_stage", true},      {"key_waveDefense", true}, {"levelPlayer", true},  {"totalCoin", true},
    {"totalGem", true},       {"totalMedal", true},     {"totalHP", true},       {"totalPoint", true},
    {"idGun", true},          {"idWp", true},           {"idSkin", true},        {"idPet", true},
    {"idZodiac", true},       {"Exp", true},            {"ExpSpecial", true},    {"saveDayReward", true},
    {"countDaily", true},     {"saveDay", true},        {"saveYear", true},      {"countEnemy", true},
    {"userID", false},        {"_typeLogin", true},     {"isLogin", true},       {"userName", false},
    {"levelWeapon", false},   {"levelGun", false},      {"levelSkin", false},    {"levelPet", false},
    {"progressMission", false}, {"receive", false},     {"progressMissionDaily", false}, {"receiveDaily", false},
    {"levelTalentWp", false}, {"levelTalentGun", false}, {"levelTalentDef", false}, {"levelZodiac", false},
    {"bonusStage", false},    {"languageSave", false},
};
// clang-format on

// Records what a save asks of the store, over an in-memory one.
class RecordingStore final : public engine::PrefsStore {
  public:
    std::optional<engine::PrefValue> Get(const std::string& key) const override { return inner.Get(key); }
    bool Set(const std::string& key, const engine::PrefValue& value) override {
        // Counts single writes that reach this wrapper. WriteBatch goes straight to inner, so
        // nothing the inner store does for a batch can raise this number.
        ++sets;
        return inner.Set(key, value);
    }
    bool DeleteKey(const std::string& key) override { return inner.DeleteKey(key); }
    bool DeleteAll() override { return inner.DeleteAll(); }
    bool WriteBatch(const engine::PrefBatch& batch) override {
        // The copy is taken before the inner store answers, so a batch shows up here even if it is
        // then refused.
        batches.push_back(batch);
        return inner.WriteBatch(batch);
    }
    bool Save() override { return inner.Save(); }
    std::vector<std::string> Keys() const override { return inner.Keys(); }

    engine::MemoryPrefsStore inner;
    std::vector<engine::PrefBatch> batches;
    int sets = 0;
};

// A value for every saved field that differs from its default and that a load keeps as it is.
void GiveEveryFieldItsOwnValue() {
    using G = GameManager;
    G::rate = 1;
    G::Tutorial = 5;
    G::key_sound = 0;
    G::key_music = 0;
    G::key_stage = 160;
    G::key_waveDefense = 8;
    G::levelPlayer = 77;
    // A negative total has to survive the round trip as well; a load does not clamp it to zero.
    G::totalCoin = -3;
    // The largest 32-bit int, so a narrower type or an added one anywhere on the way would show.
    G::totalGem = 2147483647;
    G::totalMedal = 12;
    G::totalHP = 4;
    G::totalPoint = 9;
    G::idGun = 10;
    G::idWp = 11;
    G::idSkin = 14;
    G::idPet = -1;
    G::idZodiac = 3;
    G::Exp = 1234;
    G::ExpSpecial = 50;
    G::saveDayReward = 366;
    G::countDaily = 14;
    G::saveDay = 45;
    G::saveYear = 2031;
    G::countEnemy = 99999;
    G::userID = "fb-1234";
    G::_typeLogin = 1;
    G::isLogin = 1;
    G::userName = "Ngân ☆";
    // The ends hold 20 and 25, the top levels that the icon test in StageTablesTest.cpp uses for
    // weapon 0 and for the others.
    G::levelWeapon = {20, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 25};
    G::levelGun = {20, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    G::levelSkin = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 1, 2, 3, 10};
    G::levelPet = {1, 0, 3, 1};
    G::progressMission = {1, 2, 3, 4, 5, 6, 7, 8, 9, -10};
    G::receive = {6, 5, 4, 3, 2, 1, 0, 1, 2, 3};
    G::progressMissionDaily = {1, 0, 2, 0, 3, 5};
    G::receiveDaily = {1, 1, 0, 0, 1, 0};
    G::levelTalentWp = {0, 1, 2, 3, 4, 5, 4, 3};
    G::levelTalentGun = {5, 4, 3, 2, 1, 0, 1, 2};
    G::levelTalentDef = {1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5};
    G::levelZodiac = {10, 0, 3, 7};
    // Of the 176 entries every third becomes 1, from index 0 to 174, which gives 59 ones. The
    // uneven pattern reveals a shifted or shortened array, which a row of equal values would hide.
    G::bonusStage.assign(176, 0);
    for (std::size_t i = 0; i < 176; i += 3)
        G::bonusStage[i] = 1;
    // The one field whose store key differs from its name: it is kept under languageSave.
    G::_languageSave = "Japanese";
}

using SaveGameSaveTest = SaveGameTest;

// One way for the store to fail. arm is called after a good save, so the failure hits the second
// save of the case.
struct FailureCase {
    const char* name;
    std::function<void(engine::MemoryPrefsStore&)> arm;
};

} // namespace

// Swaps the fixture's store for a recording one, then compares the batch with kRecord pair by
// pair, so a key that is added, dropped, moved or stored as the other type fails here.
TEST_F(SaveGameSaveTest, WritesExactlyTheRecordsKeysInOrderInOneBatch) {
    auto recording = std::make_shared<RecordingStore>();
    engine::PlayerPrefs::Use(recording);
    ASSERT_TRUE(SaveGameController::SaveAllGame());

    // No key may be written on its own: the store can take or refuse the record as a whole just
    // when all of it arrives in one batch.
    EXPECT_EQ(recording->sets, 0);
    ASSERT_EQ(recording->batches.size(), 1u);
    const auto& batch = recording->batches[0];
    // An assertion that stops the test, because the loop below uses the batch's index on kRecord.
    ASSERT_EQ(batch.size(), kRecord.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        SCOPED_TRACE(kRecord[i].first);
        EXPECT_EQ(batch[i].first, kRecord[i].first);
        EXPECT_EQ(batch[i].second.type, kRecord[i].second ? engine::PrefType::Int : engine::PrefType::String);
    }
    // Counts what the inner store holds afterwards, which shows that the 42 pairs landed under 42
    // different keys.
    EXPECT_EQ(recording->Keys().size(), 42u);
}

TEST_F(SaveGameSaveTest, StoredFormsAreTheRecordsOwn) {
    SaveGameController::LoadGame();
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    // Compares the raw stored text. The arrays below go through StoredArray, which would not
    // notice if the writer and the reader of the encoding changed together.
    EXPECT_EQ(store->Get("levelPet"), engine::PrefValue::String("AQAAAAAAAAAAAAAAAAAAAAA="));
    EXPECT_EQ(StoredArray("levelWeapon"), GameManager::levelWeapon);
    EXPECT_EQ(StoredArray("bonusStage"), std::vector<int>(176, 0));
    EXPECT_EQ(store->Get("totalPoint"), engine::PrefValue::Int(1));
    EXPECT_EQ(store->Get("userID"), engine::PrefValue::String(""));
    EXPECT_EQ(store->Get("languageSave"), engine::PrefValue::String(""));
    EXPECT_FALSE(store->Get("_languageSave").has_value());
}

TEST_F(SaveGameSaveTest, EverySavedFieldComesBackFromItsKey) {
    GiveEveryFieldItsOwnValue();
    const nlohmann::json saved = SaveGameController::StateToJson();
    // Set after the snapshot and absent from the record. Had it been stored, the load would bring
    // back 42 instead of leaving the 0 of the reset.
    GameManager::stage = 42;
    ASSERT_TRUE(SaveGameController::SaveAllGame());

    GameManager::ResetToDefaults();
    SaveGameController::LoadGame();
    EXPECT_EQ(SaveGameController::StateToJson(), saved);
    EXPECT_EQ(GameManager::stage, 0) << "the run state is not saved";
    // A silent log means the load accepted each value as stored, without replacing one and
    // reporting it.
    EXPECT_FALSE(LoggedProblem());
}

TEST_F(SaveGameSaveTest, StateJsonNamesEverySavedFieldByItsFieldName) {
    nlohmann::json state = SaveGameController::StateToJson();
    ASSERT_EQ(state.size(), kRecord.size());
    for (const auto& [key, isInt] : kRecord) {
        // StateToJson goes by field names and the store by keys; they part on this one entry.
        const std::string field = key == "languageSave" ? "_languageSave" : key;
        SCOPED_TRACE(field);
        ASSERT_TRUE(state.contains(field));
        // Just the ints have their type checked here, since a text in the store may be null or an
        // array in the JSON, as userID and levelGun show below.
        if (isInt) {
            EXPECT_TRUE(state[field].is_number_integer());
        }
    }
    EXPECT_TRUE(state["userID"].is_null());
    EXPECT_EQ(state["levelGun"], nlohmann::json({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    GameManager::userID = "fb-9";
    EXPECT_EQ(SaveGameController::StateToJson()["userID"], "fb-9");
}

// A save the store refuses, whole or half-way, leaves the last good record and the game state as they were.
TEST_F(SaveGameSaveTest, RefusedSaveLeavesTheLastRecordWholeAndTheStateInMemory) {
    // The second case stops inside the batch of 42. A store that kept the partial write would mix
    // ten new values, rate to totalMedal, with 32 old ones.
    const FailureCase cases[] = {
        {"refused batch", [](engine::MemoryPrefsStore& s) { s.FailNextBatch(); }},
        {"disk full after ten keys", [](engine::MemoryPrefsStore& s) { s.FailWritesAfter(10); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameManager::ResetToDefaults();
        store->DeleteAll();
        store->ClearFailures();
        engine::Log::StartCapture();
        SaveGameController::LoadGame();
        // Puts a good record in place first, so that the refused save has something it could
        // damage.
        ASSERT_TRUE(SaveGameController::SaveAllGame());
        const nlohmann::json before = SaveGameController::StateToJson();

        GiveEveryFieldItsOwnValue();
        const nlohmann::json changed = SaveGameController::StateToJson();
        // Armed after the good save; any earlier and that save would fail instead.
        c.arm(*store);
        EXPECT_FALSE(SaveGameController::SaveAllGame());
        EXPECT_TRUE(Logged(engine::LogLevel::Error, "refused"));
        // The refusal must not roll the fields back, or the player would lose progress that a
        // later save could still write.
        EXPECT_EQ(SaveGameController::StateToJson(), changed);

        store->ClearFailures();
        GameManager::ResetToDefaults();
        SaveGameController::LoadGame();
        // Reads the record back after the refusal. Any of the new values among the first ten keys
        // would make it differ from the earlier state.
        EXPECT_EQ(SaveGameController::StateToJson(), before);
    }
}

// A refused save tells the player once, keeps everything in memory, and the next save that the store takes
// writes all of it.
TEST_F(SaveGameSaveTest, RefusedSaveIsReportedAndWrittenByTheNextSave) {
    auto dialogs = std::make_shared<engine::ScriptedDialogs>();
    engine::NativeDialogs::Use(dialogs);
    SaveGameController::LoadGame();
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    EXPECT_FALSE(SaveGameController::SaveRefused());

    GiveEveryFieldItsOwnValue();
    const nlohmann::json changed = SaveGameController::StateToJson();
    // With no write allowed this stays in force until ClearFailures, so both saves below are
    // refused, unlike FailNextBatch, which arms a single refusal.
    store->FailWritesAfter(0);
    EXPECT_FALSE(SaveGameController::SaveAllGame());
    EXPECT_FALSE(SaveGameController::SaveAllGame());
    EXPECT_TRUE(SaveGameController::SaveRefused());
    ASSERT_EQ(dialogs->alerts().size(), 1u) << "one alert for a run of refusals";
    EXPECT_EQ(dialogs->alerts()[0].title, "Progress not saved");
    EXPECT_EQ(SaveGameController::StateToJson(), changed);

    store->ClearFailures();
    // No field is set again before this save: it writes what memory kept through the two refusals.
    ASSERT_TRUE(SaveGameController::SaveAllGame());
    EXPECT_FALSE(SaveGameController::SaveRefused());
    GameManager::ResetToDefaults();
    SaveGameController::LoadGame();
    EXPECT_EQ(SaveGameController::StateToJson(), changed);

    // The good save above ended the first run of refusals, so this one starts a new run and raises
    // the count of alerts from one to two.
    store->FailNextBatch();
    EXPECT_FALSE(SaveGameController::SaveAllGame());
    EXPECT_EQ(dialogs->alerts().size(), 2u) << "a refusal after a good save is told again";
    engine::NativeDialogs::Use(nullptr);
}

// A store file that can't be read is moved aside by the store; loading and saving over it never touch it.
TEST_F(SaveGameSaveTest, UnreadableStoreFileSurvivesALoadAndASave) {
    testing_support::TempDir dir;
    const auto file = dir.path() / engine::SqlitePrefsStore::kFileName;
    const std::string garbage = "this was a save, once";
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the store opens the file.
    std::ofstream(file, std::ios::binary) << garbage;

    ASSERT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir.str()));
    SaveGameController::LoadGame();
    // The coins a load gives when the store has no record, which shows that nothing was read out
    // of the garbage.
    EXPECT_EQ(GameManager::totalCoin, 13000);
    ASSERT_TRUE(SaveGameController::SaveAllGame());

    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // The folder also holds the new store's own file or files; the one moved aside is known by
        // this part of its name.
        if (entry.path().filename().string().find(".corrupt") == std::string::npos) continue;
        ++asideFiles;
        std::ifstream in(entry.path(), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
    }
    EXPECT_EQ(asideFiles, 1);
    // Detaches PlayerPrefs from the store in dir before dir itself goes out of scope.
    engine::PlayerPrefs::Use(nullptr);
}

// When no store file can be opened at all the game runs on, and the path stays as it was.
TEST_F(SaveGameSaveTest, StoreThatCannotBeOpenedLeavesThePathUntouched) {
    testing_support::TempDir dir;
    const auto notAFolder = dir.path() / "data";
    std::ofstream(notAFolder) << "a file where the data folder should be";

    // The path names a regular file, so no store file can be created beneath it and the open
    // reports false.
    EXPECT_FALSE(engine::PlayerPrefs::OpenDataFolder(notAFolder.string()));
    SaveGameController::LoadGame();
    EXPECT_TRUE(SaveGameController::SaveAllGame());
    std::ifstream in(notAFolder);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file where the data folder should be");
}

TEST_F(SaveGameSaveTest, RecordOnDiskComesBackAfterReopening) {
    testing_support::TempDir dir;
    ASSERT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir.str()));
    GiveEveryFieldItsOwnValue();
    const nlohmann::json saved = SaveGameController::StateToJson();
    ASSERT_TRUE(SaveGameController::SaveAllGame());

    // Lets go of the first store before opening the folder again, so that the values come from the
    // file and not from an object still in use.
    engine::PlayerPrefs::Use(nullptr);
    GameManager::ResetToDefaults();
    ASSERT_TRUE(engine::PlayerPrefs::OpenDataFolder(dir.str()));
    SaveGameController::LoadGame();
    EXPECT_EQ(SaveGameController::StateToJson(), saved);
    engine::PlayerPrefs::Use(nullptr);
}
