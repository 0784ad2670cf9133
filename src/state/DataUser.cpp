/*
 * Moves a player's progress between the live game state, a DataUser record and its JSON object.
 * One table ties each key to its record member and its game-state address, and the save, write,
 * read and apply steps all loop over it. Saving runs FromGameState, then ToJson. Loading runs
 * Read, which checks kinds and the 32-bit range, then ApplyToGameState, which bounds the values
 * and fills the calling thread's game state. Bad input costs only the field or entry it sits in,
 * not the whole load.
 */
#include "state/DataUser.h"

#include "platform/core/Log.h"
#include "state/GameManager.h"
#include "state/SaveGameController.h"

#include <array>
#include <limits>
#include <optional>
#include <variant>

namespace {

using G = GameManager;
using Member = std::variant<int DataUser::*, std::vector<int> DataUser::*>;
using Target = std::variant<int*, std::vector<int>*>;

// The member and the state of a row must be of the same kind, int with int or array with array:
// the copy loops pass over a mixed pair without a word. A false applied only holds the field back
// from ApplyToGameState.
struct Field {
    const char* key;
    Member member;
    Target state; // the game-state field of the same name
    bool applied = true;
    // Every array row must set it: Mend cuts the array to this length, so one left at 0 would lose
    // all its entries.
    std::size_t length = 0; // of an array: what the game has entries for
};

// In the record's order. Built per call: the game-state fields are per thread.
std::array<Field, 33> Fields() {
    using D = DataUser;
    // A row too many does not compile, but a missing one leaves a last entry with a null key that
    // the loops would still use. A table kept between calls would go on pointing at the fields of
    // the thread that built it.
    return {{
        {"rate", &D::rate, &G::rate},
        {"Tutorial", &D::Tutorial, &G::Tutorial},
        {"key_stage", &D::key_stage, &G::key_stage},
        {"levelPlayer", &D::levelPlayer, &G::levelPlayer},
        {"totalCoin", &D::totalCoin, &G::totalCoin},
        {"totalGem", &D::totalGem, &G::totalGem},
        {"totalHP", &D::totalHP, &G::totalHP},
        {"totalPoint", &D::totalPoint, &G::totalPoint},
        {"totalMedal", &D::totalMedal, &G::totalMedal},
        {"idGun", &D::idGun, &G::idGun},
        {"idWp", &D::idWp, &G::idWp},
        {"idSkin", &D::idSkin, &G::idSkin},
        {"idPet", &D::idPet, &G::idPet},
        {"idZodiac", &D::idZodiac, &G::idZodiac},
        {"Exp", &D::Exp, &G::Exp},
        {"ExpSpecial", &D::ExpSpecial, &G::ExpSpecial},
        {"saveDayReward", &D::saveDayReward, &G::saveDayReward, false},
        {"countDaily", &D::countDaily, &G::countDaily, false},
        {"saveDay", &D::saveDay, &G::saveDay},
        {"saveYear", &D::saveYear, &G::saveYear},
        {"countEnemy", &D::countEnemy, &G::countEnemy},
        {"levelWeapon", &D::levelWeapon, &G::levelWeapon, true, G::kWeaponCount},
        {"levelGun", &D::levelGun, &G::levelGun, true, G::kGunCount},
        {"levelSkin", &D::levelSkin, &G::levelSkin, true, G::kSkinCount},
        {"levelPet", &D::levelPet, &G::levelPet, true, G::kPetCount},
        {"progressMission", &D::progressMission, &G::progressMission, true, G::kMissionCount},
        {"receive", &D::receive, &G::receive, true, G::kMissionCount},
        {"progressMissionDaily", &D::progressMissionDaily, &G::progressMissionDaily, true, G::kDailyMissionCount},
        {"levelTalentWp", &D::levelTalentWp, &G::levelTalentWp, true, G::kTalentWpCount},
        {"levelTalentGun", &D::levelTalentGun, &G::levelTalentGun, true, G::kTalentGunCount},
        {"levelTalentDef", &D::levelTalentDef, &G::levelTalentDef, true, G::kTalentDefCount},
        {"levelZodiac", &D::levelZodiac, &G::levelZodiac, true, G::kZodiacCount},
        {"bonusStage", &D::bonusStage, &G::bonusStage, true, G::kBonusStageCount},
    }};
}

// Joins lambdas into one callable for std::visit. A typed overload wins over the generic (auto,
// auto) one, which exists because std::visit must compile for mixed pairs too.
template <class... F> struct Overloaded : F... { using F::operator()...; };

constexpr int kMissionTiers = 6; // achievement tiers of a slot

// The key of the int field VALUE points into.
const char* KeyOf(DataUser& data, const int* value) {
    // Compares addresses, not values, so VALUE must point into this same DATA object; two fields
    // that both hold 0 are still told apart.
    for (const Field& f : Fields())
        if (const auto* member = std::get_if<int DataUser::*>(&f.member); member && &(data.**member) == value)
            return f.key;
    return "";
}

std::optional<int> Int32(const nlohmann::json& value) {
    if (!value.is_number_integer()) return std::nullopt;
    // The unsigned case goes first because a huge number read as signed would wrap:
    // 18446744073709551615 would come out as -1 and pass. Here 2147483647 is accepted and
    // 2147483648 refused.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(v);
}

std::optional<std::vector<int>> Int32Array(const nlohmann::json& value) {
    if (!value.is_array()) return std::nullopt;
    std::vector<int> out;
    out.reserve(value.size());
    for (const nlohmann::json& entry : value) {
        const auto v = Int32(entry);
        // One bad entry refuses the whole array, so for [3, 1, "x"] Read keeps the base's array
        // instead of half of the new one. An empty array is accepted and replaces the base's.
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

} // namespace

DataUser DataUser::FromGameState() {
    DataUser data;
    // Does not look at applied, so saveDayReward and countDaily are part of the record although a
    // load leaves them alone.
    for (const Field& f : Fields())
        std::visit(Overloaded{
                       [&](int DataUser::*m, int* v) { data.*m = *v; },
                       [&](std::vector<int> DataUser::*m, std::vector<int>* v) { data.*m = *v; },
                       [](auto, auto) {},
                   },
                   f.member, f.state);
    return data;
}

// The ordered type keeps keys as inserted, which is the table's order; plain nlohmann::json would
// sort them by name.
nlohmann::ordered_json DataUser::ToJson() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const Field& f : Fields())
        std::visit([&](auto m) { json[f.key] = this->*m; }, f.member);
    return json;
}

DataUser DataUser::Read(const nlohmann::json& json, const DataUser& base) {
    DataUser data = base;
    if (!json.is_object()) {
        engine::Log::Error("cloud record: not a JSON object; every field keeps its value");
        return data;
    }
    for (const Field& f : Fields()) {
        const auto it = json.find(f.key);
        if (it == json.end()) {
            engine::Log::Warn("cloud record: no key {}; the field keeps its value", f.key);
            continue;
        }
        std::visit(Overloaded{
                       [&](int DataUser::*m) {
                           if (const auto v = Int32(*it))
                               data.*m = *v;
                           else
                               engine::Log::Warn("cloud record: key {} is not a 32-bit number; the field keeps its "
                                                 "value",
                                                 f.key);
                       },
                       [&](std::vector<int> DataUser::*m) {
                           if (auto v = Int32Array(*it))
                               data.*m = std::move(*v);
                           else
                               engine::Log::Warn("cloud record: key {} is not an array of 32-bit numbers; the field "
                                                 "keeps its value",
                                                 f.key);
                       },
                   },
                   f.member);
    }
    return data;
}

void DataUser::ApplyToGameState() const {
    DataUser mended = *this;
    mended.Mend();
    for (const Field& f : Fields()) {
        if (!f.applied) continue;
        std::visit(Overloaded{
                       [&](int DataUser::*m, int* v) { *v = mended.*m; },
                       [&](std::vector<int> DataUser::*m, std::vector<int>* v) { *v = mended.*m; },
                       [](auto, auto) {},
                   },
                   f.member, f.state);
    }
    // Has to follow the loop, since it works on the game state that the loop has just filled.
    SaveGameController::MendLoaded();
}

void DataUser::Mend() {
    const auto reset = [](const char* key, int& value, int fallback, const char* why) {
        engine::Log::Warn("cloud record: key {} holds {}, {}; loads as {}", key, value, why, fallback);
        value = fallback;
    };
    // totalPoint, idSkin and idZodiac are left out because their game defaults are -1, so a
    // negative value is normal there. The pointers lead into this object, as KeyOf needs.
    for (int* value : {&totalCoin, &totalGem, &totalMedal, &totalHP, &Exp, &ExpSpecial, &countEnemy})
        if (*value < 0) reset(KeyOf(*this, value), *value, 0, "below 0");
    if (Tutorial < 0) reset("Tutorial", Tutorial, 0, "before the first tutorial step");
    if (rate != 0 && rate != 1) reset("rate", rate, 0, "neither 0 nor 1");
    for (const Field& f : Fields()) {
        const auto* member = std::get_if<std::vector<int> DataUser::*>(&f.member);
        if (!member) continue;
        std::vector<int>& values = this->**member;
        // Entries past the game's items are no one's; kept, they would make every later upload too large.
        if (values.size() > f.length) {
            engine::Log::Warn("cloud record: key {} holds {} entries, more than {}; the rest are dropped", f.key,
                              values.size(), f.length);
            values.resize(f.length);
        }
    }
    const auto bounded = [](const char* key, std::vector<int>& values, int max) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (values[i] >= 0 && values[i] <= max) continue;
            engine::Log::Warn("cloud record: key {} entry {} holds {}, outside 0 to {}; loads as 0", key, i, values[i],
                              max);
            values[i] = 0;
        }
    };
    // Runs after the trimming, so dropped entries are not logged again. A value out of range falls
    // to 0, not to the nearest bound: {1, 3} becomes {1, 0}.
    bounded("levelPet", levelPet, 1);
    bounded("bonusStage", bonusStage, 1);
    bounded("receive", receive, kMissionTiers);
    for (auto* counters : {&progressMission, &progressMissionDaily})
        for (int& counter : *counters)
            if (counter < 0) counter = 0;
}
