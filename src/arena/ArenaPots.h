#pragma once
// The stakes of an arena room. Each player's join is one entry of the room property "Joined" (actor, side),
// written together with both pots in one conditional update, so two joiners can never overwrite each other's
// stake or both take the last place of a side. Every client keeps the record as it accepted it, change by change
// in the server's order, and reads the pots and the split from that record alone: a pot written by hand, an entry
// for somebody else or a second entry of the same player changes nothing.
#include "platform/net/NetValue.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class ArenaPots {
  public:
    static constexpr const char* kJoined = "Joined";
    static constexpr const char* kBluePot = "MoneyTeamA";
    static constexpr const char* kRedPot = "MoneyTeamB";
    static constexpr int kCoinStake = 10000;
    static constexpr int kGemStake = 30;
    static constexpr int kRed = 1, kBlue = 0; // fighter team codes
    // A side holds two fighters.
    static constexpr int kSideSize = 2;

    struct Entry {
        int actor = 0;
        int team = kBlue;
        bool operator==(const Entry&) const = default;
    };

    // The stake of a mode: 0 coins, 1 gems.
    static int Stake(int modePlay);

    explicit ArenaPots(int stake = kCoinStake) : stake_(stake) {}

    const std::vector<Entry>& joined() const { return joined_; }
    const Entry* Find(int actor) const;
    int bluePot() const { return Pot(kBlue); }
    int redPot() const { return Pot(kRed); }
    // The players of a side among those still in the room.
    int Count(int team, const std::vector<int>& present) const;

    // The side a joiner takes: the side with fewer players present, or DRAW (0 blue, 1 red) when they are even;
    // none (nullopt) when both sides are full.
    std::optional<int> ChooseSide(const std::vector<int>& present, int draw) const;
    // The conditional update that adds ACTOR on TEAM: the change and the values it expects.
    struct Update {
        engine::net::Properties change, expected;
    };
    Update Join(int actor, int team, const engine::net::Properties& room) const;

    // A later joiner takes the record the room holds (nothing when it is not a valid record).
    void Restore(const engine::net::NetValue& joined);
    // A change of the room's properties set by SETTER: taken when "Joined" is the accepted record plus one entry
    // of the setter's own, on a side with room, and both pots are the record's; false (logged) otherwise, and
    // nothing changes.
    bool Accept(const engine::net::Properties& changed, int setter);

    // The shares of an accepted end: both pots among the players present of the winning side (fighter team code),
    // or among all present for code 3 or when none of the winners is left; the remainder one each in join order.
    std::map<int, int> Split(int winners, const std::vector<int>& present) const;

    static engine::net::NetValue Encode(const std::vector<Entry>& entries);
    // nullopt for anything but pairs of (actor > 0, team 0 or 1).
    static std::optional<std::vector<Entry>> Decode(const engine::net::NetValue& value);

  private:
    int Pot(int team) const;

    int stake_;
    std::vector<Entry> joined_;
};
