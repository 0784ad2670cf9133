/*
 * Builds the balance tables for weapons, guns, skins, talents and constellations while static
 * objects are set up, and gives each to a static member of Data. A row belongs to one item and its
 * entries run along the levels. Rows that follow a rule come from small builder functions, and the
 * others are written out by hand. The finished cells are private to this source, and the
 * definitions at the end pair them with their names. Objects in one source are initialised from
 * top to bottom, so cells must stay above the table that takes them.
 */
#include "state/Data.h"

#include <initializer_list>
#include <utility>

namespace {

using IntRow = std::vector<int>;
template <class T, std::size_t N> using Cells = typename Data::Table<T, N>::Cells;

// Damage steps reached at level L (entry L - 1): one per level, and bigger jumps into each
// evolution (2 into level 5, 4 into 10, 6 into 15, 10 into 20, then 2, 4, 6, 10 and 20).
constexpr std::array<int, 25> kSteps = {0,  1,  2,  3,  5,  6,  7,  8,  9,  13, 14, 15, 16,
                                        17, 23, 24, 25, 26, 27, 37, 39, 43, 49, 59, 79};

// base + step × steps(L) for levels 1 to `levels`; the designers' hand-set levels override it.
IntRow Stepped(int base, int step, int levels, std::initializer_list<std::pair<int, int>> handSet = {}) {
    // Levels count from 1 and entries from 0. Stepped(55, 60, 20) gives 55 at level 1, 55 + 60 × 5
    // = 355 at level 5 and 55 + 60 × 37 = 2275 at level 20. The level count must not exceed 25,
    // the length of kSteps.
    IntRow row;
    for (int level = 1; level <= levels; ++level)
        row.push_back(base + step * kSteps[level - 1]);
    // Runs after the loop because it writes into entries that must already exist; a hand-set level
    // therefore has to lie between 1 and the level count. In Stepped(840, 206, 25, ...) the
    // formula gives 840 + 206 × 14 = 3724 at level 11, and the override makes it 3824.
    for (const auto& [level, value] : handSet)
        row[level - 1] = value;
    return row;
}

// base + step × (L - 1) for levels 1 to 10.
template <class T> std::vector<T> Linear(T base, T step) {
    // Linear(250, 350) runs 250, 600, 950 and so on up to 250 + 350 × 9 = 3400 at level 10.
    std::vector<T> row;
    for (int i = 0; i < 10; ++i)
        row.push_back(base + step * static_cast<T>(i));
    return row;
}

// first, first + 1, ... (`count` values).
template <class T> std::vector<T> Climb(T first, int count) {
    // The second argument is a count, not the last value: Climb(120.f, 19) ends at 138.
    std::vector<T> row;
    for (int i = 0; i < count; ++i)
        row.push_back(first + static_cast<T>(i));
    return row;
}

// Each value held for the given number of consecutive levels.
template <class T> std::vector<T> Runs(std::initializer_list<std::pair<T, int>> runs) {
    // The row is as long as the sum of the counts, so they have to add up to the number of levels
    // wanted. The runs {0.8, 7}, {0.9, 7}, {1.0, 5}, {1.1, 6} cover levels 1 to 7, 8 to 14, 15 to
    // 19 and 20 to 25.
    std::vector<T> row;
    for (const auto& [value, levels] : runs)
        row.insert(row.end(), levels, value);
    return row;
}

// The first row is taken by value, so it can be extended in place and the caller's own row stays
// as it was.
template <class T> std::vector<T> Join(std::vector<T> row, const std::vector<T>& more) {
    row.insert(row.end(), more.begin(), more.end());
    return row;
}

// Several items share one row of values.
template <class T> struct Shared {
    // Item numbers are row indices of the table and start at 0.
    std::vector<std::size_t> items;
    std::vector<T> values;
};

template <class T, std::size_t N> Cells<T, N> ByRows(std::initializer_list<Shared<T>> groups) {
    // The groups may come in any order, since each names its rows. An item named twice would keep
    // the values of the later group, and an item named in no group would get no values here. N
    // appears only in the result, so callers have to spell out the template arguments.
    Cells<T, N> table;
    for (const auto& group : groups)
        for (auto item : group.items)
            table[item] = group.values;
    return table;
}

// Arena stats do not grow with level: the arena value stands in every column.
template <class T, std::size_t N> Cells<T, N> Flat(const std::array<T, N>& values, int columns) {
    // Repeating the value lets a caller index an arena table by level in the same way as one that
    // grows.
    Cells<T, N> table;
    for (std::size_t i = 0; i < N; ++i)
        table[i].assign(columns, values[i]);
    return table;
}

// The cells of each table, named below.
const Cells<int, 12> damageWpCells = {
    Stepped(55, 60, 20),
    Stepped(320, 88, 25),
    Stepped(840, 206, 25, {{11, 3824}, {14, 4542}}),
    Stepped(1980, 384, 25),
    Stepped(3960, 796, 25),
    Stepped(8420, 1676, 25, {{7, 20752}}),
    Stepped(18200, 2982, 25, {{21, 134496}}),
    Stepped(39800, 5150, 25),
    Stepped(69600, 8350, 25),
    Stepped(96500, 12500, 25),
    Stepped(145500, 18000, 25),
    {195500, 233500, 285500, 310400,  365500,  423500,  478600,  549500,  607500,  669500,  707500,  762200, 813500,
     861500, 919500, 978600, 1065500, 1132500, 1205600, 1311500, 1470500, 1589500, 1727500, 1987500, 2267500},
};

// These rows stop at level 20, while the damageWp rows after the first go on to level 25.
const Cells<int, 12> damageWpArenaCells =
    Flat<int, 12>({75, 125, 155, 175, 150, 200, 250, 350, 500, 700, 900, 1100}, 20);

// All five curves reach their top at level 20 and hold it to level 25. For items 2, 4 and 6, Climb
// gives 120 to 138 for levels 1 to 19 and Runs adds 140 six times, which makes 25 entries.
const Cells<float, 12> atkSpeedWpCells = ByRows<float, 12>({
    {{0, 11}, {120, 120, 121, 121, 122, 122, 123, 123, 124, 124, 125, 125, 126,
               126, 127, 127, 128, 128, 129, 130, 130, 130, 130, 130, 130}},
    {{1, 7, 9, 10}, {120, 121, 122, 123, 124, 125, 126, 127, 128, 130, 131, 132, 133,
                     134, 137, 138, 139, 140, 141, 145, 145, 145, 145, 145, 145}},
    {{2, 4, 6}, Join(Climb(120.f, 19), Runs<float>({{140.f, 6}}))},
    {{3}, {120, 120, 121, 122, 123, 123, 124, 125, 126, 127, 127, 128, 129,
           130, 131, 131, 132, 133, 134, 135, 135, 135, 135, 135, 135}},
    {{5, 8}, {120, 121, 122, 123, 124, 125, 126, 127, 128, 130, 131, 132, 133,
              134, 137, 138, 139, 141, 143, 150, 150, 150, 150, 150, 150}},
});

// A different scale from atkSpeedWp: these values lie between 0.8 and 1.7 and move in steps of
// 0.1. When a run is lengthened, another in the same row must shrink so that the counts still add
// up to 25.
const Cells<float, 12> atkSpeedWpShopCells = ByRows<float, 12>({
    {{0}, Runs<float>({{0.8f, 7}, {0.9f, 7}, {1.f, 5}, {1.1f, 6}})},
    {{1, 7, 11}, Runs<float>({{1.1f, 4}, {1.2f, 5}, {1.3f, 5}, {1.4f, 5}, {1.5f, 6}})},
    {{2, 6, 8}, Runs<float>({{1.f, 4}, {1.1f, 5}, {1.2f, 5}, {1.3f, 5}, {1.4f, 6}})},
    {{3, 9}, Runs<float>({{1.3f, 6}, {1.4f, 7}, {1.5f, 6}, {1.6f, 6}})},
    {{4, 10}, Runs<float>({{1.3f, 4}, {1.4f, 5}, {1.5f, 5}, {1.6f, 5}, {1.7f, 6}})},
    {{5}, Runs<float>({{0.8f, 4}, {0.9f, 4}, {1.f, 4}, {1.1f, 3}, {1.2f, 4}, {1.3f, 6}})},
});

// IntRow(25, 0) needs its round brackets: they make 25 zeros, whereas braces would make a row of
// just the two values 25 and 0. Item 0 thus has a real zero for every level instead of an empty
// row.
const Cells<int, 12> critchanceWpCells = ByRows<int, 12>({
    {{0}, IntRow(25, 0)},
    {{1}, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 11, 12, 13, 14, 15}},
    {{2, 5}, Climb(1, 25)},
    {{3, 4}, {0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    {{6}, Climb(6, 25)},
    {{7}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 13, 14, 15, 16, 17, 17, 18, 19, 20, 20, 21, 22}},
    {{8, 9}, Join(Climb(6, 20), {25, 26, 27, 28, 29, 30})},
    {{10, 11}, Join(Climb(6, 25), {32})},
});

// Items 8, 10 and 11 climb by one up to 20 at level 20 and part after that: at level 25 item 8 has
// 22, item 10 has 25 and item 11 has 30.
const Cells<int, 12> EffChanceWpCells = ByRows<int, 12>({
    {{0}, IntRow(25, 0)},
    {{1}, {1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 9, 10}},
    {{2, 5}, {1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12}},
    {{3, 7, 9}, {1, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11, 12, 13, 14, 15, 15, 16, 17, 18, 18}},
    {{4}, {1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10}},
    {{6}, {1, 1, 2, 2, 3, 3, 4, 4, 5, 6, 6, 7, 7, 8, 9, 9, 10, 12, 12, 14, 15, 15, 16, 16, 16}},
    {{8}, Join(Climb(1, 20), {20, 21, 21, 22, 22})},
    {{10}, Climb(1, 25)},
    {{11}, Join(Climb(1, 20), {22, 24, 26, 28, 30})},
});

namespace {

// The starter pistol: 47.5 × (steps + 1), rounded half up (in halves: (95 × n + 1) / 2).
IntRow PistolDamage() {
    // Stepped takes whole numbers and cannot hold a step of 47.5, so this row has its own loop.
    // Adding 1 before the integer division rounds an odd count of halves up and leaves an even one
    // unchanged: level 1 gives (95 + 1) / 2 = 48, level 2 gives (190 + 1) / 2 = 95, and level 20
    // gives (95 × 38 + 1) / 2 = 1805.
    IntRow row;
    for (int level = 1; level <= 20; ++level)
        row.push_back((95 * (kSteps[level - 1] + 1) + 1) / 2);
    return row;
}

} // namespace

// The last gun is written out because its gains do not follow kSteps: it gains 12000 into level 2
// but 25000 into level 3, where Stepped would add the same amount twice.
const Cells<int, 11> damageGunCells = {
    PistolDamage(),
    Stepped(152, 74, 20),
    Stepped(600, 175, 20, {{6, 1750}}),
    Stepped(1560, 335, 20),
    Stepped(3300, 620, 20, {{19, 21040}, {20, 28240}}),
    Stepped(7000, 1363, 20),
    Stepped(15500, 2450, 20),
    Stepped(28800, 4600, 20),
    Stepped(45500, 7500, 20),
    Stepped(78500, 13200, 20, {{4, 118200}}),
    {105000, 117000, 142000, 172500, 204400, 245300,  300900,  354100,  407300,  460100,
     538300, 616500, 697000, 802500, 922400, 1095300, 1208500, 1321700, 1484900, 1656900},
};

// Ten rows, where the other gun tables have eleven, so gun index 10 has no arena value and must
// not be looked up here.
const Cells<int, 10> damageGunArenaCells = Flat<int, 10>({48, 95, 100, 350, 170, 210, 185, 285, 400, 550}, 20);

// Gun rows have 20 entries. The first group climbs from 120 to 138 and then jumps to 140 at level
// 20, skipping 139.
const Cells<float, 11> atkSpeedGunCells = ByRows<float, 11>({
    {{0, 3, 7, 8, 9, 10}, Join(Climb(120.f, 19), {140.f})},
    {{1, 5, 6}, {120, 120, 121, 122, 123, 123, 124, 125, 126, 127, 127, 128, 129, 130, 131, 131, 132, 133, 134, 135}},
    {{2, 4}, {120, 120, 121, 121, 122, 122, 123, 123, 124, 124, 125, 125, 126, 126, 127, 127, 128, 128, 129, 130}},
});

// Each row ends in a run of one, which sets level 20 apart from the levels before it. Item 6 holds
// 3.0 for levels 1 to 5, 3.1 to level 9, 3.2 to level 14 and 3.3 to level 18, then has 3.4 at
// level 19 and 3.5 at level 20.
const Cells<float, 11> atkSpeedGunShopCells = ByRows<float, 11>({
    {{0, 8, 9}, Runs<float>({{1.2f, 4}, {1.3f, 5}, {1.4f, 5}, {1.5f, 5}, {1.6f, 1}})},
    {{1}, Runs<float>({{2.f, 4}, {2.1f, 5}, {2.2f, 6}, {2.3f, 4}, {2.5f, 1}})},
    {{2}, Runs<float>({{0.8f, 7}, {0.9f, 7}, {1.f, 5}, {1.1f, 1}})},
    {{3}, Runs<float>({{0.4f, 4}, {0.5f, 5}, {0.6f, 5}, {0.7f, 5}, {0.8f, 1}})},
    {{4, 7}, Runs<float>({{3.5f, 4}, {3.6f, 5}, {3.7f, 5}, {3.8f, 5}, {4.f, 1}})},
    {{5}, Runs<float>({{1.5f, 4}, {1.6f, 5}, {1.7f, 5}, {1.8f, 5}, {2.f, 1}})},
    {{6}, Runs<float>({{3.f, 5}, {3.1f, 4}, {3.2f, 5}, {3.3f, 4}, {3.4f, 1}, {3.5f, 1}})},
    {{10}, Runs<float>({{2.5f, 4}, {2.6f, 5}, {2.7f, 6}, {2.8f, 4}, {3.f, 1}})},
});

// Each row starts at 0 and never falls from one level to the next.
const Cells<int, 11> critchanceGunCells = ByRows<int, 11>({
    {{0, 5}, {0, 0, 0, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8}},
    {{1, 4}, {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 5}},
    {{2}, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 10}},
    {{3, 7}, {0, 0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 11, 12, 13, 14, 15}},
    {{6}, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 8, 9, 9, 10, 12}},
    {{8}, {0, 0, 1, 2, 3, 3, 4, 5, 6, 7, 7, 8, 9, 10, 11, 12, 14, 15, 16, 18}},
    {{9}, {0, 0, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20}},
    {{10}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 20}},
});

// For item 9, IntRow{10} needs its braces: they make a row with the single value 10, whereas round
// brackets would make ten zeros. Climb then adds 12 to 30, which brings the row to 20 entries with
// 11 left out.
const Cells<int, 11> numberBulletGunCells = ByRows<int, 11>({
    {{0}, {30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50}},
    {{1, 8}, {60, 63, 66, 69, 72, 75, 78, 81, 84, 88, 91, 94, 97, 100, 104, 107, 110, 113, 116, 120}},
    {{2}, {10, 10, 11, 11, 12, 12, 13, 13, 14, 15, 15, 16, 16, 17, 19, 19, 20, 20, 21, 24}},
    {{3}, {6, 6, 7, 7, 8, 8, 8, 9, 9, 10, 10, 11, 11, 12, 13, 13, 14, 14, 14, 16}},
    {{4}, {20, 22, 24, 26, 29, 31, 33, 35, 37, 41, 43, 45, 47, 49, 55, 57, 59, 61, 63, 70}},
    {{5}, {60, 62, 64, 66, 70, 72, 74, 76, 78, 82, 84, 86, 88, 90, 96, 98, 100, 102, 104, 110}},
    {{6}, {30, 33, 36, 40, 43, 46, 50, 53, 56, 60, 63, 66, 70, 73, 76, 80, 83, 85, 88, 90}},
    {{7}, {100, 115, 130, 145, 160, 185, 200, 215, 230, 245, 260, 275, 290, 305, 320, 335, 350, 365, 380, 400}},
    {{9}, Join(IntRow{10}, Climb(12, 19))},
    {{10}, {200, 215, 230, 245, 260, 285, 300, 315, 330, 345, 360, 375, 390, 405, 420, 435, 450, 465, 480, 500}},
});

// Skins have ten levels, the fixed length of a Linear row. The second number is the gain per level
// and not the top value: the last skin goes from 100000 to 100000 + 25000 × 9 = 325000.
const Cells<int, 15> damageSkinCells = {
    Linear(50, 50),      Linear(100, 100),    Linear(180, 180),    Linear(250, 350),     Linear(460, 560),
    Linear(800, 800),    Linear(1800, 1300),  Linear(4500, 1500),  Linear(8800, 1800),   Linear(13400, 2400),
    Linear(23500, 3500), Linear(35000, 5000), Linear(48000, 8000), Linear(65000, 15000), Linear(100000, 25000),
};

// Fifteen rows of ten entries, the same shape as damageSkin, so one pair of indices fits both
// tables.
const Cells<int, 15> damageSkinArenaCells =
    Flat<int, 15>({25, 35, 45, 55, 65, 75, 85, 95, 100, 105, 115, 125, 140, 160, 200}, 10);

// Both arguments need the float suffix: Linear takes its type from them, so mixing an int with a
// float does not compile, and two ints would build an int row that does not fit a float table.
const Cells<float, 15> hpSkinCells = {
    Linear(2600.f, 600.f),      Linear(6000.f, 1000.f),     Linear(8800.f, 1800.f),      Linear(13500.f, 3500.f),
    Linear(20500.f, 5500.f),    Linear(30000.f, 10000.f),   Linear(45000.f, 15000.f),    Linear(80000.f, 20000.f),
    Linear(130000.f, 30000.f),  Linear(295000.f, 45000.f),  Linear(460000.f, 60000.f),   Linear(500000.f, 100000.f),
    Linear(650000.f, 150000.f), Linear(860000.f, 260000.f), Linear(1460000.f, 360000.f),
};

const Cells<float, 15> hpSkinArenaCells =
    Flat<float, 15>({500, 750, 1000, 1250, 1500, 1800, 2200, 2600, 3000, 3500, 4000, 4500, 5000, 6000, 7000}, 10);

// Each row starts at 0, and the level 10 value never drops from one item to the next: it runs from
// 6 for item 0 to 35 for items 13 and 14.
const Cells<int, 15> dodgeSkinCells = ByRows<int, 15>({
    {{0}, {0, 0, 1, 2, 2, 3, 4, 4, 5, 6}},
    {{1}, {0, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
    {{2}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
    {{3}, {0, 1, 2, 4, 5, 6, 8, 9, 10, 12}},
    {{4}, {0, 1, 3, 4, 6, 7, 9, 10, 12, 14}},
    {{5}, {0, 1, 3, 5, 7, 8, 10, 12, 14, 16}},
    {{6}, {0, 2, 4, 6, 8, 10, 12, 14, 16, 18}},
    {{7}, {0, 2, 4, 6, 8, 11, 13, 15, 17, 20}},
    {{8}, {0, 2, 4, 6, 9, 12, 15, 18, 21, 24}},
    {{9, 10}, {0, 2, 5, 8, 12, 15, 18, 21, 25, 30}},
    {{11, 12}, {0, 3, 6, 9, 12, 16, 20, 23, 27, 32}},
    {{13, 14}, {0, 4, 8, 12, 16, 20, 23, 27, 31, 35}},
});

// A higher item number does not mean higher values here: item 3 ends at 25 and item 4 at 10. Items
// that share a row need not be neighbours, so a change to one shared row alters both of its items.
const Cells<int, 15> specialSkinCells = ByRows<int, 15>({
    {{0, 4}, {1, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
    {{1}, {1, 1, 1, 2, 2, 3, 3, 4, 4, 5}},
    {{2, 5}, {2, 2, 4, 6, 8, 11, 13, 15, 17, 20}},
    {{3, 6}, {2, 4, 7, 10, 12, 15, 17, 20, 22, 25}},
    {{7, 10}, {3, 7, 11, 14, 17, 21, 24, 28, 31, 35}},
    {{8}, {3, 6, 9, 12, 15, 18, 21, 24, 27, 30}},
    {{9}, {8, 12, 16, 20, 24, 28, 32, 36, 40, 45}},
    {{11}, {8, 13, 17, 21, 25, 28, 33, 38, 44, 50}},
    {{12}, {4, 8, 12, 16, 20, 24, 28, 32, 36, 40}},
    {{13}, {15, 20, 25, 30, 35, 40, 45, 50, 55, 60}},
    {{14}, {5, 10, 14, 18, 22, 26, 30, 35, 40, 45}},
});

// Each row starts with a 0 entry, followed by five steps. A talent that tops out early repeats its
// last value, as in 0, 1, 3, 5, 5, 5, so that all rows keep six entries.
const Cells<float, 8> TalentWpCells = {{
    {0, 1, 3, 5, 7, 10},
    {0, 1, 3, 5, 5, 5},
    {0, 1, 2, 3, 3, 3},
    {0, 3, 9, 15, 15, 15},
    {0, 150, 170, 200, 200, 200},
    {0, 50, 70, 100, 100, 100},
    {0, 8, 12, 16, 20, 20},
    {0, 10, 20, 30, 30, 30},
}};

// The row order is not that of TalentWp: 0, 3, 9, 15 stands at index 2 here and at index 3 there,
// so a row index must not be carried from one table to the other.
const Cells<float, 8> TalentGunCells = {{
    {0, 1, 3, 5, 7, 10},
    {0, 1, 3, 5, 5, 5},
    {0, 3, 9, 15, 15, 15},
    {0, 1, 4, 8, 8, 8},
    {0, 5, 8, 10, 12, 15},
    {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
    {0, 8, 10, 12, 15, 15},
    {0, 5, 8, 12, 12, 12},
}};

// Rows 4 and 5 reach their top at entry 3 and repeat it; the other rows keep rising up to entry 5.
const Cells<float, 11> TalentDefCells = {{
    {0, 1, 2, 3, 4, 5},
    {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f},
    {0, 2, 3, 4, 5, 6},
    {0, 2, 4, 6, 8, 10},
    {0, 10, 20, 30, 30, 30},
    {0, 4, 6, 10, 10, 10},
    {0, 1, 2, 3, 4, 5},
    {0, 5, 10, 15, 20, 25},
    {0, 5, 8, 10, 15, 20},
    {0, 1, 2, 3, 4, 5},
    {0, 1, 2, 3, 4, 5},
}};

// A 0 entry and ten steps. After entry 1 the values rise only at even entries: the first row has
// 10 at entry 1, 15 at entries 2 and 3, 20 at entries 4 and 5, and 40 at entry 10.
const Cells<float, 4> ConstellationCells = {{
    {0, 10, 15, 15, 20, 20, 25, 25, 30, 30, 40},
    {0, 10, 12, 12, 15, 15, 20, 20, 25, 25, 30},
    {0, 10, 12, 12, 14, 14, 16, 16, 18, 18, 20},
    {0, 20, 25, 25, 30, 30, 35, 35, 40, 40, 50},
}};

// Here the values rise at odd entries instead: the first row has 5 at entries 1 and 2 and 6 at
// entries 3 and 4. From entry 2 on, each step therefore raises either this table or
// ConstellationCells, never both.
const Cells<float, 4> Constellation2Cells = {{
    {0, 5, 5, 6, 6, 7, 7, 8, 8, 10, 10},
    {0, 8, 8, 9, 9, 10, 10, 12, 12, 15, 15},
    {0, 50, 50, 60, 60, 75, 75, 80, 80, 100, 100},
    {0, 4, 4, 5, 5, 6, 6, 8, 8, 10, 10},
}};

} // namespace

// The element type and row count must match those of the cells, or the definition does not
// compile. The tables are filled at program start, so a static initialiser in another source must
// not read them: the order between sources is not fixed.
const Data::Table<int, 12> Data::damageWp{"damageWp", damageWpCells};
const Data::Table<int, 12> Data::damageWpArena{"damageWpArena", damageWpArenaCells};
const Data::Table<float, 12> Data::atkSpeedWp{"atkSpeedWp", atkSpeedWpCells};
const Data::Table<float, 12> Data::atkSpeedWpShop{"atkSpeedWpShop", atkSpeedWpShopCells};
const Data::Table<int, 12> Data::critchanceWp{"critchanceWp", critchanceWpCells};
const Data::Table<int, 12> Data::EffChanceWp{"EffChanceWp", EffChanceWpCells};
const Data::Table<int, 11> Data::damageGun{"damageGun", damageGunCells};
const Data::Table<int, 10> Data::damageGunArena{"damageGunArena", damageGunArenaCells};
const Data::Table<float, 11> Data::atkSpeedGun{"atkSpeedGun", atkSpeedGunCells};
const Data::Table<float, 11> Data::atkSpeedGunShop{"atkSpeedGunShop", atkSpeedGunShopCells};
const Data::Table<int, 11> Data::critchanceGun{"critchanceGun", critchanceGunCells};
const Data::Table<int, 11> Data::numberBulletGun{"numberBulletGun", numberBulletGunCells};
const Data::Table<int, 15> Data::damageSkin{"damageSkin", damageSkinCells};
const Data::Table<int, 15> Data::damageSkinArena{"damageSkinArena", damageSkinArenaCells};
const Data::Table<float, 15> Data::hpSkin{"hpSkin", hpSkinCells};
const Data::Table<float, 15> Data::hpSkinArena{"hpSkinArena", hpSkinArenaCells};
const Data::Table<int, 15> Data::dodgeSkin{"dodgeSkin", dodgeSkinCells};
const Data::Table<int, 15> Data::specialSkin{"specialSkin", specialSkinCells};
const Data::Table<float, 8> Data::TalentWp{"TalentWp", TalentWpCells};
const Data::Table<float, 8> Data::TalentGun{"TalentGun", TalentGunCells};
const Data::Table<float, 11> Data::TalentDef{"TalentDef", TalentDefCells};
const Data::Table<float, 4> Data::Constellation{"Constellation", ConstellationCells};
const Data::Table<float, 4> Data::Constellation2{"Constellation2", Constellation2Cells};
