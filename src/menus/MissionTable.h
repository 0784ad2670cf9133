#pragma once
// The missions' numbers: per achievement slot the thresholds of its six tiers and the reward of each, per daily
// mission its target and reward, read from assets/tables/Missions.json and checked when read. The menu's red
// dots and the mission rows read the same table. Which rewards are gems is a rule, not a number: tiers 4 and 5,
// every tier of slots 7 and 8, and every daily mission.
#include <array>
#include <string>

class MissionTable {
  public:
    static constexpr int kSlots = 10;
    static constexpr int kTiers = 6;
    static constexpr int kDailySlots = 6;

    std::array<std::array<int, kTiers>, kSlots> Max{};
    std::array<std::array<int, kTiers>, kSlots> CoinReceive{};
    std::array<int, kDailySlots> MaxDaily{};
    std::array<int, kDailySlots> CoinReceiveDaily{};

    // The table of the game, read once.
    static const MissionTable& Get();
    // Reads and checks a table file. A missing or malformed one is logged as an error and gives a table in which
    // no mission can be finished and nothing pays.
    static MissionTable Read(const std::string& path);
    // The same from a document's text; PROBLEM tells what is wrong, empty when nothing is.
    static MissionTable Parse(const std::string& text, std::string& problem);

    static bool PaysGem(int slot, int tier) { return slot == 7 || slot == 8 || tier > 3; }

    // Game state: tier `receive`[slot] is reached and not yet claimed; daily SLOT is reached and not claimed.
    bool Claimable(int slot) const;
    bool ClaimableDaily(int slot) const;
    bool AnyClaimable() const;
    bool AnyClaimableDaily() const;

  private:
    static MissionTable Closed();
};
