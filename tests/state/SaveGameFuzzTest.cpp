// Seeded random saves: every key of the record gets a value of any kind (ints at and past every range end,
// floats, texts, int arrays of any length and content). Loading never throws; what it loads is playable (every
// id, level, switch and array the way the game reads them); currencies and counters stored as ints are kept as
// they are; and saving what was loaded and loading it again changes nothing.
#include "support/SaveGameFixture.h"

#include <climits>
#include <random>
#include <string>
#include <vector>

namespace {

using G = GameManager;

// The 42 keys of the record. A new key has to be added here as well, or no random value is ever
// stored under it.
const char* const kKeys[] = {
    "rate",
    "Tutorial",
    "key_sound",
    "key_music",
    "key_stage",
    "key_waveDefense",
    "levelPlayer",
    "totalCoin",
    "totalGem",
    "totalMedal",
    "totalHP",
    "totalPoint",
    "idGun",
    "idWp",
    "idSkin",
    "idPet",
    "idZodiac",
    "Exp",
    "ExpSpecial",
    "saveDayReward",
    "countDaily",
    "saveDay",
    "saveYear",
    "countEnemy",
    "userID",
    "_typeLogin",
    "isLogin",
    "userName",
    "levelWeapon",
    "levelGun",
    "levelSkin",
    "levelPet",
    "progressMission",
    "receive",
    "progressMissionDaily",
    "receiveDaily",
    "levelTalentWp",
    "levelTalentGun",
    "levelTalentDef",
    "levelZodiac",
    "bonusStage",
    "languageSave",
};

// Kept as stored: a currency or counter is the player's, whatever its value.
const std::pair<const char*, int*> kKept[] = {
    {"totalCoin", &G::totalCoin},
    {"totalGem", &G::totalGem},
    {"totalMedal", &G::totalMedal},
    {"totalHP", &G::totalHP},
    {"countEnemy", &G::countEnemy},
    {"ExpSpecial", &G::ExpSpecial},
    {"Exp", &G::Exp},
};

// Half of the draws come from the table, half are any 32-bit value. The table puts neighbours
// around the limits checked below, such as 25 and 26 for weapon levels, 120 and 121 for the hero
// level, 160 and 161 for the stage.
int AnyInt(std::mt19937& random) {
    const int edges[] = {INT_MIN, INT_MIN + 1, -2, -1, 0,   1,   2,   3,   4,   5,   9,   10,  11,          12,
                         20,      21,          25, 26, 119, 120, 121, 159, 160, 161, 175, 176, INT_MAX - 1, INT_MAX};
    if (random() % 2) return edges[random() % std::size(edges)];
    return static_cast<int>(random());
}

// Draws the kind without regard to the key, so an int key may get a text and an array key a float.
// Ints take two cases of five.
engine::PrefValue AnyValue(std::mt19937& random) {
    switch (random() % 5) {
    case 0:
    case 1:
        return engine::PrefValue::Int(AnyInt(random));
    case 2:
        return engine::PrefValue::Float(static_cast<float>(AnyInt(random)) / 7.f);
    case 3: {
        // Zero to 199 elements, so an array can be shorter or longer than even the 176 of
        // bonusStage. About two elements in three lie between -2 and 27, close to the level
        // limits.
        std::vector<int> values(random() % 200);
        for (int& v : values)
            v = random() % 3 ? static_cast<int>(random() % 30) - 2 : AnyInt(random);
        return engine::PrefValue::String(IntArrayText::Encode(values));
    }
    default: {
        std::string text(random() % 12, ' ');
        for (char& c : text)
            c = static_cast<char>(random());
        return engine::PrefValue::String(text);
    }
    }
}

// Element 0 has its own limit because weapon 0 stops at 20 where the other weapons reach 25; in
// the other arrays both limits agree.
struct LevelRange {
    const std::vector<int>* levels;
    std::size_t length;
    int maxFirst;
    int max;
};

// The size checks come first because the checks of idWp and idSkin index into levelWeapon and
// levelSkin.
void ExpectPlayable() {
    const LevelRange ranges[] = {
        {&G::levelWeapon, G::kWeaponCount, 20, 25},     {&G::levelGun, G::kGunCount, 20, 20},
        {&G::levelSkin, G::kSkinCount, 10, 10},         {&G::levelTalentWp, G::kTalentWpCount, 5, 5},
        {&G::levelTalentGun, G::kTalentGunCount, 5, 5}, {&G::levelTalentDef, G::kTalentDefCount, 5, 5},
        {&G::levelZodiac, G::kZodiacCount, 10, 10},
    };
    for (const LevelRange& r : ranges) {
        // Longer is allowed, as a stored array longer than the table is kept; its extra elements
        // must still be in range.
        ASSERT_GE(r.levels->size(), r.length);
        for (std::size_t i = 0; i < r.levels->size(); ++i)
            ASSERT_TRUE((*r.levels)[i] >= 0 && (*r.levels)[i] <= (i == 0 ? r.maxFirst : r.max)) << i;
    }
    for (const auto& [values, length] : {std::pair{&G::levelPet, G::kPetCount},
                                         {&G::progressMission, G::kMissionCount},
                                         {&G::receive, G::kMissionCount},
                                         {&G::progressMissionDaily, G::kDailyMissionCount},
                                         {&G::receiveDaily, G::kDailyMissionCount},
                                         {&G::bonusStage, G::kBonusStageCount}})
        ASSERT_GE(values->size(), length);
    ASSERT_TRUE(G::levelPlayer >= 1 && G::levelPlayer <= G::kMaxLevelPlayer);
    ASSERT_TRUE(G::idWp >= 0 && G::idWp < static_cast<int>(G::kWeaponCount) && G::levelWeapon[G::idWp] > 0);
    // Unlike the weapon and the skin, the gun may be equipped at level 0, so no level is checked.
    ASSERT_TRUE(G::idGun >= 0 && G::idGun < static_cast<int>(G::kGunCount));
    ASSERT_TRUE(G::idSkin >= -1 && G::idSkin < static_cast<int>(G::kSkinCount));
    ASSERT_TRUE(G::idSkin < 0 || G::levelSkin[G::idSkin] > 0);
    // No lower limit: a negative idPet means no pet and is kept as stored.
    ASSERT_LT(G::idPet, static_cast<int>(G::kPetCount));
    ASSERT_TRUE(G::idZodiac >= -1 && G::idZodiac < static_cast<int>(G::kZodiacCount));
    for (int s : {G::key_sound, G::key_music, G::isLogin})
        ASSERT_TRUE(s == 0 || s == 1);
    ASSERT_TRUE(G::key_stage >= 0 && G::key_stage <= 160);
    ASSERT_GE(G::totalPoint, 0);
}

class SaveGameFuzzTest : public SaveGameTest {};

TEST_F(SaveGameFuzzTest, AnyStoredRecordLoadsPlayableKeepsTheCurrenciesAndSavesStable) {
    // The seed is fixed and one generator runs through all passes, so what a pass stores depends
    // on the draws of the ones before it.
    std::mt19937 random(2026);
    for (int n = 0; n < 3000; ++n) {
        SCOPED_TRACE(n);
        GameManager::ResetToDefaults();
        store->DeleteAll();
        // Each key is left out about one time in three, which mixes defaults with stored values.
        for (const char* key : kKeys)
            if (random() % 3) {
                ASSERT_TRUE(store->Set(key, AnyValue(random)));
            }
        ASSERT_NO_THROW(SaveGameController::LoadGame());
        ExpectPlayable();
        for (const auto& [key, field] : kKept) {
            const auto stored = store->Get(key);
            // A value of another kind is not loaded into the field, so there is nothing to
            // compare.
            if (stored && stored->type == engine::PrefType::Int) {
                ASSERT_EQ(*field, stored->i) << key;
            }
        }
        const nlohmann::json loaded = SaveGameController::StateToJson();
        ASSERT_TRUE(SaveGameController::SaveAllGame());
        // Without this reset the second load could pass on values still in memory rather than on
        // what was saved.
        GameManager::ResetToDefaults();
        ASSERT_NO_THROW(SaveGameController::LoadGame());
        ASSERT_EQ(SaveGameController::StateToJson(), loaded);
    }
}

} // namespace
