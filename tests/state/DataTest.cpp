/*
 * Pins the stat tables of Data, at compile time for their cell types and at run time for their
 * shape and values. Weapon, gun and skin rows hold level 1 in column zero, while talent and
 * constellation rows hold level 0 there. Small templates reduce a table to its row lengths or its
 * first column, so that int and float tables can share one list of expectations. Spot checks cover
 * chosen levels, the shared-row test carries them over to the other items of a group, and the
 * order test covers the levels between.
 */
#include "state/Data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The outer value_type is a row and the inner one its cell, so this works for tables of nested
// containers. ColumnZero uses it for its return type.
template <class Tb> using Cell = typename Tb::value_type::value_type;

// A wrong cell type stops the build. It would matter at run time too: an int table would cut an
// attack speed of 0.8 to 0, and ExpectCells picks its overload by the row's type.
static_assert(std::is_same_v<Cell<decltype(Data::damageWp)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::damageWpArena)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::atkSpeedWp)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::atkSpeedWpShop)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::critchanceWp)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::EffChanceWp)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::damageGun)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::damageGunArena)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::atkSpeedGun)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::atkSpeedGunShop)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::critchanceGun)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::numberBulletGun)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::damageSkin)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::damageSkinArena)>, int>);
// The hp values checked below are whole numbers, but the cells are float, so expected lists must
// be float vectors or the comparison does not compile.
static_assert(std::is_same_v<Cell<decltype(Data::hpSkin)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::hpSkinArena)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::dodgeSkin)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::specialSkin)>, int>);
static_assert(std::is_same_v<Cell<decltype(Data::TalentWp)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::TalentGun)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::TalentDef)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::Constellation)>, float>);
static_assert(std::is_same_v<Cell<decltype(Data::Constellation2)>, float>);

// Takes only the sizes and reads no cell, so an empty row simply gives 0. The result has the same
// type for int and float tables, which lets one Shape list hold both.
template <class Tb> std::vector<size_t> Lengths(const Tb& table) {
    std::vector<size_t> lengths;
    for (const auto& row : table)
        lengths.push_back(row.size());
    return lengths;
}

TEST(Data, EveryTableHasItsRowsAndColumns) {
    struct Shape {
        const char* table;
        std::vector<size_t> lengths;
        size_t rows, columns;
        // Rows that differ from the usual column count, keyed by row index: {{0, 20}} gives row 0
        // of damageWp 20 columns where the other eleven have 25.
        std::map<size_t, size_t> otherLengths;
    };
    // Related tables do not always match in size, so an index valid in one may be outside another:
    // damageGun has 11 rows but damageGunArena 10, and damageWp rows reach 25 columns where
    // damageWpArena stops at 20.
    const std::vector<Shape> shapes = {
        {"damageWp", Lengths(Data::damageWp), 12, 25, {{0, 20}}},
        {"damageWpArena", Lengths(Data::damageWpArena), 12, 20, {}},
        {"atkSpeedWp", Lengths(Data::atkSpeedWp), 12, 25, {}},
        {"atkSpeedWpShop", Lengths(Data::atkSpeedWpShop), 12, 25, {}},
        {"critchanceWp", Lengths(Data::critchanceWp), 12, 25, {{8, 26}, {9, 26}, {10, 26}, {11, 26}}},
        {"EffChanceWp", Lengths(Data::EffChanceWp), 12, 25, {}},
        {"damageGun", Lengths(Data::damageGun), 11, 20, {}},
        {"damageGunArena", Lengths(Data::damageGunArena), 10, 20, {}},
        {"atkSpeedGun", Lengths(Data::atkSpeedGun), 11, 20, {}},
        {"atkSpeedGunShop", Lengths(Data::atkSpeedGunShop), 11, 20, {}},
        {"critchanceGun", Lengths(Data::critchanceGun), 11, 20, {}},
        {"numberBulletGun", Lengths(Data::numberBulletGun), 11, 20, {}},
        {"damageSkin", Lengths(Data::damageSkin), 15, 10, {}},
        {"damageSkinArena", Lengths(Data::damageSkinArena), 15, 10, {}},
        {"hpSkin", Lengths(Data::hpSkin), 15, 10, {}},
        {"hpSkinArena", Lengths(Data::hpSkinArena), 15, 10, {}},
        {"dodgeSkin", Lengths(Data::dodgeSkin), 15, 10, {}},
        {"specialSkin", Lengths(Data::specialSkin), 15, 10, {}},
        {"TalentWp", Lengths(Data::TalentWp), 8, 6, {}},
        {"TalentGun", Lengths(Data::TalentGun), 8, 6, {}},
        {"TalentDef", Lengths(Data::TalentDef), 11, 6, {}},
        {"Constellation", Lengths(Data::Constellation), 4, 11, {}},
        {"Constellation2", Lengths(Data::Constellation2), 4, 11, {}},
    };
    for (const auto& s : shapes) {
        // A wrong row count ends the test here, because the loop below indexes lengths up to rows.
        // A wrong column count only records a failure, so one run lists every bad row of a table.
        ASSERT_EQ(s.lengths.size(), s.rows) << s.table;
        for (size_t row = 0; row < s.rows; ++row) {
            // Row 8 of critchanceWp is found and expects 26 columns; row 7 is not found and
            // expects the usual 25.
            const auto odd = s.otherLengths.find(row);
            EXPECT_EQ(s.lengths[row], odd == s.otherLengths.end() ? s.columns : odd->second)
                << s.table << " row " << row;
        }
    }
}

// The row member refers to the row inside the table and copies nothing, so the table must outlive
// the list. The table member is just a label for failure messages.
struct IntCell {
    const char* table;
    const std::vector<int>& row;
    int column;
    int value;
};

// The row's type chooses between this overload and the float one, so a single list cannot mix int
// and float rows. ASSERT_LT leaves only this helper: the remaining cells of the list are skipped,
// but the calling test goes on.
void ExpectCells(const std::vector<IntCell>& cells) {
    for (const auto& c : cells) {
        // The cast also catches a negative column: -1 becomes the largest size_t and fails the
        // bound.
        ASSERT_LT(static_cast<size_t>(c.column), c.row.size()) << c.table;
        EXPECT_EQ(c.row[c.column], c.value) << c.table << " column " << c.column;
    }
}

struct FloatCell {
    const char* table;
    const std::vector<float>& row;
    int column;
    float value;
};

void ExpectCells(const std::vector<FloatCell>& cells) {
    for (const auto& c : cells) {
        ASSERT_LT(static_cast<size_t>(c.column), c.row.size()) << c.table;
        // The comparison is exact, with no tolerance. A stored 0.8f matches an expected 0.8f, but
        // a table value built up by adding 0.1f again and again could differ in its last bit and
        // fail.
        EXPECT_EQ(c.row[c.column], c.value) << c.table << " column " << c.column;
    }
}

// Column = level - 1: the step rule at the evolution jumps and around every hand-set level.
TEST(Data, WeaponDamageFollowsTheStepsAndKeepsItsHandSetLevels) {
    const auto& d = Data::damageWp;
    // Weapon 1 shows the rule with a step of 88. L4 to L5 takes two steps (584 + 176 = 760), then
    // the next three stretches of five levels take 8, 10 and 14 steps (+704, +880, +1232), because
    // each fifth level jumps further than a plain one. Weapon 2 fits no single step from L10 to
    // L15: it gains 306, 106, 206, 406 and 1036, so each of those levels is checked by itself. Row
    // 0 stops at L20, its last column.
    ExpectCells({
        {"damageWp 0 L1", d[0], 0, 55},          {"damageWp 0 L5", d[0], 4, 355},
        {"damageWp 0 L20", d[0], 19, 2275},      {"damageWp 1 L4", d[1], 3, 584},
        {"damageWp 1 L5", d[1], 4, 760},         {"damageWp 1 L10", d[1], 9, 1464},
        {"damageWp 1 L15", d[1], 14, 2344},      {"damageWp 1 L20", d[1], 19, 3576},
        {"damageWp 1 L21", d[1], 20, 3752},      {"damageWp 1 L25", d[1], 24, 7272},
        {"damageWp 2 L10", d[2], 9, 3518},       {"damageWp 2 L11", d[2], 10, 3824},
        {"damageWp 2 L12", d[2], 11, 3930},      {"damageWp 2 L13", d[2], 12, 4136},
        {"damageWp 2 L14", d[2], 13, 4542},      {"damageWp 2 L15", d[2], 14, 5578},
        {"damageWp 5 L6", d[5], 5, 18476},       {"damageWp 5 L7", d[5], 6, 20752},
        {"damageWp 5 L8", d[5], 7, 21828},       {"damageWp 6 L20", d[6], 19, 128534},
        {"damageWp 6 L21", d[6], 20, 134496},    {"damageWp 6 L22", d[6], 21, 146426},
        {"damageWp 9 L25", d[9], 24, 1084000},   {"damageWp 10 L25", d[10], 24, 1567500},
        {"damageWp 11 L1", d[11], 0, 195500},    {"damageWp 11 L4", d[11], 3, 310400},
        {"damageWp 11 L20", d[11], 19, 1311500}, {"damageWp 11 L25", d[11], 24, 2267500},
    });
}

TEST(Data, GunDamageFollowsTheStepsAndKeepsItsHandSetLevels) {
    const auto& d = Data::damageGun;
    // Gun 1 follows the same jumps with a step of 74: 37 steps from L1 to L20 add 2738 to 152,
    // which gives 2890. Gun 2 breaks the pace at L6, gaining 275 there and only 75 at L7, so both
    // neighbours are pinned as well.
    ExpectCells({
        {"damageGun 1 L1", d[1], 0, 152},
        {"damageGun 1 L20", d[1], 19, 2890},
        {"damageGun 2 L5", d[2], 4, 1475},
        {"damageGun 2 L6", d[2], 5, 1750},
        {"damageGun 2 L7", d[2], 6, 1825},
        {"damageGun 4 L18", d[4], 17, 19420},
        {"damageGun 4 L19", d[4], 18, 21040},
        {"damageGun 4 L20", d[4], 19, 28240},
        {"damageGun 5 L20", d[5], 19, 57431},
        {"damageGun 9 L3", d[9], 2, 104900},
        {"damageGun 9 L4", d[9], 3, 118200},
        {"damageGun 9 L5", d[9], 4, 144500},
        {"damageGun 10 L1", d[10], 0, 105000},
        {"damageGun 10 L11", d[10], 10, 538300},
        {"damageGun 10 L20", d[10], 19, 1656900},
    });
}

TEST(Data, PistolDamageRoundsHalvesUp) {
    // The step is 47.5, so odd multiples end in a half: L1 is 47.5 and becomes 48, L3 is 142.5 and
    // becomes 143. Cutting off would give 47, and rounding halves to even would give 142. Plain
    // levels add one step, while L5, L10, L15 and L20 add 2, 4, 6 and 10, as in 190 + 95 = 285 at
    // L5.
    EXPECT_EQ(Data::damageGun[0], (std::vector<int>{48,  95,  143, 190, 285,  333,  380,  428,  475,  665,
                                                    713, 760, 808, 855, 1140, 1188, 1235, 1283, 1330, 1805}));
}

// The step is L2 minus L1, and L10 must lie nine steps above L1: skin 3 gains 350 damage a level,
// and 250 + 9 * 350 = 3400. Levels 3 to 9 are not compared by value here; the order test only
// requires them to rise.
TEST(Data, SkinsGrowByOneStepPerLevel) {
    struct Skin {
        int skin;
        int damageL1, damageL2, damageL10;
        // Whole numbers of this size, up to 4700000, are exact in a float, so the equality check
        // below needs no tolerance.
        float hpL1, hpL2, hpL10;
    };
    const std::vector<Skin> skins = {
        {0, 50, 100, 500, 2600, 3200, 8000},
        {1, 100, 200, 1000, 6000, 7000, 15000},
        {2, 180, 360, 1800, 8800, 10600, 25000},
        {3, 250, 600, 3400, 13500, 17000, 45000},
        {4, 460, 1020, 5500, 20500, 26000, 70000},
        {5, 800, 1600, 8000, 30000, 40000, 120000},
        {6, 1800, 3100, 13500, 45000, 60000, 180000},
        {7, 4500, 6000, 18000, 80000, 100000, 260000},
        {8, 8800, 10600, 25000, 130000, 160000, 400000},
        {9, 13400, 15800, 35000, 295000, 340000, 700000},
        {10, 23500, 27000, 55000, 460000, 520000, 1000000},
        {11, 35000, 40000, 80000, 500000, 600000, 1400000},
        {12, 48000, 56000, 120000, 650000, 800000, 2000000},
        {13, 65000, 80000, 200000, 860000, 1120000, 3200000},
        {14, 100000, 125000, 325000, 1460000, 1820000, 4700000},
    };
    for (const auto& k : skins) {
        const auto& damage = Data::damageSkin[k.skin];
        const auto& hp = Data::hpSkin[k.skin];
        SCOPED_TRACE(k.skin);
        // Columns 0, 1 and 9 are levels 1, 2 and 10. Comparing them as one vector shows all three
        // values when one is off.
        EXPECT_EQ((std::vector<int>{damage[0], damage[1], damage[9]}),
                  (std::vector<int>{k.damageL1, k.damageL2, k.damageL10}));
        EXPECT_EQ((std::vector<float>{hp[0], hp[1], hp[9]}), (std::vector<float>{k.hpL1, k.hpL2, k.hpL10}));
    }
}

// row[0] is read without a bounds check, so every row passed in must have at least one cell. The
// result has one entry per row, which means that comparing it with a list checks the row count
// too.
template <class Tb> std::vector<Cell<Tb>> ColumnZero(const Tb& table) {
    std::vector<Cell<Tb>> column;
    for (const auto& row : table)
        column.push_back(row[0]);
    return column;
}

TEST(Data, ArenaTablesHoldTheArenaStatsInColumnZero) {
    // The lists run in item order and need not rise: weapon 3 has 175 but weapon 4 only 150.
    // Inserting an item in the middle would shift every later entry.
    EXPECT_EQ(ColumnZero(Data::damageWpArena),
              (std::vector<int>{75, 125, 155, 175, 150, 200, 250, 350, 500, 700, 900, 1100}));
    EXPECT_EQ(ColumnZero(Data::damageGunArena), (std::vector<int>{48, 95, 100, 350, 170, 210, 185, 285, 400, 550}));
    EXPECT_EQ(ColumnZero(Data::damageSkinArena),
              (std::vector<int>{25, 35, 45, 55, 65, 75, 85, 95, 100, 105, 115, 125, 140, 160, 200}));
    EXPECT_EQ(ColumnZero(Data::hpSkinArena), (std::vector<float>{500, 750, 1000, 1250, 1500, 1800, 2200, 2600, 3000,
                                                                 3500, 4000, 4500, 5000, 6000, 7000}));
}

// Equal rows let one spot check stand for a whole group: the 140 expected at L20 of atkSpeedWp row
// 2 then holds for rows 4 and 6 too. Changing one row of a group without the others fails here.
TEST(Data, ItemsThatShareARowHoldTheSameValues) {
    struct Group {
        const char* table;
        // std::function hides the table's type, so comparers over int and float tables fit in the
        // same vector.
        std::function<bool(size_t, size_t)> same;
        std::vector<size_t> items;
    };
    // The inner lambda keeps a reference to the table, so it may only be used with tables that
    // outlive the groups, as the static ones of Data do. It compares whole rows, length included.
    auto in = [](const auto& table) { return [&table](size_t a, size_t b) { return table[a] == table[b]; }; };
    // Similar rows can still belong to separate groups: critchanceWp rows 8 to 11 all have 26
    // columns, but 8 and 9 end at 30 while 10 and 11 end at 32.
    const std::vector<Group> groups = {
        {"atkSpeedWp", in(Data::atkSpeedWp), {0, 11}},
        {"atkSpeedWp", in(Data::atkSpeedWp), {1, 7, 9, 10}},
        {"atkSpeedWp", in(Data::atkSpeedWp), {2, 4, 6}},
        {"atkSpeedWp", in(Data::atkSpeedWp), {5, 8}},
        {"atkSpeedGun", in(Data::atkSpeedGun), {0, 3, 7, 8, 9, 10}},
        {"atkSpeedGun", in(Data::atkSpeedGun), {1, 5, 6}},
        {"atkSpeedGun", in(Data::atkSpeedGun), {2, 4}},
        {"atkSpeedWpShop", in(Data::atkSpeedWpShop), {1, 7, 11}},
        {"atkSpeedWpShop", in(Data::atkSpeedWpShop), {2, 6, 8}},
        {"atkSpeedWpShop", in(Data::atkSpeedWpShop), {3, 9}},
        {"atkSpeedWpShop", in(Data::atkSpeedWpShop), {4, 10}},
        {"atkSpeedGunShop", in(Data::atkSpeedGunShop), {0, 8, 9}},
        {"atkSpeedGunShop", in(Data::atkSpeedGunShop), {4, 7}},
        {"critchanceWp", in(Data::critchanceWp), {2, 5}},
        {"critchanceWp", in(Data::critchanceWp), {3, 4}},
        {"critchanceWp", in(Data::critchanceWp), {8, 9}},
        {"critchanceWp", in(Data::critchanceWp), {10, 11}},
        {"EffChanceWp", in(Data::EffChanceWp), {2, 5}},
        {"EffChanceWp", in(Data::EffChanceWp), {3, 7, 9}},
        {"critchanceGun", in(Data::critchanceGun), {0, 5}},
        {"critchanceGun", in(Data::critchanceGun), {1, 4}},
        {"critchanceGun", in(Data::critchanceGun), {3, 7}},
        {"numberBulletGun", in(Data::numberBulletGun), {1, 8}},
        {"dodgeSkin", in(Data::dodgeSkin), {9, 10}},
        {"dodgeSkin", in(Data::dodgeSkin), {11, 12}},
        {"dodgeSkin", in(Data::dodgeSkin), {13, 14}},
        {"specialSkin", in(Data::specialSkin), {0, 4}},
        {"specialSkin", in(Data::specialSkin), {2, 5}},
        {"specialSkin", in(Data::specialSkin), {3, 6}},
        {"specialSkin", in(Data::specialSkin), {7, 10}},
    };
    // Comparing each item with the first is enough, since rows equal to the same row are equal to
    // each other. The first is also compared with itself, which passes.
    for (const auto& g : groups)
        for (size_t item : g.items)
            EXPECT_TRUE(g.same(g.items[0], item)) << g.table << " rows " << g.items[0] << ", " << item;
}

// Columns at the ends of the runs and counted stretches of the level lists.
TEST(Data, ListedRowsTurnAtTheRightLevels) {
    // Many cells come in pairs on both sides of a turn, so a run that is one level too long or too
    // short fails. In atkSpeedWpShop row 0, L7 is still 0.8 and L8 is 0.9; in atkSpeedWp row 2,
    // L19 is 138 and L20 is 140, which then holds to L25.
    ExpectCells({
        {"atkSpeedWp 2", Data::atkSpeedWp[2], 0, 120.f},
        {"atkSpeedWp 2", Data::atkSpeedWp[2], 18, 138.f},
        {"atkSpeedWp 2", Data::atkSpeedWp[2], 19, 140.f},
        {"atkSpeedWp 2", Data::atkSpeedWp[2], 24, 140.f},
        {"atkSpeedWp 0", Data::atkSpeedWp[0], 19, 130.f},
        {"atkSpeedWp 5", Data::atkSpeedWp[5], 19, 150.f},
        {"atkSpeedWp 3", Data::atkSpeedWp[3], 24, 135.f},
        {"atkSpeedWp 1", Data::atkSpeedWp[1], 14, 137.f},
        {"atkSpeedGun 0", Data::atkSpeedGun[0], 18, 138.f},
        {"atkSpeedGun 0", Data::atkSpeedGun[0], 19, 140.f},
        {"atkSpeedGun 1", Data::atkSpeedGun[1], 19, 135.f},
        {"atkSpeedGun 2", Data::atkSpeedGun[2], 19, 130.f},
        {"atkSpeedWpShop 0", Data::atkSpeedWpShop[0], 6, 0.8f},
        {"atkSpeedWpShop 0", Data::atkSpeedWpShop[0], 7, 0.9f},
        {"atkSpeedWpShop 0", Data::atkSpeedWpShop[0], 14, 1.f},
        {"atkSpeedWpShop 0", Data::atkSpeedWpShop[0], 18, 1.f},
        {"atkSpeedWpShop 0", Data::atkSpeedWpShop[0], 19, 1.1f},
        {"atkSpeedWpShop 3", Data::atkSpeedWpShop[3], 5, 1.3f},
        {"atkSpeedWpShop 3", Data::atkSpeedWpShop[3], 6, 1.4f},
        {"atkSpeedWpShop 3", Data::atkSpeedWpShop[3], 24, 1.6f},
        {"atkSpeedWpShop 5", Data::atkSpeedWpShop[5], 14, 1.1f},
        {"atkSpeedWpShop 5", Data::atkSpeedWpShop[5], 15, 1.2f},
        {"atkSpeedWpShop 5", Data::atkSpeedWpShop[5], 19, 1.3f},
        {"atkSpeedWpShop 4", Data::atkSpeedWpShop[4], 24, 1.7f},
        {"atkSpeedGunShop 1", Data::atkSpeedGunShop[1], 14, 2.2f},
        {"atkSpeedGunShop 1", Data::atkSpeedGunShop[1], 15, 2.3f},
        {"atkSpeedGunShop 1", Data::atkSpeedGunShop[1], 19, 2.5f},
        {"atkSpeedGunShop 6", Data::atkSpeedGunShop[6], 4, 3.f},
        {"atkSpeedGunShop 6", Data::atkSpeedGunShop[6], 5, 3.1f},
        {"atkSpeedGunShop 6", Data::atkSpeedGunShop[6], 18, 3.4f},
        {"atkSpeedGunShop 6", Data::atkSpeedGunShop[6], 19, 3.5f},
        {"atkSpeedGunShop 3", Data::atkSpeedGunShop[3], 0, 0.4f},
        {"atkSpeedGunShop 3", Data::atkSpeedGunShop[3], 19, 0.8f},
        {"atkSpeedGunShop 10", Data::atkSpeedGunShop[10], 19, 3.f},
    });
    // These rows are int and need a call of their own. Equal neighbours are checked on purpose:
    // EffChanceWp row 8 stays at 20 from L20 to L21, while row 11 has already moved from 20 to 22.
    // Column 25 exists only in the critchanceWp rows with 26 cells.
    ExpectCells({
        {"critchanceWp 0", Data::critchanceWp[0], 24, 0},
        {"critchanceWp 2", Data::critchanceWp[2], 0, 1},
        {"critchanceWp 2", Data::critchanceWp[2], 24, 25},
        {"critchanceWp 6", Data::critchanceWp[6], 0, 6},
        {"critchanceWp 6", Data::critchanceWp[6], 24, 30},
        {"critchanceWp 7", Data::critchanceWp[7], 24, 22},
        {"critchanceWp 8", Data::critchanceWp[8], 19, 25},
        {"critchanceWp 8", Data::critchanceWp[8], 20, 25},
        {"critchanceWp 8", Data::critchanceWp[8], 25, 30},
        {"critchanceWp 10", Data::critchanceWp[10], 24, 30},
        {"critchanceWp 10", Data::critchanceWp[10], 25, 32},
        {"EffChanceWp 0", Data::EffChanceWp[0], 24, 0},
        {"EffChanceWp 1", Data::EffChanceWp[1], 24, 10},
        {"EffChanceWp 6", Data::EffChanceWp[6], 19, 14},
        {"EffChanceWp 8", Data::EffChanceWp[8], 19, 20},
        {"EffChanceWp 8", Data::EffChanceWp[8], 20, 20},
        {"EffChanceWp 8", Data::EffChanceWp[8], 24, 22},
        {"EffChanceWp 10", Data::EffChanceWp[10], 24, 25},
        {"EffChanceWp 11", Data::EffChanceWp[11], 19, 20},
        {"EffChanceWp 11", Data::EffChanceWp[11], 20, 22},
        {"EffChanceWp 11", Data::EffChanceWp[11], 24, 30},
        {"critchanceGun 9", Data::critchanceGun[9], 19, 20},
        {"critchanceGun 6", Data::critchanceGun[6], 19, 12},
        {"numberBulletGun 9", Data::numberBulletGun[9], 0, 10},
        {"numberBulletGun 9", Data::numberBulletGun[9], 1, 12},
        {"numberBulletGun 9", Data::numberBulletGun[9], 19, 30},
        {"numberBulletGun 7", Data::numberBulletGun[7], 19, 400},
        {"numberBulletGun 10", Data::numberBulletGun[10], 5, 285},
        {"dodgeSkin 13", Data::dodgeSkin[13], 9, 35},
        {"specialSkin 13", Data::specialSkin[13], 9, 60},
        {"specialSkin 1", Data::specialSkin[1], 9, 5},
        {"specialSkin 11", Data::specialSkin[11], 6, 33},
    });
}

// The column is the level itself here, not level minus one, so column zero stands for a talent or
// sign not yet learned. A value other than 0 there would give a bonus to players who have none.
TEST(Data, UnlearnedTalentsAndSignsAddNothing) {
    struct Rows {
        const char* table;
        std::vector<float> columnZero;
    };
    // Naming Rows in each entry is what lets the loop deduce a list type; bare braces would not
    // compile. Each entry holds its own copy of the column, so tables with different row counts
    // fit together.
    for (const auto& t :
         {Rows{"TalentWp", ColumnZero(Data::TalentWp)}, Rows{"TalentGun", ColumnZero(Data::TalentGun)},
          Rows{"TalentDef", ColumnZero(Data::TalentDef)}, Rows{"Constellation", ColumnZero(Data::Constellation)},
          Rows{"Constellation2", ColumnZero(Data::Constellation2)}})
        for (size_t row = 0; row < t.columnZero.size(); ++row)
            EXPECT_EQ(t.columnZero[row], 0.f) << t.table << " row " << row;
}

TEST(Data, TalentAndSignValuesAtTheirLevels) {
    // With level as the column, 6 columns hold levels 0 to 5 and 11 columns hold levels 0 to 10.
    // Gains need not be even: Shiver goes 150, 170, 200. Fractions such as 0.1 are stored as they
    // stand and not as whole percentages.
    ExpectCells({
        {"Shiver L1", Data::TalentWp[4], 1, 150.f},
        {"Shiver L2", Data::TalentWp[4], 2, 170.f},
        {"Shiver L3", Data::TalentWp[4], 3, 200.f},
        {"Fury L5", Data::TalentWp[0], 5, 10.f},
        {"Assasin L1", Data::TalentWp[7], 1, 10.f},
        {"Headshot L3", Data::TalentGun[3], 3, 8.f},
        {"Feast L1", Data::TalentGun[5], 1, 0.1f},
        {"Feast L5", Data::TalentGun[5], 5, 0.5f},
        {"Bounty Hunter L4", Data::TalentGun[6], 4, 15.f},
        {"Recovery L3", Data::TalentDef[1], 3, 0.3f},
        {"Energize L5", Data::TalentDef[7], 5, 25.f},
        {"Bandit L5", Data::TalentDef[8], 5, 20.f},
        {"Lion L10", Data::Constellation[0], 10, 40.f},
        {"Power L10", Data::Constellation[3], 10, 50.f},
        {"Lion time L9", Data::Constellation2[0], 9, 10.f},
        {"Assassin pet L9", Data::Constellation2[2], 9, 100.f},
        {"Shield time L7", Data::Constellation2[1], 7, 12.f},
    });
}

// Comparing each cell with the one before it is enough to order the whole row. The loop starts at
// column 1, so rows with no cell or one cell pass without a check; the shape test is what catches
// those.
template <class Tb> void ExpectRowsNeverFall(const char* name, const Tb& table, bool strictly) {
    for (size_t item = 0; item < table.size(); ++item) {
        const auto& row = table[item];
        for (size_t i = 1; i < row.size(); ++i) {
            // Strict rows must gain at every level, so a repeated value fails as well as a drop.
            // Otherwise a plateau is allowed.
            if (strictly) {
                EXPECT_LT(row[i - 1], row[i]) << name << " row " << item << " column " << i;
            } else {
                EXPECT_LE(row[i - 1], row[i]) << name << " row " << item << " column " << i;
            }
        }
    }
}

TEST(Data, StatsNeverFallAsLevelsRise) {
    // Damage and hp must rise with each level, so that no upgrade leaves them unchanged.
    ExpectRowsNeverFall("damageWp", Data::damageWp, true);
    ExpectRowsNeverFall("damageGun", Data::damageGun, true);
    ExpectRowsNeverFall("damageSkin", Data::damageSkin, true);
    ExpectRowsNeverFall("hpSkin", Data::hpSkin, true);
    // From here on repeats are allowed, and a strict check would fail: atkSpeedWp row 2 has 140 at
    // both L20 and L25.
    ExpectRowsNeverFall("atkSpeedWp", Data::atkSpeedWp, false);
    ExpectRowsNeverFall("atkSpeedWpShop", Data::atkSpeedWpShop, false);
    ExpectRowsNeverFall("critchanceWp", Data::critchanceWp, false);
    ExpectRowsNeverFall("EffChanceWp", Data::EffChanceWp, false);
    ExpectRowsNeverFall("atkSpeedGun", Data::atkSpeedGun, false);
    ExpectRowsNeverFall("atkSpeedGunShop", Data::atkSpeedGunShop, false);
    ExpectRowsNeverFall("critchanceGun", Data::critchanceGun, false);
    ExpectRowsNeverFall("numberBulletGun", Data::numberBulletGun, false);
    ExpectRowsNeverFall("dodgeSkin", Data::dodgeSkin, false);
    ExpectRowsNeverFall("specialSkin", Data::specialSkin, false);
    // These rows start at 0, as the test for unlearned talents and signs requires, so never
    // falling also means that no level holds a negative value.
    ExpectRowsNeverFall("TalentWp", Data::TalentWp, false);
    ExpectRowsNeverFall("TalentGun", Data::TalentGun, false);
    ExpectRowsNeverFall("TalentDef", Data::TalentDef, false);
    ExpectRowsNeverFall("Constellation", Data::Constellation, false);
    ExpectRowsNeverFall("Constellation2", Data::Constellation2, false);
}

} // namespace
