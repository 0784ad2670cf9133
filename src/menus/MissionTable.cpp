/*
 * Turns the mission file into fixed arrays and tests the player's counters against them. Get loads
 * the table on first use through Read, which passes the file's text to Parse. Loading is all or
 * nothing: a single bad row discards what was filled so far and yields the Closed table, so
 * callers get a usable table either way. The claim checks combine the table with the counters in
 * GameManager.
 */
#include "menus/MissionTable.h"

#include "platform/core/AssetsDir.h"
#include "platform/core/DataFile.h"
#include "platform/core/Log.h"
#include "state/GameManager.h"

#include <nlohmann/json.hpp>

#include <climits>

namespace {

using json = nlohmann::json;

// The upper bound matters because the values are later stored as int.
bool Positive(const json& v) {
    return v.is_number_integer() && v.get<long long>() > 0 && v.get<long long>() <= INT_MAX;
}

// Six positive numbers; rising when RISING is set.
std::string SixOf(const json& list, bool rising, const std::string& where) {
    // The result is the problem text, and an empty string means the list passed.
    if (!list.is_array() || list.size() != MissionTable::kTiers)
        return where + ": expected " + std::to_string(MissionTable::kTiers) + " numbers";
    for (size_t t = 0; t < list.size(); ++t) {
        if (!Positive(list[t])) return where + ": " + list[t].dump() + " is no positive whole number";
        // Equal neighbours fail too: 10, 20, 20 is refused. The previous entry has already passed
        // Positive, so reading it as a number cannot throw.
        if (rising && t > 0 && list[t].get<long long>() <= list[t - 1].get<long long>())
            return where + ": the thresholds must rise";
    }
    return {};
}

} // namespace

// Thresholds of INT_MAX keep missions out of reach of any smaller counter, while the rewards keep
// their initial 0.
MissionTable MissionTable::Closed() {
    MissionTable table;
    for (auto& row : table.Max)
        row.fill(INT_MAX);
    table.MaxDaily.fill(INT_MAX);
    return table;
}

MissionTable MissionTable::Parse(const std::string& text, std::string& problem) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the check
    // below turns into a problem text.
    const json doc = json::parse(text, nullptr, false);
    problem.clear();
    if (doc.is_discarded() || !doc.is_object()) {
        problem = "not a JSON object";
        return Closed();
    }
    const json achievements = doc.value("achievements", json());
    const json daily = doc.value("daily", json());
    if (!achievements.is_array() || achievements.size() != kSlots) {
        problem = "expected " + std::to_string(kSlots) + " achievements";
        return Closed();
    }
    if (!daily.is_array() || daily.size() != kDailySlots) {
        problem = "expected " + std::to_string(kDailySlots) + " daily missions";
        return Closed();
    }
    MissionTable table;
    for (int i = 0; i < kSlots; ++i) {
        const json& row = achievements[static_cast<size_t>(i)];
        const std::string where = "achievement " + std::to_string(i);
        // value() throws on anything but an object, so this test comes first. The problem.empty()
        // guards then skip the later checks and keep the first problem found.
        if (!row.is_object()) problem = where + ": not an object";
        if (problem.empty()) problem = SixOf(row.value("thresholds", json()), true, where + " thresholds");
        if (problem.empty()) problem = SixOf(row.value("rewards", json()), false, where + " rewards");
        if (!problem.empty()) return Closed();
        for (int t = 0; t < kTiers; ++t) {
            table.Max[static_cast<size_t>(i)][static_cast<size_t>(t)] = row["thresholds"][static_cast<size_t>(t)];
            table.CoinReceive[static_cast<size_t>(i)][static_cast<size_t>(t)] = row["rewards"][static_cast<size_t>(t)];
        }
    }
    for (int j = 0; j < kDailySlots; ++j) {
        const json& row = daily[static_cast<size_t>(j)];
        // The order matters here as well: the object test short-circuits before value() is called.
        if (!row.is_object() || !Positive(row.value("target", json())) || !Positive(row.value("reward", json()))) {
            problem = "daily mission " + std::to_string(j) + ": needs a positive target and reward";
            return Closed();
        }
        table.MaxDaily[static_cast<size_t>(j)] = row["target"];
        table.CoinReceiveDaily[static_cast<size_t>(j)] = row["reward"];
    }
    return table;
}

MissionTable MissionTable::Read(const std::string& path) {
    const engine::DataFile file = engine::DataFile::Read(path);
    if (file.status != engine::DataFile::Status::Read) {
        engine::Log::Error("Mission table {} cannot be opened ({}); no mission can be finished", path, file.error);
        return Closed();
    }
    std::string problem;
    MissionTable table = Parse(file.text, problem);
    if (!problem.empty()) engine::Log::Error("Mission table {}: {}; no mission can be finished", path, problem);
    return table;
}

const MissionTable& MissionTable::Get() {
    // Initialised on the first call and kept until the program ends, so later edits to the file
    // are not picked up, and a failed load is not retried.
    static const MissionTable table = Read(engine::AssetsDir() + "/tables/Missions.json");
    return table;
}

bool MissionTable::Claimable(int slot) const {
    if (slot < 0 || slot >= kSlots) return false;
    const size_t i = static_cast<size_t>(slot);
    // The count of claimed tiers is also the index of the next one: 2 tests the third threshold,
    // and 6 means all are claimed and fails the range test.
    const int tier = GameManager::receive[i];
    return tier >= 0 && tier < kTiers && GameManager::progressMission[i] >= Max[i][static_cast<size_t>(tier)];
}

bool MissionTable::ClaimableDaily(int slot) const {
    if (slot < 0 || slot >= kDailySlots) return false;
    const size_t j = static_cast<size_t>(slot);
    // A daily mission has a single reward, so any value but 0 in receiveDaily rules it out.
    return GameManager::receiveDaily[j] == 0 && GameManager::progressMissionDaily[j] >= MaxDaily[j];
}

bool MissionTable::AnyClaimable() const {
    for (int i = 0; i < kSlots; ++i)
        if (Claimable(i)) return true;
    return false;
}

bool MissionTable::AnyClaimableDaily() const {
    for (int j = 0; j < kDailySlots; ++j)
        if (ClaimableDaily(j)) return true;
    return false;
}
