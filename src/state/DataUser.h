#pragma once
// The progress record of the cloud save: 33 fields, each a copy of the game-state field of the same name, with a
// JSON form of one object whose keys keep the order below.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct DataUser {
    int rate = 0;
    int Tutorial = 0;
    int key_stage = 0;
    int levelPlayer = 0;
    int totalCoin = 0;
    int totalGem = 0;
    int totalHP = 0;
    int totalPoint = 0;
    int totalMedal = 0;
    int idGun = 0;
    int idWp = 0;
    int idSkin = 0;
    int idPet = 0;
    int idZodiac = 0;
    int Exp = 0;
    int ExpSpecial = 0;
    int saveDayReward = 0; // kept on the device by a load
    int countDaily = 0;    // kept on the device by a load
    int saveDay = 0;
    int saveYear = 0;
    int countEnemy = 0;
    std::vector<int> levelWeapon;
    std::vector<int> levelGun;
    std::vector<int> levelSkin;
    std::vector<int> levelPet;
    std::vector<int> progressMission;
    std::vector<int> receive;
    std::vector<int> progressMissionDaily;
    std::vector<int> levelTalentWp;
    std::vector<int> levelTalentGun;
    std::vector<int> levelTalentDef;
    std::vector<int> levelZodiac;
    std::vector<int> bonusStage;

    static DataUser FromGameState();
    nlohmann::ordered_json ToJson() const;
    std::string ToJsonText() const { return ToJson().dump(); }
    // The record in JSON over BASE: a key that is missing, of another kind, or a number outside the 32-bit range
    // (in an array too) keeps BASE's value, logged; keys the record does not have are ignored.
    static DataUser Read(const nlohmann::json& json, const DataUser& base);
    // A cloud load: mends a copy of the record (Mend), copies every field of it but saveDayReward and countDaily
    // into the game state (arrays whole), then mends the state as the local load does, so no later read goes out of
    // range. Writes nothing to the device.
    void ApplyToGameState() const;
    // What a record from the server must hold before it is loaded, beyond what the local load mends: no amount
    // below 0, the tutorial not before its first step, 0/1 switches and marks, achievement tiers 0 to 6, no array
    // longer than the game has entries for. Each mend is logged.
    void Mend();
};
