// The shop's lists on the real menu: the row of an item by its level, what a tap on a row views and equips, the
// skin tab of a new game, the highlight after an upgrade of another item, and the keys of the tabs.
#include "support/ShopFixture.h"

#include "menus/PlayerShopController.h"
#include "menus/ShopGunController.h"
#include "menus/ShopSkinController.h"
#include "menus/ShopWeaponController.h"
#include "platform/input/Input.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "state/Data.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using menus_test::ShopFixture;
using G = GameManager;

// The row that weapon 4 must show at one level. The nine cases fit barH = (level % 5) / 4 - 1 and
// markerX = -0.46 + 0.88 * (barH + 1): level 1 gives -0.75 and -0.24, level 4 gives 0 and 0.42,
// and level 10 starts over at -1 and -0.46.
struct RowCase {
    int level;
    const char* label;
    const char* sprite;
    float barH;
    float markerX;
    const char* frame;
};

// The pairs 9 and 10, 19 and 20, 24 and 25 are neighbours, so a boundary that moves by one level
// fails a case. EVOLVE stands on the last level before a multiple of five.
TEST(ShopLists, AWeaponRowReadsItsLevel) {
    const RowCase cases[] = {
        {0, "UNLOCK", "lock button", -1.f, -0.46f, "khung-1"},
        {1, "UPGRADE", "upgrade tab", -0.75f, -0.24f, "khung-1"},
        {4, "EVOLVE", "upgrade tab", 0.f, 0.42f, "khung-1"},
        {9, "EVOLVE", "upgrade tab", 0.f, 0.42f, "khung-2"},
        {10, "UPGRADE", "upgrade tab", -1.f, -0.46f, "khung-3"},
        {19, "EVOLVE", "upgrade tab", 0.f, 0.42f, "khung-4"},
        {20, "UPGRADE", "upgrade tab", -1.f, -0.46f, "khung-5"},
        {24, "EVOLVE", "upgrade tab", 0.f, 0.42f, "khung-5"},
        {25, "MAX", "upgrade tab", -1.f, -0.46f, "khung-5"},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.level);
        // The level goes in through the setup callback, so it is in the state before the shop
        // opens. A new fixture per case keeps one case's list out of the next.
        ShopFixture shop([&c] { G::levelWeapon[4] = c.level; });
        ASSERT_TRUE(shop.Open());
        auto* list = ShopFixture::ListOf<ShopWeaponController>(0);
        ASSERT_TRUE(list);
        // Called directly in place of a tap. It views the row at level 0 too, but G::idWp becomes
        // 4 only once the weapon is owned.
        list->SetEquipWeapon(4);
        EXPECT_EQ(ShopFixture::Text(list->textMeshUpgrade[4]), c.label);
        EXPECT_EQ(list->btnUpgrade[4]->GetComponent<engine::Sprite>()->spriteName(), c.sprite);
        EXPECT_FLOAT_EQ(list->clipUpgrade[4]->clipRect().x, c.barH);
        // The list has a single scrollClip, hung under the viewed row's upgrade button, so the
        // local x checked next is measured from that button.
        EXPECT_EQ(list->scrollClip->transform().parent(), &list->btnUpgrade[4]->transform());
        EXPECT_NEAR(list->scrollClip->transform().localPosition().x, c.markerX, 1e-6);
        EXPECT_EQ(ShopFixture::SpriteOf(list->spriteFrame[4]), c.frame);
        // At level 0 the button stays on because it unlocks the weapon; at 25 there is no further
        // level and its hit box goes off.
        EXPECT_EQ(list->btnUpgrade[4]->GetComponent<engine::UiHitBox>()->enabled(), c.level < 25);
        EXPECT_EQ(ShopFixture::Text(list->TextMeshName[4]), "SHURIKEN  LV " + std::to_string(std::max(c.level, 1)));
        EXPECT_EQ(G::idWp == 4, c.level > 0) << "a tap equips an owned weapon only";
    }
}

TEST(ShopLists, EachStatColumnIsLabelledOverItsFirstRow) {
    ShopFixture shop;
    ASSERT_TRUE(shop.Open());
    const struct {
        int tab;
        std::vector<std::string> labels;
    } cases[] = {{0, {"DMG", "CRIT", "SPEED", "EFFECT"}},
                 {1, {"DMG", "CRIT", "SPEED", "AMMO"}},
                 {2, {"DMG", "HP", "DODGE", "SPECIAL"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(shop.Tab(c.tab));
        // The base type is enough here: the three tabs share the rows, the stat texts and the
        // names of the labels.
        ShopListController* list = ShopFixture::ListOf<ShopListController>(c.tab);
        ASSERT_NE(list, nullptr);
        for (std::size_t k = 0; k < 4; ++k) {
            engine::Transform* label = list->transform()->Find("StatLabel0_" + std::to_string(k));
            ASSERT_NE(label, nullptr) << k;
            EXPECT_EQ(label->gameObject().GetComponent<engine::TextMesh>()->text(), c.labels[k]);
            // World positions are compared, so it does not matter which parents the label and the
            // stat text hang under.
            const engine::Vector2 at = label->position();
            // Row 1: the viewed row 0 stands out a little larger.
            const engine::Vector2 stat = list->textMeshInfo[k][1]->transform()->position();
            // textMeshInfo is indexed by column first, then by row.
            EXPECT_NEAR(at.x, stat.x, 1.f) << "over its column";
            EXPECT_GT(at.y, list->btnWeapon[0]->transform().position().y) << "above the first row";
        }
    }
}

TEST(ShopLists, ALockedRowIsViewedAndHighlightedButNotEquipped) {
    ShopFixture shop;
    ASSERT_TRUE(shop.Open());
    auto* list = ShopFixture::ListOf<ShopWeaponController>(0);
    // Damage and marker are read before the tap, so the later checks compare against the loadout
    // with weapon 0 and need no fixed figures.
    const std::string damage = ShopFixture::Text(ShopFixture::Shop()->textMeshInfo[0]);
    const engine::Transform* marker = list->Equiped->transform().parent();
    ASSERT_TRUE(shop.menu.Press("Item6"));
    EXPECT_TRUE(list->playerWp[6]->activeSelf()) << "its posed hero shows";
    EXPECT_FALSE(list->playerWp[0]->activeSelf());
    // Selected goes to the tapped row, while Equiped stays with the weapon in G::idWp.
    EXPECT_EQ(list->Selected->transform().parent(), &list->btnWeapon[6]->transform());
    EXPECT_FLOAT_EQ(list->btnWeapon[6]->transform().localScale().x, 1.02f);
    EXPECT_EQ(ShopFixture::Text(list->textMeshUpgrade[6]), "UNLOCK");
    EXPECT_EQ(G::idWp, 0);
    EXPECT_EQ(list->Equiped->transform().parent(), marker);
    EXPECT_EQ(ShopFixture::Text(ShopFixture::Shop()->textMeshInfo[0]), damage);
    // Other rows: owned ones dimmed, locked ones on the lock sprite.
    const auto* owned = list->btnWeapon[0]->GetComponent<engine::Sprite>();
    EXPECT_EQ(owned->spriteName(), "equip");
    // Row 0 holds the equipped weapon, which does not spare it the dimming while row 6 is viewed.
    EXPECT_FLOAT_EQ(owned->color().a, 0.55f);
    EXPECT_EQ(list->btnWeapon[3]->GetComponent<engine::Sprite>()->spriteName(), "lock tab");
}

TEST(ShopLists, ANewGameOpensTheSkinsWithSkinZeroTriedOnAndNoMarker) {
    ShopFixture shop;
    ASSERT_TRUE(shop.Open());
    ASSERT_TRUE(shop.Tab(2));
    auto* skins = ShopFixture::ListOf<ShopSkinController>(2);
    ASSERT_TRUE(skins->PlayerShop);
    EXPECT_EQ(skins->PlayerShop.get(), skins->playerWp[0].get()) << "the weapon hero after the weapon tab";
    // Trying on is not equipping: the figure wears skin 0 while G::idSkin stays -1, so no row can
    // carry the Equiped marker.
    EXPECT_EQ(skins->PlayerShop->GetComponent<PlayerShopController>()->wornSkin, 0);
    EXPECT_FALSE(skins->Equiped->activeSelf());
    EXPECT_EQ(G::idSkin, -1);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(ShopFixture::Text(skins->textMeshUpgrade[static_cast<std::size_t>(i)]), "UNLOCK") << i;
    EXPECT_EQ(ShopFixture::Text(skins->TextMeshName[0]), "IRON  LV 1");
    EXPECT_EQ(ShopFixture::Text(skins->textMeshInfo[3][0]), "0.1") << "skin 0's bonus without %";
    // After the gun tab the skins dress the gun hero.
    ASSERT_TRUE(shop.Tab(1));
    ASSERT_TRUE(shop.Tab(2));
    EXPECT_EQ(skins->PlayerShop.get(), skins->playerGun[0].get());
}

TEST(ShopLists, UpgradingOneItemWhileViewingAnotherHighlightsTheUpgradedOne) {
    // Weapon 3 is owned at level 2 and has ample coins, so the price cannot stop the upgrade.
    // Weapon 5 gets no level here, so tapping it views it and leaves weapon 0 equipped.
    ShopFixture shop([] {
        G::levelWeapon[3] = 2;
        G::totalCoin = 1000000;
    });
    ASSERT_TRUE(shop.Open());
    auto* list = ShopFixture::ListOf<ShopWeaponController>(0);
    ASSERT_TRUE(shop.menu.Press("Item5"));
    ASSERT_TRUE(shop.OpenDialog(0, 3));
    ASSERT_TRUE(shop.menu.Press("btnUpgrade"));
    EXPECT_EQ(G::levelWeapon[3], 3);
    // After an upgrade Selected no longer tells which item is viewed: it sits on row 3 while
    // idWpNow and the posed hero stay at 5. Code that needs the viewed weapon must read idWpNow.
    EXPECT_EQ(list->Selected->transform().parent(), &list->btnWeapon[3]->transform());
    EXPECT_TRUE(list->playerWp[5]->activeSelf()) << "the viewed weapon's hero stays";
    EXPECT_EQ(list->idWpNow, 5);
    EXPECT_EQ(G::idWp, 0) << "an upgrade keeps the equipped weapon";
}

TEST(ShopLists, AnEquippedGunSavedAtLevelZeroReadsAsLevelOne) {
    ShopFixture shop([] {
        G::idGun = 3;
        G::levelGun[3] = 0;
    });
    ASSERT_TRUE(shop.Open());
    ASSERT_TRUE(shop.Tab(1));
    auto* guns = ShopFixture::ListOf<ShopGunController>(1);
    EXPECT_EQ(G::levelGun[3], 0) << "the state is not written";
    EXPECT_EQ(ShopFixture::Text(guns->TextMeshName[3]), "SNIPER RIFLE  LV 1");
    // The damage table's second index is the level minus one, so level 1 reads entry 0.
    EXPECT_EQ(ShopFixture::Text(guns->textMeshInfo[0][3]), std::to_string(Data::damageGun[3][0]));
    // Level 1, no skin, the starter pet's 20 % damage.
    const int damage = 100 + Data::damageGun[3][0];
    // The bonus is whole-number arithmetic and its fraction is dropped: a damage of 148 would give
    // 148 + 29 = 177, not 177.6.
    EXPECT_EQ(ShopFixture::Text(ShopFixture::Shop()->textMeshInfo[0]), std::to_string(damage + damage * 20 / 100));
    EXPECT_EQ(ShopFixture::Text(ShopFixture::Shop()->textMeshInfo[5]), std::to_string(Data::numberBulletGun[3][0]));
}

TEST(ShopLists, TheNumberKeysChooseTheTabsAndBackspaceClosesTheDialogThenTheShop) {
    ShopFixture shop;
    ASSERT_TRUE(shop.Open());
    // The release and the second step end the key press before the next one, so the two Backspace
    // presses below count as separate ones.
    const auto key = [&shop](engine::KeyCode k) {
        engine::Input::PressKey(k);
        shop.menu.world.Step();
        engine::Input::ReleaseKey(k);
        shop.menu.world.Step();
    };
    // Starting from tab 0, each key asks for a tab other than the current one, so a key that does
    // nothing is noticed.
    for (const int tab : {1, 3, 2, 0}) {
        // Key 1 stands for tab 0, so tab 3 is '1' + 3 = '4'. The cast relies on the digit key
        // codes matching the characters.
        key(static_cast<engine::KeyCode>('1' + tab));
        EXPECT_EQ(ShopFixture::Shop()->tab(), tab);
    }
    ASSERT_TRUE(shop.OpenDialog(0, 0));
    key(engine::KeyCode::Backspace);
    // The dialog needs time to close before it is gone; the second Backspace waits for that, so it
    // reaches the shop itself.
    shop.menu.world.StepSeconds(0.7f);
    EXPECT_FALSE(ShopFixture::Dialog());
    EXPECT_TRUE(ShopFixture::Shop()->isOpen());
    key(engine::KeyCode::Backspace);
    shop.menu.world.StepSeconds(1.f);
    EXPECT_FALSE(ShopFixture::Shop()->isOpen());
}

} // namespace
