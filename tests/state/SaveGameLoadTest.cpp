/*
 * Plants records in the store, calls LoadGame and reads back the GameManager fields, the JSON of
 * the state and the captured log. The cases cover an empty store, older array lengths, texts that
 * do not decode, values of another kind and values out of range. The table tests reset GameManager
 * before each case; they also clear the store where the keys differ, and restart the log capture
 * where a case expects a message, so that no case sees what the one before left.
 */
#include "support/DeviceLanguage.h"
#include "support/SaveGameFixture.h"

#include "platform/services/Localization.h"

#include <climits>
#include <cstdlib>
#include <optional>

namespace {

using SaveGameLoadTest = SaveGameTest;

// Layouts of 10, 12, 13, 15 and 16 planets hold 110, 132, 143, 165 and 176 marks. Sixteen is the
// present layout and must come through unchanged.
struct WideningCase {
    std::size_t planets; // stored layout: planets x 10 campaign stages, then one boss stage per planet
};

// A length that is a known step, such as 9 for levelWeapon, grows to the present one without a
// warning. For levelSkin 11, 13 and 14 are steps but 12 is not. An array already longer, such as
// levelWeapon of 14, keeps its length.
struct LengthCase {
    const char* key;
    std::size_t stored;
    std::size_t loaded;
    bool logged; // a length that is no migration step is padded, and said so
};

// Among the texts are one with characters outside Base64, one whose kind byte is 2 and one of
// three bytes, which is no 1 + 4n.
struct BrokenCase {
    const char* key;
    const char* text;
};

// One case plants ints and arrays, loads, and looks at one value. A bad level falls back to the
// default of its own place, so weapon 0 at level 21 becomes 1 while weapon 3 at 26 becomes 0. The
// stage differs: past the map it is cut to 160 and not set back to its default 0.
struct MendCase {
    const char* name;
    std::vector<std::pair<const char*, int>> ints;
    std::vector<std::pair<const char*, std::vector<int>>> arrays;
    const char* pointer; // into StateToJson
    int loaded;
    const char* loggedKey; // nullptr: the value is sound and nothing is logged
};

// An empty optional leaves the key out of the store.
struct PointCase {
    std::optional<int> totalPoint;
    std::optional<int> levelPlayer;
    int loaded;
};

} // namespace

TEST_F(SaveGameLoadTest, FirstStartOnAnEmptyStoreKeepsEveryDefaultAndWritesNothing) {
    testing_support::DeviceLanguage device("vi_VN.UTF-8");
    SaveGameController::LoadGame();

    EXPECT_EQ(GameManager::levelPlayer, 1);
    EXPECT_EQ(GameManager::totalCoin, 13000);
    EXPECT_EQ(GameManager::totalGem, 10);
    EXPECT_EQ(GameManager::totalMedal, 0);
    EXPECT_EQ(GameManager::totalHP, 1);
    EXPECT_EQ(GameManager::totalPoint, 1);
    EXPECT_EQ(GameManager::idWp, 0);
    EXPECT_EQ(GameManager::levelWeapon, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GameManager::idGun, 0);
    EXPECT_EQ(GameManager::levelGun, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(GameManager::idSkin, -1);
    EXPECT_EQ(GameManager::idZodiac, -1);
    EXPECT_EQ(GameManager::idPet, 2);
    EXPECT_EQ(GameManager::key_sound, 1);
    EXPECT_EQ(GameManager::key_music, 1);
    EXPECT_EQ(GameManager::key_stage, 0);
    EXPECT_EQ(GameManager::bonusStage, std::vector<int>(176, 0));
    EXPECT_FALSE(GameManager::userID.has_value());
    EXPECT_EQ(GameManager::_languageSave, "");
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Vietnamese");

    EXPECT_TRUE(store->Keys().empty());
    // The list of keys alone would miss a value written and deleted again.
    EXPECT_EQ(store->WriteCount(), 0u);
    EXPECT_FALSE(LoggedProblem());
}

// Each stored first-clear mark stays at its stage: campaign stages in place, old boss stages moved to 160 on.
TEST_F(SaveGameLoadTest, BonusStageOfEveryOlderLayoutWidensTo176WithEveryMarkAtItsStage) {
    const WideningCase cases[] = {{10}, {12}, {13}, {15}, {16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.planets);
        GameManager::ResetToDefaults();
        const std::size_t campaign = c.planets * 10;
        // The marks count up from 1, so a value found after the load tells the index it was stored
        // at. The store needs no clearing, since each case writes over the same key.
        StoreArray("bonusStage", Numbered(campaign + c.planets));
        SaveGameController::LoadGame();

        std::vector<int> expected(176, 0);
        for (std::size_t i = 0; i < campaign; ++i)
            expected[i] = static_cast<int>(i + 1);
        // With 12 planets the boss marks 121 to 132 sat at indexes 120 to 131 and belong at 160 to
        // 171; the gap from 120 to 159 stays 0.
        for (std::size_t b = 0; b < c.planets; ++b)
            expected[160 + b] = static_cast<int>(campaign + b + 1);
        EXPECT_EQ(GameManager::bonusStage, expected);
        EXPECT_FALSE(LoggedProblem());
    }
}

// Written out by hand, so the shift does not rest on the formula of the test above: marks 101 to
// 110 move from indexes 100 to 109 over to 160 to 169.
TEST_F(SaveGameLoadTest, BonusStageOf110HoldsItsMarksAtTheSpelledOutIndexes) {
    StoreArray("bonusStage", Numbered(110));
    SaveGameController::LoadGame();
    const auto& marks = GameManager::bonusStage;
    ASSERT_EQ(marks.size(), 176u);
    EXPECT_EQ(marks[0], 1);
    EXPECT_EQ(marks[99], 100);
    EXPECT_EQ(marks[100], 0);
    EXPECT_EQ(marks[159], 0);
    EXPECT_EQ(marks[160], 101);
    EXPECT_EQ(marks[169], 110);
    EXPECT_EQ(marks[170], 0);
    EXPECT_EQ(marks[175], 0);
}

// A bonusStage of 100 fits none of the layouts with eleven marks per planet that are widened, so
// its marks stay where they are, none moves to 160, and zeros follow up to 176.
TEST_F(SaveGameLoadTest, EquipmentArraysLengthenOnlyByTheirStepsAndShortOnesArePadded) {
    // clang-format off
    const LengthCase cases[] = {
        {"levelWeapon", 9, 12, false}, {"levelWeapon", 10, 12, false}, {"levelWeapon", 11, 12, false},
        {"levelWeapon", 8, 12, true},  {"levelWeapon", 14, 14, false},
        {"levelGun", 9, 11, false},    {"levelGun", 10, 11, false},    {"levelGun", 8, 11, true},
        {"levelSkin", 11, 15, false},  {"levelSkin", 13, 15, false},   {"levelSkin", 14, 15, false},
        {"levelSkin", 12, 15, true},
        {"levelPet", 3, 4, false},     {"levelPet", 2, 4, true},
        {"progressMission", 12, 12, false}, {"receiveDaily", 5, 6, true}, {"levelTalentDef", 0, 11, true},
        {"bonusStage", 100, 176, true}, {"bonusStage", 200, 200, false},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.stored));
        GameManager::ResetToDefaults();
        store->DeleteAll();
        // A fresh capture keeps a warning of an earlier case for the same key out of this one.
        engine::Log::StartCapture();
        std::vector<int> stored(c.stored);
        // Gives 1, 2, 1, 2 and so on: inside the level ranges, so loading mends none of them, and
        // never 0, so the padding can be told apart.
        for (std::size_t i = 0; i < stored.size(); ++i)
            stored[i] = static_cast<int>(i % 2 + 1);
        StoreArray(c.key, stored);
        SaveGameController::LoadGame();

        const auto loaded = SaveGameController::StateToJson()[c.key].get<std::vector<int>>();
        // Has to end the test on a mismatch, because the comparisons below walk the loaded array
        // up to the stored length.
        ASSERT_EQ(loaded.size(), c.loaded);
        EXPECT_TRUE(std::equal(stored.begin(), stored.end(), loaded.begin())) << "stored levels are kept";
        EXPECT_TRUE(std::all_of(loaded.begin() + static_cast<std::ptrdiff_t>(stored.size()), loaded.end(),
                                [](int v) { return v == 0; }));
        // Compares for equality, so an unwanted warning fails as much as a missing one.
        EXPECT_EQ(Logged(engine::LogLevel::Warn, c.key), c.logged);
    }
}

// A text that does not decode keeps the field's default; the rest of the save still loads.
TEST_F(SaveGameLoadTest, BrokenArrayTextKeepsTheDefaultAndNamesTheKey) {
    // clang-format off
    const BrokenCase cases[] = {
        {"levelSkin",   "not base64!"},
        {"levelWeapon", "AgAAAAA="},
        {"bonusStage",  "AQAA"},
        {"levelGun",    ""},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        GameManager::ResetToDefaults();
        const auto defaults = SaveGameController::StateToJson();
        store->DeleteAll();
        engine::Log::StartCapture();
        StoreText(c.key, c.text);
        // 777 differs from the default 13000, so finding it after the load shows that loading went
        // on despite the broken key.
        StoreInt("totalCoin", 777);
        StoreArray("levelZodiac", {1, 2, 3, 4});
        SaveGameController::LoadGame();

        EXPECT_EQ(SaveGameController::StateToJson()[c.key], defaults[c.key]);
        // A text that does not decode is logged as an error, whereas a mended value or a padded
        // array gives a warning.
        EXPECT_TRUE(Logged(engine::LogLevel::Error, c.key));
        EXPECT_EQ(GameManager::totalCoin, 777);
        EXPECT_EQ(GameManager::levelZodiac, (std::vector<int>{1, 2, 3, 4}));
    }
}

// The kind has to fit: the text 500 is not turned into a number, and an int is taken neither for
// an array nor for a name. Each of the three fields keeps its default and gets a warning under its
// own key.
TEST_F(SaveGameLoadTest, ValueOfAnotherKindIsLeftAloneAndLogged) {
    StoreText("totalCoin", "500");
    StoreInt("levelSkin", 3);
    StoreInt("userName", 12);
    SaveGameController::LoadGame();
    EXPECT_EQ(GameManager::totalCoin, 13000);
    EXPECT_EQ(GameManager::levelSkin, std::vector<int>(15, 0));
    EXPECT_EQ(GameManager::userName, "");
    EXPECT_TRUE(Logged(engine::LogLevel::Warn, "totalCoin"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warn, "levelSkin"));
    EXPECT_TRUE(Logged(engine::LogLevel::Warn, "userName"));
}

// Ids and levels that would index the stat or level tables out of range go back to their defaults, switches to
// 0 or 1, the stage reached into the map; only them. Currencies and counters are kept as stored.
TEST_F(SaveGameLoadTest, OutOfRangeValuesLoadAsTheirDefaultsAndNothingElseIsLost) {
    // clang-format off
    const MendCase cases[] = {
        {"weapon id past the table",   {{"idWp", 40}},                   {},                                          "/idWp", 0, "idWp"},
        {"negative weapon id",         {{"idWp", -1}},                   {},                                          "/idWp", 0, "idWp"},
        {"weapon not owned",           {{"idWp", 5}},                    {{"levelWeapon", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, "/idWp", 0, "idWp"},
        {"weapon owned",               {{"idWp", 5}},                    {{"levelWeapon", {1, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0}}}, "/idWp", 5, nullptr},
        {"weapon 0 equipped at 0",     {{"idWp", 0}},                    {{"levelWeapon", {0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, "/levelWeapon/0", 1, "levelWeapon"},
        {"weapon level past its row",  {},                               {{"levelWeapon", {1, 0, 0, 26, 0, 0, 0, 0, 0, 0, 0, 0}}}, "/levelWeapon/3", 0, "levelWeapon"},
        {"weapon 0 past its 20",       {},                               {{"levelWeapon", {21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, "/levelWeapon/0", 1, "levelWeapon"},
        {"weapon at its top level",    {{"idWp", 3}},                    {{"levelWeapon", {20, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, 0}}}, "/levelWeapon/3", 25, nullptr},
        {"gun id past the table",      {{"idGun", 11}},                  {},                                          "/idGun", 0, "idGun"},
        {"gun at level 0 stays",       {{"idGun", 4}},                   {},                                          "/idGun", 4, nullptr},
        {"negative gun level",         {},                               {{"levelGun", {1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0}}}, "/levelGun/2", 0, "levelGun"},
        {"skin id past the table",     {{"idSkin", 99}},                 {},                                          "/idSkin", -1, "idSkin"},
        {"skin id below none",         {{"idSkin", -5}},                 {},                                          "/idSkin", -1, "idSkin"},
        {"skin not owned",             {{"idSkin", 3}},                  {},                                          "/idSkin", -1, "idSkin"},
        {"skin owned",                 {{"idSkin", 3}},                  {{"levelSkin", {0, 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}, "/idSkin", 3, nullptr},
        {"pet id past the table",      {{"idPet", 7}},                   {},                                          "/idPet", 2, "idPet"},
        {"negative pet shows no pet",  {{"idPet", -3}},                  {},                                          "/idPet", -3, nullptr},
        {"zodiac id past the table",   {{"idZodiac", 4}},                {},                                          "/idZodiac", -1, "idZodiac"},
        {"zodiac level past its row",  {},                               {{"levelZodiac", {0, 11, 0, 0}}},            "/levelZodiac/1", 0, "levelZodiac"},
        {"talent level past its row",  {},                               {{"levelTalentDef", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6}}}, "/levelTalentDef/10", 0, "levelTalentDef"},
        {"hero level 0",               {{"levelPlayer", 0}},             {},                                          "/levelPlayer", 1, "levelPlayer"},
        {"hero level past 120",        {{"levelPlayer", 121}},           {},                                          "/levelPlayer", 1, "levelPlayer"},
        {"hero level 120",             {{"levelPlayer", 120}},           {},                                          "/levelPlayer", 120, nullptr},
        {"sound neither on nor off",   {{"key_sound", 7}},               {},                                          "/key_sound", 1, "key_sound"},
        {"sound off stays",            {{"key_sound", 0}},               {},                                          "/key_sound", 0, nullptr},
        {"music negative",             {{"key_music", -1}},              {},                                          "/key_music", 1, "key_music"},
        {"login neither in nor out",   {{"isLogin", 2}},                 {},                                          "/isLogin", 0, "isLogin"},
        {"logged in stays",            {{"isLogin", 1}},                 {},                                          "/isLogin", 1, nullptr},
        {"stage reached below 0",      {{"key_stage", -4}},              {},                                          "/key_stage", 0, "key_stage"},
        {"stage reached past the map", {{"key_stage", 2147483647}},      {},                                          "/key_stage", 160, "key_stage"},
        {"every stage cleared",        {{"key_stage", 160}},             {},                                          "/key_stage", 160, nullptr},
        {"gems at the int maximum",    {{"totalGem", 2147483647}},       {},                                          "/totalGem", 2147483647, nullptr},
        {"negative medals are kept",   {{"totalMedal", INT_MIN}},        {},                                          "/totalMedal", INT_MIN, nullptr},
        {"kills at the int maximum",   {{"countEnemy", 2147483647}},     {},                                          "/countEnemy", 2147483647, nullptr},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Ownership counts too: idWp 5 with level 0 goes back to weapon 0, and with level 3 it
        // stays. Weapon 0 itself is lifted from level 0 to 1, so the weapon fallen back on is
        // owned. A gun at level 0 and a negative pet are accepted as they are.
        SCOPED_TRACE(c.name);
        GameManager::ResetToDefaults();
        store->DeleteAll();
        engine::Log::StartCapture();
        for (const auto& [key, value] : c.ints)
            StoreInt(key, value);
        for (const auto& [key, values] : c.arrays)
            StoreArray(key, values);
        // No case touches this key or progressMission, so the two show that mending one value
        // leaves its neighbours as stored.
        StoreInt("totalCoin", 4242);
        StoreArray("progressMission", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
        SaveGameController::LoadGame();

        // A pointer such as /levelWeapon/3 picks one element; at throws on a path that does not
        // exist instead of yielding null, so a mistyped case fails.
        EXPECT_EQ(SaveGameController::StateToJson().at(nlohmann::json::json_pointer(c.pointer)), c.loaded);
        if (c.loggedKey) {
            EXPECT_TRUE(Logged(engine::LogLevel::Warn, c.loggedKey));
        } else {
            EXPECT_FALSE(LoggedProblem());
        }
        EXPECT_EQ(GameManager::totalCoin, 4242);
        EXPECT_EQ(GameManager::progressMission, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    }
}

// Only a negative or absent total is replaced; 0 is a value like any other and stays 0 at level
// 17. The replacement is the loaded level, so -5 at level 17 gives 17, and -1 with no stored level
// gives the default 1.
TEST_F(SaveGameLoadTest, NegativeTotalPointBecomesTheHeroLevel) {
    // clang-format off
    const PointCase cases[] = {
        {-5, 17, 17},
        {0, 17, 0},
        {3, 17, 3},
        {-1, std::nullopt, 1},
        {std::nullopt, std::nullopt, 1},
        {std::nullopt, 30, 30},
    };
    // clang-format on
    for (const auto& c : cases) {
        // In this message 999 stands for a key that is not stored.
        SCOPED_TRACE(testing::Message() << c.totalPoint.value_or(999) << " at level " << c.levelPlayer.value_or(999));
        GameManager::ResetToDefaults();
        // Without this a key from the case before would stand in where this one leaves it out.
        store->DeleteAll();
        if (c.totalPoint) StoreInt("totalPoint", *c.totalPoint);
        if (c.levelPlayer) StoreInt("levelPlayer", *c.levelPlayer);
        SaveGameController::LoadGame();
        EXPECT_EQ(GameManager::totalPoint, c.loaded);
    }
}

TEST_F(SaveGameLoadTest, InterfaceFollowsTheChosenLanguageOrElseTheDevice) {
    // English on the device, so Vietnamese at the end can only come from the stored choice.
    testing_support::DeviceLanguage device("en_GB.UTF-8");

    StoreText("languageSave", "");
    SaveGameController::LoadGame();
    EXPECT_EQ(GameManager::_languageSave, "");
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "English");

    GameManager::ResetToDefaults();
    StoreText("languageSave", "Vietnamese");
    SaveGameController::LoadGame();
    EXPECT_EQ(GameManager::_languageSave, "Vietnamese");
    EXPECT_EQ(engine::Localization::CurrentLanguage(), "Vietnamese");
}

TEST_F(SaveGameLoadTest, EmptyStoredUserIdReadsAsNoId) {
    StoreText("userID", "");
    SaveGameController::LoadGame();
    EXPECT_FALSE(GameManager::userID.has_value());

    // Loaded over the state of the first load with no reset between, so LoadGame itself has to put
    // the id in place.
    StoreText("userID", "gp-42");
    SaveGameController::LoadGame();
    EXPECT_EQ(GameManager::userID, "gp-42");
}
