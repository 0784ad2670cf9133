/*
 * Defines the shared game state: player progress, account and settings, and the flags and counters
 * of a running game. One macro list of type, name and default is expanded three times, into the
 * field definitions, the name lookup of NameOf and the assignments of ResetToDefaults. The fields
 * are thread_local, so each thread starts with its own copy at the defaults, and a value set on
 * one thread is not seen on another. A field added to the list is covered by all three, but also
 * needs its declaration in the class.
 */
#include "state/GameManager.h"

#include <type_traits>

namespace {

// Round brackets pick the constructor that takes a count and a value; in braces the two arguments
// would be taken as a list of elements.
std::vector<int> Zeros(std::size_t n) { return std::vector<int>(n, 0); }

// Item 0 owned at level 1, the rest not owned.
std::vector<int> FirstOwned(std::size_t n) {
    // Needs n of at least 1, because slot 0 is written without a check. With n = 4 the result is
    // {1, 0, 0, 0}. This fits idWp and idGun starting at 0: the equipped weapon and gun are owned
    // from the start.
    std::vector<int> levels = Zeros(n);
    levels[0] = 1;
    return levels;
}

} // namespace

// One list gives both the first-use value and what ResetToDefaults restores, so the two cannot drift apart.
#define GAME_MANAGER_FIELDS(X)                                                                                         \
    X(std::optional<std::string>, userID, std::nullopt)                                                                \
    X(std::string, userName, "")                                                                                       \
    X(std::string, countryCode, "")                                                                                    \
    X(int, isLogin, 0)                                                                                                 \
    X(int, _typeLogin, 0)                                                                                              \
    X(int, rate, 0)                                                                                                    \
    X(int, Tutorial, 0)                                                                                                \
    X(int, key_sound, 1)                                                                                               \
    X(int, key_music, 1)                                                                                               \
    X(int, key_stage, 0)                                                                                               \
    X(int, key_waveDefense, 0)                                                                                         \
    X(int, levelPlayer, 1)                                                                                             \
    X(int, totalCoin, 13000)                                                                                           \
    X(int, totalGem, 10)                                                                                               \
    X(int, totalMedal, 0)                                                                                              \
    X(int, totalHP, 1)                                                                                                 \
    X(int, totalPoint, -1)                                                                                             \
    X(int, idGun, 0)                                                                                                   \
    X(int, idWp, 0)                                                                                                    \
    X(int, idSkin, -1)                                                                                                 \
    X(int, idPet, 2)                                                                                                   \
    X(int, idZodiac, -1)                                                                                               \
    X(int, Exp, 0)                                                                                                     \
    X(int, ExpSpecial, 0)                                                                                              \
    X(int, countDaily, 0)                                                                                              \
    X(int, saveDayReward, 0)                                                                                           \
    X(int, saveDay, 0)                                                                                                 \
    X(int, saveYear, 0)                                                                                                \
    X(int, countEnemy, 0)                                                                                              \
    X(std::vector<int>, levelWeapon, FirstOwned(kWeaponCount))                                                         \
    X(std::vector<int>, levelGun, FirstOwned(kGunCount))                                                               \
    X(std::vector<int>, levelSkin, Zeros(kSkinCount))                                                                  \
    X(std::vector<int>, levelPet, Zeros(kPetCount))                                                                    \
    X(std::vector<int>, progressMission, Zeros(kMissionCount))                                                         \
    X(std::vector<int>, receive, Zeros(kMissionCount))                                                                 \
    X(std::vector<int>, progressMissionDaily, Zeros(kDailyMissionCount))                                               \
    X(std::vector<int>, receiveDaily, Zeros(kDailyMissionCount))                                                       \
    X(std::vector<int>, levelTalentWp, Zeros(kTalentWpCount))                                                          \
    X(std::vector<int>, levelTalentGun, Zeros(kTalentGunCount))                                                        \
    X(std::vector<int>, levelTalentDef, Zeros(kTalentDefCount))                                                        \
    X(std::vector<int>, levelZodiac, Zeros(kZodiacCount))                                                              \
    X(std::string, _languageSave, "")                                                                                  \
    X(std::vector<int>, bonusStage, Zeros(kBonusStageCount))                                                           \
    X(bool, isArena, false)                                                                                            \
    X(bool, isDefense, false)                                                                                          \
    X(bool, isDefenseMultiplayer, false)                                                                               \
    X(std::vector<engine::WeakRef<engine::GameObject>>, AllEnemy, {})                                                  \
    X(std::vector<engine::WeakRef<engine::GameObject>>, AllColumn, {})                                                 \
    X(int, stage, 0)                                                                                                   \
    X(int, stageDefense, 0)                                                                                            \
    X(int, BonusGift, 0)                                                                                               \
    X(int, totalDiamond, 0)                                                                                            \
    X(int, numberDmgCombo, 0)                                                                                          \
    X(int, TutorialNoSave, 0)                                                                                          \
    X(int, coinDrop, 0)                                                                                                \
    X(int, gemDrop, 0)                                                                                                 \
    X(int, medalDrop, 0)                                                                                               \
    X(int, diamondDrop, 0)                                                                                             \
    X(int, countAds, 0)                                                                                                \
    X(bool, isDmg, false)                                                                                              \
    X(bool, isStop, false)                                                                                             \
    X(bool, isMSGamePlay, false)                                                                                       \
    X(bool, isCrazy, false)                                                                                            \
    X(bool, isLion, false)                                                                                             \
    X(bool, isCR, false)                                                                                               \
    X(bool, isZodiac, false)                                                                                           \
    X(bool, isBlock, false)

// Gives lines such as thread_local int GameManager::rate = 0. The value is looked up in the scope
// of GameManager, so the list can say kWeaponCount without a prefix. The preprocessor splits
// arguments at commas outside round brackets, so a type like std::pair<int, int> needs an alias,
// and a default like {1, 2} a helper function.
#define GAME_MANAGER_DEFINE(type, name, value) thread_local type GameManager::name = value;
// Zeros and FirstOwned must be declared above this line, since the definitions call them. No
// default reads another field, so the order of the list does not affect the starting values.
GAME_MANAGER_FIELDS(GAME_MANAGER_DEFINE)
#undef GAME_MANAGER_DEFINE

namespace {

// Compares addresses, so a vector with equal contents is no match. The if constexpr lets the list
// be expanded over every field type: for an int or a string the comparison is not compiled at all,
// where comparing pointers of unlike types would be an error, and the answer is false.
template <class T> bool Is(const std::vector<int>& field, const T& candidate) {
    if constexpr (std::is_same_v<T, std::vector<int>>)
        return &field == &candidate;
    else
        return false;
}

} // namespace

// FIELD must refer to the calling thread's own field. A copy, or the same field of another thread,
// has another address and gets the general text at the end. The result is a string literal, so it
// stays valid and is not to be freed.
const char* GameManager::NameOf(const std::vector<int>& field) {
// Makes one test per field, tried in list order. #name turns the identifier into text, so levelGun
// gives "levelGun", and renaming a field changes the text with it.
#define GAME_MANAGER_NAME(type, name, value)                                                                           \
    if (Is(field, name)) return #name;
    GAME_MANAGER_FIELDS(GAME_MANAGER_NAME)
#undef GAME_MANAGER_NAME
    return "an int array";
}

// Resets the calling thread's copy only; other threads keep their values. Account fields, sound
// and music settings and the running game's flags go back along with the progress, so a caller
// must set aside whatever should outlast the reset.
void GameManager::ResetToDefaults() {
// Assigns to the existing objects, so a pointer to a field itself stays valid. Pointers and
// iterators to the entries of an array do not, as its contents are replaced.
#define GAME_MANAGER_RESET(type, name, value) name = value;
    // Leaves a new player's state, not all zeros: totalCoin 13000, totalGem 10, levelPlayer 1,
    // idPet 2, idSkin -1, and weapon 0 and gun 0 at level 1.
    GAME_MANAGER_FIELDS(GAME_MANAGER_RESET)
#undef GAME_MANAGER_RESET
}
