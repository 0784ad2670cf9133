#pragma once
// The whole mutable game state: saved progress and settings, mode flags and the current run. Every field is a
// thread_local static (one world per thread) read and written directly by name; the class is never instantiated.
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"
#include "state/GameManagerTables.h"
#include "state/GunKind.h"
#include "state/WeaponKind.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class GameManager : public GameManagerTables {
  public:
    GameManager() = delete;

    // Lengths of the int-array fields. A loaded array is never shorter than these (the save pads it),
    // so reading an entry by a valid id or stage index is always in range.
    static constexpr std::size_t kWeaponCount = WeaponKind::kCount;
    static constexpr std::size_t kGunCount = GunKind::kCount;
    static constexpr std::size_t kSkinCount = 15;
    static constexpr std::size_t kPetCount = 4;
    static constexpr std::size_t kMissionCount = 10;
    static constexpr std::size_t kDailyMissionCount = 6;
    static constexpr std::size_t kTalentWpCount = 8;
    static constexpr std::size_t kTalentGunCount = 8;
    static constexpr std::size_t kTalentDefCount = 11;
    static constexpr std::size_t kZodiacCount = 4;
    static constexpr std::size_t kBonusStageCount = 176;
    static constexpr int kMaxLevelPlayer = 120;

    // Account and settings.
    static thread_local std::optional<std::string> userID; // absent until the first social login
    static thread_local std::string userName;
    static thread_local std::string countryCode;
    static thread_local int isLogin;
    static thread_local int _typeLogin; // 0 Facebook, 1 Google Play Games, 2 guest
    static thread_local int rate;
    static thread_local int Tutorial; // above 4: finished
    static thread_local int key_sound;
    static thread_local int key_music;

    // Progress.
    static thread_local int key_stage; // highest unlocked campaign stage, 160 when all are cleared
    static thread_local int key_waveDefense;
    static thread_local int levelPlayer;
    static thread_local int totalCoin;
    static thread_local int totalGem;
    static thread_local int totalMedal;
    static thread_local int totalHP;
    static thread_local int totalPoint; // negative until the first load turns it into levelPlayer
    static thread_local int idGun;
    static thread_local int idWp;
    static thread_local int idSkin;   // -1: none
    static thread_local int idPet;    // negative: no pet
    static thread_local int idZodiac; // -1: none
    static thread_local int Exp;
    static thread_local int ExpSpecial;
    static thread_local int countDaily;
    static thread_local int saveDayReward;
    static thread_local int saveDay;
    static thread_local int saveYear;
    static thread_local int countEnemy;

    // Item levels by id (0: not owned), talents and signs by index (0: not learned), mission counters.
    static thread_local std::vector<int> levelWeapon;
    static thread_local std::vector<int> levelGun;
    static thread_local std::vector<int> levelSkin;
    static thread_local std::vector<int> levelPet;
    static thread_local std::vector<int> progressMission;
    static thread_local std::vector<int> receive;
    static thread_local std::vector<int> progressMissionDaily;
    static thread_local std::vector<int> receiveDaily;
    static thread_local std::vector<int> levelTalentWp;
    static thread_local std::vector<int> levelTalentGun;
    static thread_local std::vector<int> levelTalentDef;
    static thread_local std::vector<int> levelZodiac;
    static thread_local std::string _languageSave;   // empty: follow the device language
    static thread_local std::vector<int> bonusStage; // first-clear mark per stage index 0 to 175

    // Mode and current run; never saved.
    static thread_local bool isArena;
    static thread_local bool isDefense;
    static thread_local bool isDefenseMultiplayer;
    static thread_local std::vector<engine::WeakRef<engine::GameObject>> AllEnemy;
    static thread_local std::vector<engine::WeakRef<engine::GameObject>> AllColumn;
    static thread_local int stage;
    static thread_local int stageDefense;
    static thread_local int BonusGift; // 0 coins, 1 potions, 2 gems, 3 none
    static thread_local int totalDiamond;
    static thread_local int numberDmgCombo;
    static thread_local int TutorialNoSave;
    static thread_local int coinDrop;
    static thread_local int gemDrop;
    static thread_local int medalDrop;
    static thread_local int diamondDrop; // defense: the diamonds the run's drops paid
    static thread_local int countAds;
    static thread_local bool isDmg;
    static thread_local bool isStop;
    static thread_local bool isMSGamePlay;
    static thread_local bool isCrazy;
    static thread_local bool isLion;
    static thread_local bool isCR;
    static thread_local bool isZodiac;
    static thread_local bool isBlock;

    // Puts every field of this thread back to its first-use value; a new world on a used thread needs it,
    // since thread_local initialisers run only once per thread.
    static void ResetToDefaults();
    // The field's name when it is one of the int arrays above, for log lines; "an int array" otherwise.
    static const char* NameOf(const std::vector<int>& field);
};
