// Reads outside the stat tables and the game state's level arrays, as a damaged save makes them: each is logged under
// the name of what it missed and reads a safe value.
#include "platform/core/Log.h"
#include "state/Data.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

TEST(StatRead, AReadOutsideATableOrALevelArrayNamesWhatItMissed) {
    GameManager::ResetToDefaults();
    struct Case {
        const char* name;
        std::function<float()> read;
        float value;
        const char* logged;
    };
    const Case cases[] = {
        {"unknown weapon", [] { return static_cast<float>(Data::damageWp.At(12, 0)); }, 0.f, "damageWp: no item 12"},
        {"negative gun", [] { return static_cast<float>(Data::damageGun.At(-1, 0)); }, 0.f, "damageGun: no item -1"},
        {"weapon at level 0", [] { return static_cast<float>(Data::damageWp.At(0, -1)); },
         static_cast<float>(Data::damageWp[0][0]), "damageWp: item 0 has no entry -1; using entry 0"},
        {"talent past its last level", [] { return Data::TalentDef.At(3, 9); }, Data::TalentDef[3][5],
         "TalentDef: item 3 has no entry 9; using entry 5"},
        {"sign past the last", [] { return Data::Constellation2.At(4, 1); }, 0.f, "Constellation2: no item 4"},
        {"unknown gun's level", [] { return static_cast<float>(LevelAt(GameManager::levelGun, 42)); }, 0.f,
         "levelGun: no entry 42; using 0"},
        {"talent index past the tree", [] { return static_cast<float>(LevelAt(GameManager::levelTalentDef, 11)); }, 0.f,
         "levelTalentDef: no entry 11; using 0"},
        {"negative sign", [] { return static_cast<float>(LevelAt(GameManager::levelZodiac, -1)); }, 0.f,
         "levelZodiac: no entry -1; using 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::StartCapture();
        EXPECT_FLOAT_EQ(c.read(), c.value);
        EXPECT_TRUE(engine::Log::CapturedContains(c.logged));
        engine::Log::StopCapture();
    }
}

TEST(StatRead, InsideTheyReadTheCellAndLogNothing) {
    GameManager::ResetToDefaults();
    GameManager::levelWeapon[3] = 10;
    engine::Log::StartCapture();
    EXPECT_EQ(Data::damageWp.At(3, 9), Data::damageWp[3][9]);
    EXPECT_EQ(LevelAt(GameManager::levelWeapon, 3), 10);
    EXPECT_TRUE(engine::Log::Captured().empty());
    engine::Log::StopCapture();
    // An array that is not one of the game state's is still read, under a plain name.
    const std::vector<int> other{4};
    EXPECT_STREQ(GameManager::NameOf(other), "an int array");
    EXPECT_STREQ(GameManager::NameOf(GameManager::levelPet), "levelPet");
}

} // namespace
