// The towers' numbers by level on the real "GameDefense" scene: damage, the price on the label, the price the
// button charges and what else grows with the level; bought through the towers' keys.
#include "support/DefenseFixture.h"

#include "defense/BuffaloDoor.h"
#include "defense/CannonGun.h"
#include "defense/IceGun.h"
#include "defense/LazeGun.h"
#include "defense/LightingGun.h"
#include "defense/NormalGun.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/TextMesh.h"

#include <gtest/gtest.h>

namespace {

using defense_testing::DefenseFixture;
using G = GameManager;

// A tower's figures at a level: damage (-1 none), label, charge.
struct Row {
    int slot;
    int level;
    int damage;
    int label;
    int charge;
};

// The damage is read through each tower's own class. Slot 1, the frost, falls to the default and
// gives -1, which is what its rows hold.
int DamageOf(DefenseFixture& s, int slot) {
    switch (slot) {
    case 0:
        return s.tower<NormalGun>(0).damage;
    case 2:
        return s.tower<LazeGun>(2).damage;
    case 3:
        return s.tower<LightingGun>(3).damage;
    case 4:
        return s.tower<BuffaloDoor>(4).damage;
    case 5:
        return s.tower<CannonGun>(5).damage;
    default:
        return -1;
    }
}

TEST(TowerLevels, DamageAndPricesFollowTheLevel) {
    // The prices fit a factor per kind times the level, cut to a whole number. For slot 0 at level
    // 99, 1.2 * 99 = 118.8 gives the label 118 and 1.1 * 99 = 108.9 the charge 108. Slot 0's
    // damage grows by 25000 a level up to 2500000 at level 99, then by 50000 to level 100.
    const Row rows[] = {
        // Level 1 of each, in slot order.
        {0, 1, 50000, 1, 1},
        {1, 1, -1, 2, 1},
        {2, 1, 64000, 2, 2},
        {3, 1, 200000, 3, 3},
        {4, 1, 140000, 3, 3},
        {5, 1, 150000, 1, 1},
        // Label and charge part for some kinds.
        {0, 5, 150000, 6, 5},
        {0, 10, 275000, 12, 11},
        {1, 5, -1, 10, 9},
        {1, 10, -1, 20, 18},
        {2, 10, 100000, 22, 20},
        {5, 2, 225000, 3, 2},
        {5, 3, 300000, 4, 4},
        {5, 4, 375000, 6, 5},
        {5, 5, 450000, 7, 7},
        {5, 45, 3450000, 67, 63},
        // The jump at level 100.
        {0, 99, 2500000, 118, 108},
        {0, 100, 2550000, 120, 110},
        {2, 99, 456000, 217, 198},
        {2, 100, 520000, 220, 200},
        {5, 100, 7650000, 150, 140},
    };
    DefenseFixture stage;
    stage.CastleTo(30);
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "slot " << r.slot << " level " << r.level);
        auto* tower =
            stage.castle().systemGun[static_cast<std::size_t>(r.slot)]->GetComponentInChildren<DefenseTower>(true);
        // The level is written directly, without a purchase, so the rows do not depend on their
        // order; Refresh then brings damage, price and labels in line with it.
        tower->level = r.level;
        tower->Refresh();
        EXPECT_EQ(DamageOf(stage, r.slot), r.damage);
        EXPECT_EQ(tower->price, r.label);
        EXPECT_EQ(tower->textMeshprice->text(), std::to_string(r.label));
        EXPECT_EQ(tower->textMeshLevel->text(), "Lv " + std::to_string(r.level));
        EXPECT_EQ(tower->ChargedPrice(), r.charge);
    }
}

TEST(TowerLevels, FrostReachAndBeamWidthGrowToTheirCaps) {
    DefenseFixture stage;
    stage.CastleTo(30);
    IceGun& ice = stage.tower<IceGun>(1);
    LazeGun& laze = stage.tower<LazeGun>(2);
    struct Case {
        int level;
        float reach;
        float spray;
        float width;
    };
    // The reach fits 3 + 0.09 * level: 5.97 at level 33, while 6.06 at level 34 is held at 6. The
    // spray fits 3 + 0.27 * level with a cap of 12, and the width 0.2 + 0.05 * level, which gets
    // to its cap of 1 at level 16.
    for (const Case& c : {Case{1, 3.09f, 3.27f, 0.25f}, Case{16, 4.44f, 7.32f, 1.f}, Case{33, 5.97f, 11.91f, 1.f},
                          Case{34, 6.f, 12.f, 1.f}, Case{80, 6.f, 12.f, 1.f}}) {
        SCOPED_TRACE(c.level);
        ice.level = laze.level = c.level;
        ice.Refresh();
        laze.Refresh();
        EXPECT_NEAR(ice.distance, c.reach, 1e-4f);
        EXPECT_NEAR(ice._par->speed, c.spray, 1e-4f);
        EXPECT_NEAR(laze.line->startWidth, c.width, 1e-5f);
        EXPECT_NEAR(laze.line->endWidth, c.width, 1e-5f);
        EXPECT_NEAR(laze._hat->size, c.width, 1e-5f);
    }
}

TEST(TowerLevels, EachTowersKeyBuysALevelAtItsChargeOrNothing) {
    DefenseFixture stage;
    stage.CastleTo(30);
    // The keys stand in slot order, since the loop uses the slot number as index.
    const engine::KeyCode keys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2, engine::KeyCode::Alpha3,
                                    engine::KeyCode::Alpha4, engine::KeyCode::Alpha5, engine::KeyCode::Alpha6};
    for (int slot = 0; slot < 6; ++slot) {
        SCOPED_TRACE(slot);
        auto* tower =
            stage.castle().systemGun[static_cast<std::size_t>(slot)]->GetComponentInChildren<DefenseTower>(true);
        const int cost = tower->ChargedPrice();
        // One diamond short: neither the level nor the diamonds may change.
        G::totalDiamond = cost - 1;
        stage.Tap(keys[slot]);
        EXPECT_EQ(tower->level, 1);
        EXPECT_EQ(G::totalDiamond, cost - 1);
        // The four spare diamonds show which price was taken. Slot 1 charges 1 but its label says
        // 2, so charging the label would leave 3 instead of 4.
        G::totalDiamond = cost + 4;
        stage.Tap(keys[slot]);
        EXPECT_EQ(tower->level, 2);
        EXPECT_EQ(G::totalDiamond, 4);
    }
}

} // namespace
