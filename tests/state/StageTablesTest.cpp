/*
 * Pins the contents of the built-in tables: the enemy waves of 160 stages, the experience needed
 * per player level and the icon names of the weapons. Stages count from 0 and fall into planets of
 * ten, so stage / 10 is the planet and stage % 10 the place in it. The wave tests share two
 * helpers: Ordinary leaves out the boss wave, and Enemies counts all of them. Most tests check
 * rules over the whole table, while a few rows and levels are compared value by value.
 */
#include "state/GameManagerTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Waves = std::vector<std::vector<int>>;
const auto& kTable = GameManagerTables::DataInstace;

// One row per planet, one column per stage in it. The last row serves planets 11 to 15: stage 137
// is planet 13, is held to row 11, and column 7 gives 11 waves.
constexpr int kWaveCounts[12][10] = {
    {3, 4, 4, 4, 5, 5, 5, 5, 6, 6},           {6, 6, 6, 6, 6, 6, 6, 6, 6, 7},
    {6, 6, 6, 7, 7, 7, 7, 7, 7, 8},           {7, 7, 7, 7, 8, 8, 8, 8, 8, 9},
    {8, 8, 8, 8, 9, 9, 9, 9, 9, 10},          {12, 10, 10, 10, 10, 10, 10, 10, 11, 13},
    {12, 10, 10, 10, 10, 10, 10, 10, 11, 13}, {12, 11, 11, 11, 11, 11, 11, 10, 12, 13},
    {12, 11, 11, 11, 11, 10, 10, 10, 12, 13}, {13, 11, 11, 11, 12, 11, 10, 11, 11, 13},
    {12, 11, 11, 11, 11, 10, 10, 10, 12, 13}, {13, 11, 11, 11, 12, 11, 10, 11, 11, 13},
};

// Kind -> first stage that may hold it.
const std::map<int, int> kJoins = {{0, 0},   {1, 1},   {2, 2},   {3, 4},   {4, 6},   {5, 11},  {6, 12},
                                   {7, 15},  {8, 18},  {9, 23},  {10, 26}, {11, 30}, {12, 36}, {13, 41},
                                   {14, 44}, {15, 47}, {16, 51}, {17, 70}, {18, 77}, {19, 99}, {24, 103}};

// Stages count from 0, so the tenth of each planet is 9, 19 and so on up to 159.
bool IsBossStage(int stage) { return (stage + 1) % 10 == 0; }

// The waves before the boss wave (all waves on an ordinary stage).
Waves Ordinary(int stage) {
    const auto& waves = kTable[stage];
    // A boss stage drops its last wave, so stage 9 gives 5 of its 6. The stage must have a wave to
    // drop; on an empty one the end would lie before the beginning.
    return {waves.begin(), waves.end() - (IsBossStage(stage) ? 1 : 0)};
}

// Counts the boss as well. Stage 0 has waves of 5, 6 and 6, which makes 17.
int Enemies(int stage) {
    int total = 0;
    for (const auto& wave : kTable[stage])
        total += static_cast<int>(wave.size());
    return total;
}

// Reads a row written as text: commas part the kinds, bars part the waves and spaces are skipped.
// "1,3 | 31" gives {1,3} and {31}. A minus sign would be dropped, so it suits kinds from 0 up.
Waves Parse(const std::string& text) {
    Waves waves(1);
    std::string number;
    auto flush = [&] {
        // Nothing is pending after a separator that follows another, and std::stoi throws on an
        // empty text.
        if (!number.empty()) waves.back().push_back(std::stoi(number));
        number.clear();
    };
    for (char c : text) {
        // The pending number is stored before a bar opens the next wave; the other way round, the
        // last kind of each wave would slip into the following one.
        if (c == ',' || c == '|') flush();
        if (c == '|') waves.emplace_back();
        // The cast is needed because std::isdigit is undefined for negative values, which a plain
        // char can hold.
        if (std::isdigit(static_cast<unsigned char>(c))) number += c;
    }
    // No separator follows the last number, so it is still pending when the loop ends.
    flush();
    return waves;
}

TEST(DataInstace, EveryCampaignStageHasItsWaveCount) {
    ASSERT_EQ(kTable.size(), 160u);
    for (int s = 0; s < 160; ++s)
        EXPECT_EQ(kTable[s].size(), static_cast<size_t>(kWaveCounts[std::min(s / 10, 11)][s % 10])) << "stage " << s;
}

TEST(DataInstace, BossStagesEndWithTheirPlanetsBossAlone) {
    for (int s = 0; s < 160; ++s) {
        if (IsBossStage(s)) {
            // The boss kind follows from the planet: stage 9 ends with 31 and stage 159 with 31 +
            // 15 = 46.
            EXPECT_EQ(kTable[s].back(), std::vector<int>{31 + s / 10}) << "stage " << s;
        }
        for (const auto& wave : Ordinary(s))
            for (int kind : wave)
                EXPECT_LE(kind, 24) << "stage " << s;
    }
}

TEST(DataInstace, RepeatedPlanetsCopyTheirSourceStageExceptTheBoss) {
    struct Repeat {
        int first, last, sourcePlanet;
    };
    // Planet 6 repeats planet 5, and planets 12 to 15 repeat planet 11.
    for (const auto& r : {Repeat{60, 69, 5}, Repeat{120, 159, 11}}) {
        for (int s = r.first; s <= r.last; ++s) {
            // Keeps the place in the planet: stage 137 is compared with 11 * 10 + 7 = 117.
            const int source = r.sourcePlanet * 10 + s % 10;
            EXPECT_EQ(Ordinary(s), Ordinary(source)) << "stage " << s << " against " << source;
            // Ordinary hides the boss wave, so the full sizes are compared too; a repeated boss
            // stage that lacked its boss would fail here.
            EXPECT_EQ(kTable[s].size(), kTable[source].size()) << "stage " << s;
        }
    }
}

TEST(DataInstace, KindsJoinStageByStageInTheirOrder) {
    std::map<int, int> firstSeen;
    for (int s = 0; s < 160; ++s)
        for (const auto& wave : Ordinary(s))
            for (int kind : wave) {
                // Stops the test on an unknown kind, for which the at() below would throw.
                ASSERT_TRUE(kJoins.contains(kind)) << "stage " << s << " holds kind " << kind;
                EXPECT_GE(s, kJoins.at(kind)) << "kind " << kind << " before it joins";
                // Keeps the first stage of each kind: stages are walked upwards and try_emplace
                // leaves an existing entry alone.
                firstSeen.try_emplace(kind, s);
            }
    // Stricter than the check in the loop: each kind in kJoins must turn up, and at exactly its
    // stage, not merely no earlier.
    EXPECT_EQ(firstSeen, kJoins);
}

TEST(DataInstace, OrdinaryWavesFitTheirPlanetsSizes) {
    // A range of planets and the smallest and largest wave in it, with both ends of each included.
    struct Sizes {
        int firstPlanet, lastPlanet, smallest, largest;
    };
    for (const auto& p : {Sizes{0, 0, 5, 10}, Sizes{1, 1, 9, 14}, Sizes{2, 2, 10, 15}, Sizes{3, 3, 13, 17},
                          Sizes{4, 4, 14, 17}, Sizes{5, 15, 12, 17}})
        for (int s = p.firstPlanet * 10; s < (p.lastPlanet + 1) * 10; ++s)
            for (const auto& wave : Ordinary(s)) {
                EXPECT_GE(static_cast<int>(wave.size()), p.smallest) << "stage " << s;
                EXPECT_LE(static_cast<int>(wave.size()), p.largest) << "stage " << s;
            }
}

TEST(DataInstace, MostWavesHoldTheUsualSizes) {
    struct Usual {
        int firstStage, lastStage;
        std::set<size_t> sizes;
    };
    for (const auto& u : {Usual{0, 9, {7, 8}}, Usual{50, 159, {13, 14}}}) {
        int usual = 0, all = 0;
        for (int s = u.firstStage; s <= u.lastStage; ++s)
            for (const auto& wave : Ordinary(s)) {
                usual += u.sizes.contains(wave.size()) ? 1 : 0;
                ++all;
            }
        // More than half, without a division that would round: 10 of 20 waves give 20 > 20 and
        // fail, 11 give 22 > 20 and pass.
        EXPECT_GT(2 * usual, all) << "stages " << u.firstStage << " to " << u.lastStage;
    }
}

TEST(DataInstace, StageSizesRunFromTheTutorialToStage110) {
    for (int s = 0; s < 160; ++s) {
        EXPECT_GE(Enemies(s), 17) << "stage " << s;
        EXPECT_LE(Enemies(s), 200) << "stage " << s;
    }
    EXPECT_EQ(Enemies(0), 17);
    // Stage 110 and the four stages that copy it. None is a boss stage, so the copies match it to
    // the last enemy.
    for (int s : {110, 120, 130, 140, 150})
        EXPECT_EQ(Enemies(s), 200) << "stage " << s;
}

TEST(DataInstace, TellingRowsAreExact) {
    const std::map<int, std::string> rows = {
        {0, "0,0,0,0,0 | 0,0,0,0,0,0 | 0,0,0,0,0,0"},
        {1, "1,1,1,1,0,0 | 0,1,0,0,0,0 | 1,0,0,1,1,0 | 0,0,1,0,1,0,1"},
        {9, "1,3,3,4,4,4,3 | 2,4,0,4,4,2,1,4 | 1,3,4,3,0,2,3,0 | 0,1,0,3,3,0,4,4 | 0,2,4,3,4,3,2,2 | 31"},
        {159, "10,7,13,10,12,7,13,10,12,17,24,18,7,19 | 24,5,13,13,12,19,7,24,8,13,13,6,10,19 | "
              "9,6,10,8,6,24,8,10,10,12,10,10,10,7 | 10,19,7,6,16,16,12,7,24,12,10,17,12 | "
              "10,7,24,10,15,7,15,10,15,19,16,18,24 | 10,17,24,10,10,7,19,10,15,7,16,8,15 | "
              "13,6,13,6,7,7,6,18,12,12,16,17,18,13 | 13,7,14,7,24,13,14,0,2,17,16,19,12,12 | "
              "0,5,14,3,2,7,6,8,6,15,6,17,19,14,10 | 19,8,8,10,9,9,7,14,10,10,17,24,10,24 | "
              "9,6,10,18,16,8,18,10,19,14,10,7,10,24 | 10,19,16,16,13,15,10,7,19,15,10,7,10,24 | 46"},
    };
    for (const auto& [stage, text] : rows)
        EXPECT_EQ(kTable[stage], Parse(text)) << "stage " << stage;
}

TEST(ExpMaxlevelPlayer, HoldsTheExperienceToLeaveEachLevel) {
    // Samples mostly on both sides of a jump, where a shifted row would show: level 100 needs
    // 5000000 and level 101 needs 10000000.
    const std::map<int, int> toLeave = {
        {1, 250},       {4, 2460},       {10, 14800},     {11, 17280},     {20, 109400},    {21, 113250},
        {22, 191726},   {30, 588103},    {31, 676026},    {40, 976970},    {41, 1097456},   {48, 1676549},
        {49, 1800000},  {50, 1900000},   {51, 2000000},   {63, 2500000},   {70, 2900000},   {76, 3200000},
        {77, 3300000},  {80, 3600000},   {81, 3600000},   {90, 4500000},   {94, 4900000},   {95, 5000000},
        {100, 5000000}, {101, 10000000}, {110, 10000000}, {111, 15000000}, {119, 15000000}, {120, 15000000},
    };
    // Levels count from 1 and the table from 0, so level 1 reads entry 0, which is 250.
    for (const auto& [level, exp] : toLeave)
        EXPECT_EQ(GameManagerTables::ExpMaxlevelPlayer[level - 1], exp) << "level " << level;
}

TEST(ExpMaxlevelPlayer, NoLevelNeedsLessThanTheOneBefore) {
    const auto& exp = GameManagerTables::ExpMaxlevelPlayer;
    // Equal neighbours pass, as they must: levels 80 and 81 both need 3600000.
    EXPECT_TRUE(std::is_sorted(exp.begin(), exp.end()));
}

TEST(nameSpriteWeapon, EachWeaponHasItsIconPerTierAndRepeatsTheLast) {
    // A weapon's row holds one name per tier, the prefix with numbers from 1, and then the last
    // name once more. Weapon 0 has 5 tiers and so 6 entries.
    struct Icons {
        int weapon;
        std::string prefix;
        size_t tiers;
    };
    const std::vector<Icons> weapons = {{0, "icon-puch", 5}, {1, "con-", 6},   {2, "kiem-", 6},  {3, "song-kiem-", 6},
                                        {4, "xoay-", 6},     {5, "dao-", 6},   {6, "SaS_", 6},   {7, "Bua", 6},
                                        {8, "Scythe-", 6},   {9, "Blade_", 6}, {10, "Whip_", 6}, {11, "Mace", 6}};
    const auto& names = GameManagerTables::nameSpriteWeapon;
    ASSERT_EQ(names.size(), weapons.size());
    for (const auto& w : weapons) {
        const auto& row = names[w.weapon];
        ASSERT_EQ(row.size(), w.tiers + 1) << "weapon " << w.weapon;
        for (size_t t = 0; t < w.tiers; ++t)
            EXPECT_EQ(row[t], w.prefix + std::to_string(t + 1));
        EXPECT_EQ(row.back(), row[row.size() - 2]) << "weapon " << w.weapon;
    }
    EXPECT_EQ(names[0][5], "icon-puch5");
}

TEST(nameSpriteWeapon, EveryTierTheShopsAndArenaAskForExists) {
    const auto& names = GameManagerTables::nameSpriteWeapon;
    for (int w = 0; w < 12; ++w) {
        // Weapon 0 ends at level 20, the others at 25.
        const int maxLevel = w == 0 ? 20 : 25;
        for (int level = 0; level <= maxLevel; ++level) {
            EXPECT_LT(static_cast<size_t>(level / 5), names[w].size()) << "weapon " << w << " level " << level;
            // The entry for the next level is asked for even at the top. For weapon 0 that is 21 /
            // 5 = 4, and for the others 26 / 5 = 5, both inside their rows.
            EXPECT_LT(static_cast<size_t>((level + 1) / 5), names[w].size()) << "weapon " << w << " next " << level;
        }
    }
    EXPECT_EQ(names[2][20 / 5], "kiem-5");
    // The icon changes on multiples of five: level 21 still divides to entry 4, while 25 below
    // reaches entry 5.
    EXPECT_EQ(names[2][(20 + 1) / 5], "kiem-5");
    EXPECT_EQ(names[2][(24 + 1) / 5], "kiem-6");
    // Swaps the final digit of the fifth name for a 6, so "con-5" has to be followed by "con-6".
    for (int w = 1; w <= 6; ++w)
        EXPECT_EQ(names[w][5], names[w][4].substr(0, names[w][4].size() - 1) + "6");
}

} // namespace
