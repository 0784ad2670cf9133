// The stakes of an arena room: who may add themselves to the join record, the pots it gives, the side a joiner
// takes, and the split of both pots at the end.
#include "arena/ArenaPots.h"
#include "arena/ArenaController.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using engine::net::Properties;
using Entry = ArenaPots::Entry;
// Checks the money rules of a room without a network, on ArenaPots alone, and the text of the
// clock. Join proposes a change of the room's properties, Accept takes or refuses it for a given
// setter, and only accepted joins count in the pots, in Split and in ChooseSide. The tests build
// their starting state through Record, which goes the same way, so a fault in Join or Accept shows
// in all of them.
constexpr int R = ArenaPots::kRed, B = ArenaPots::kBlue;

// A record built the way the room builds it: each entry one accepted join of its own player.
ArenaPots Record(const std::vector<Entry>& entries, int stake = ArenaPots::kCoinStake) {
    ArenaPots pots(stake);
    Properties room;
    for (const Entry& e : entries) {
        const ArenaPots::Update u = pots.Join(e.actor, e.team, room);
        // Checked for every entry, so a refused join shows up here and not as a puzzling share
        // later on.
        EXPECT_TRUE(pots.Accept(u.change, e.actor));
        // Each accepted change becomes the room that the next join starts from, so the entries
        // have to be given in join order.
        room = u.change;
    }
    return pots;
}

TEST(ArenaPots, ASplitGoesToTheWinnersPresentOrToEveryoneWithTheRemainderInJoinOrder) {
    struct Case {
        const char* what;
        std::vector<Entry> joined;
        int winners;
        std::vector<int> present;
        std::map<int, int> shares;
        int stake = ArenaPots::kCoinStake;
    };
    // Both pots go to the winners still present, and to everyone present if no winner is left.
    // With 2 blue and 1 red there are 30000: a red win gives 30000 to one, a blue win 15000 to
    // each of two. When 40000 goes to three, the coin left over goes to the first in join order,
    // player 1.
    const std::vector<Case> cases = {
        {"2 v 2, blue holds", {{1, B}, {2, R}, {3, B}, {4, R}}, B, {1, 2, 3, 4}, {{1, 20000}, {3, 20000}}},
        {"2 v 2, every player wins",
         {{1, B}, {2, R}, {3, B}, {4, R}},
         3,
         {1, 2, 3, 4},
         {{1, 10000}, {2, 10000}, {3, 10000}, {4, 10000}}},
        {"2 blue, 1 red: red holds", {{1, B}, {2, B}, {3, R}}, R, {1, 2, 3}, {{3, 30000}}},
        {"2 blue, 1 red: blue holds", {{1, B}, {2, B}, {3, R}}, B, {1, 2, 3}, {{1, 15000}, {2, 15000}}},
        {"a blue gone before a blue win", {{1, B}, {2, R}, {3, B}, {4, R}}, B, {2, 3, 4}, {{3, 40000}}},
        {"both blue gone before a blue win", {{1, B}, {2, R}, {3, B}, {4, R}}, B, {2, 4}, {{2, 20000}, {4, 20000}}},
        {"one of four gone, every player wins",
         {{1, B}, {2, R}, {3, B}, {4, R}},
         3,
         {1, 3, 4},
         {{1, 13334}, {3, 13333}, {4, 13333}}},
        {"gems, 2 v 2, red holds",
         {{1, B}, {2, R}, {3, B}, {4, R}},
         R,
         {1, 2, 3, 4},
         {{2, 60}, {4, 60}},
         ArenaPots::kGemStake},
        {"the unopposed creator and its team-mate", {{1, B}, {2, B}}, 3, {1, 2}, {{1, 10000}, {2, 10000}}},
        {"nobody left", {{1, B}, {2, R}}, B, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArenaPots pots = Record(c.joined, c.stake);
        EXPECT_EQ(pots.Split(c.winners, c.present), c.shares);
    }
}

TEST(ArenaPots, OnlyTheSettersOwnNextEntryWithItsStakeIsTaken) {
    ArenaPots pots = Record({{1, B}, {2, R}});
    // Made before the refusals, so that accepting it at the end shows that none of them altered
    // the record it builds on.
    const Properties room = pots.Join(3, B, {}).change;
    struct Case {
        const char* what;
        Properties change;
        int setter;
    };
    // Lets a case set entries and pots apart from each other, so that they can disagree, which
    // Join would not produce.
    auto with = [&](std::vector<Entry> entries, int blue, int red) {
        return Properties{
            {ArenaPots::kJoined, ArenaPots::Encode(entries)}, {ArenaPots::kBluePot, blue}, {ArenaPots::kRedPot, red}};
    };
    const std::vector<Case> refused = {
        {"a pot of a billion", with({{1, B}, {2, R}, {3, B}}, 1000000000, 10000), 3},
        {"an entry for somebody else", with({{1, B}, {2, R}, {4, B}}, 20000, 10000), 3},
        {"a second entry of the same player", with({{1, B}, {2, R}, {1, B}}, 20000, 10000), 1},
        {"a record rewritten", with({{1, R}, {2, R}, {3, B}}, 10000, 20000), 3},
        {"two entries at once", with({{1, B}, {2, R}, {3, B}, {5, R}}, 20000, 20000), 3},
        {"pots alone", Properties{{ArenaPots::kBluePot, 999999}}, 3},
        {"a side that is not one", with({{1, B}, {2, R}, {3, 7}}, 20000, 10000), 3},
    };
    // One record serves all the cases, so a refusal must leave it whole: two entries and 10000 in
    // each pot. Anything let through would also upset the cases after it.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(pots.Accept(c.change, c.setter));
        EXPECT_EQ(pots.bluePot(), 10000);
        EXPECT_EQ(pots.redPot(), 10000);
        EXPECT_EQ(pots.joined().size(), 2u);
    }
    EXPECT_TRUE(pots.Accept(room, 3));
    EXPECT_EQ(pots.bluePot(), 20000);
    // Two players a side is the limit, so a change with the right setter and matching pots is
    // still refused.
    ArenaPots full = Record({{1, B}, {2, R}, {3, B}});
    EXPECT_FALSE(full.Accept(with({{1, B}, {2, R}, {3, B}, {4, B}}, 30000, 10000), 4)) << "a third blue";
}

TEST(ArenaPots, AJoinerTakesTheSideWithFewerPlayersPresent) {
    const ArenaPots pots = Record({{1, B}, {2, R}, {3, R}});
    // The second argument is the draw, 0 for blue and 1 for red, and counts only when the sides
    // are even. Here one blue faces two reds, so blue is chosen although the draw says red.
    EXPECT_EQ(pots.ChooseSide({1, 2, 3}, 1), B);
    EXPECT_EQ(pots.ChooseSide({1, 2}, 0), B) << "even: the draw decides";
    EXPECT_EQ(pots.ChooseSide({1, 2}, 1), R);
    EXPECT_EQ(pots.ChooseSide({2, 3}, 0), B) << "the blue player left";
    EXPECT_EQ(Record({{1, B}}).ChooseSide({1}, 0), R);
    // With both sides full there is no side to give, so the result is empty whatever the draw.
    EXPECT_EQ(Record({{1, B}, {2, R}, {3, B}, {4, R}}).ChooseSide({1, 2, 3, 4}, 0), std::nullopt);
}

TEST(ArenaClock, TheClockReadsMinutesAndSecondsCutTowardZero) {
    // Seconds are not padded, so 65 reads 1:5. Below zero the division cuts toward zero: -2 / 60
    // is 0 with -2 left over, which gives 0:-2.
    const std::vector<std::pair<int, const char*>> cases = {{599, "9:59"}, {540, "9:0"}, {65, "1:5"},
                                                            {5, "0:5"},    {0, "0:0"},   {-2, "0:-2"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ArenaController::ClockText(value), text) << value;
}

} // namespace
