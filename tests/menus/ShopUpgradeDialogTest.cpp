// The buy, upgrade and evolve dialog on the real menu: the price, currency and label of each step, a refused
// payment one short of the price, the payment at exactly the price, the effect, a buy that equips, the dialog that
// goes at the item's highest level, one step per tap, and the tutorial's lent weapon.
#include "support/ShopFixture.h"

#include "hero/EquipmentClothes.h"
#include "menus/PlayerShopController.h"
#include "menus/ShopSkinController.h"
#include "menus/UpgradePrices.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Button.h"
#include "state/SaveGameController.h"

#include <gtest/gtest.h>

namespace {

using menus_test::ShopFixture;
using G = GameManager;

// The currency of one step. It picks the balance that is charged, the icon the dialog shows and
// the counter that may flash.
enum class Pay { Coin, Gem, Medal };

// One row of the price table test: the item and its level before the payment, what the dialog must
// show at that level, and whether the payment brings the item to its highest level and so takes
// the dialog away.
struct Step {
    int tab, id, level;
    Pay currency;
    int price;
    const char* label;
    bool closes;
};

// Returns a reference, so the same helper sets a balance up, changes it between two presses and
// reads it back.
int& Balance(Pay p) { return p == Pay::Coin ? G::totalCoin : p == Pay::Gem ? G::totalGem : G::totalMedal; }
const char* Icon(Pay p) { return p == Pay::Coin ? "coin copy" : p == Pay::Gem ? "gem" : "medal"; }
// Tab 0 holds the weapons, tab 1 the guns, and any other tab number gives the skins. The result is
// the live game list, so writing to it changes the level the dialog reads.
std::vector<int>& Levels(int tab) { return tab == 0 ? G::levelWeapon : tab == 1 ? G::levelGun : G::levelSkin; }

// A missing counter gives a default-made colour, so the colour test does not go through a null
// text.
engine::Color CounterColor(const SelectMapController::Text& text) { return text ? text->color() : engine::Color{}; }

// Each row runs in a shop of its own and pays twice through the same dialog: first one short of
// the price, then at exactly the price. The pair pins the comparison down, because a dialog that
// asked for more than the price would fail the second press and one that asked for less would fail
// the first.
TEST(UpgradeDialog, EachStepAsksItsPriceRefusesOneShortAndPaysAtExactlyThePrice) {
    // The rows sit at the borders where the price rule changes. Weapon 0 and gun 0 end with the
    // step from 19 to 20, while weapon 3 goes on from 20 in medals and ends with the step from 24.
    // Skin 7 ends with the step from 9 to 10, and at level 4 it still asks for coins under the
    // label "Upgrade", where a weapon or a gun asks for gems to evolve.
    const Step steps[] = {
        {0, 0, 1, Pay::Coin, 1200, "Upgrade", false},  {0, 0, 4, Pay::Gem, 25, "Evolve", false},
        {0, 0, 19, Pay::Gem, 75, "Evolve", true},      {0, 3, 19, Pay::Gem, 365, "Evolve", false},
        {0, 3, 20, Pay::Medal, 4, "Upgrade", false},   {0, 3, 24, Pay::Medal, 24, "Evolve", true},
        {0, 5, 0, Pay::Gem, 1650, "Buy", false},       {0, 5, 1, Pay::Coin, 12400, "Upgrade", false},
        {1, 0, 4, Pay::Gem, 20, "Evolve", false},      {1, 0, 19, Pay::Gem, 70, "Evolve", true},
        {1, 1, 0, Pay::Gem, 100, "Buy", false},        {2, 7, 0, Pay::Gem, 2000, "Buy", false},
        {2, 7, 4, Pay::Coin, 80900, "Upgrade", false}, {2, 7, 9, Pay::Coin, 320000, "Upgrade", true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("tab " + std::to_string(s.tab) + " item " + std::to_string(s.id) + " level " +
                     std::to_string(s.level));
        ShopFixture shop([&s] {
            // All three balances are zeroed before the tested one is set; the other order would
            // wipe it. With the other two at 0, a payment taken from the wrong currency cannot
            // succeed.
            G::totalCoin = G::totalGem = G::totalMedal = 0;
            Balance(s.currency) = s.price - 1;
            Levels(s.tab)[static_cast<std::size_t>(s.id)] = s.level;
        });
        ASSERT_TRUE(shop.Open());
        DialogUpgradeController* dialog = shop.OpenDialog(s.tab, s.id);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(ShopFixture::Text(dialog->textMeshPrice), std::to_string(s.price));
        EXPECT_EQ(ShopFixture::Text(dialog->textMeshUpgrade), s.label);
        EXPECT_EQ(ShopFixture::SpriteOf(dialog->spriteCoinAndGem), Icon(s.currency));
        // Level 0 means the item is not owned, so the button is the green one of a buy; from level
        // 1 on it is blue.
        EXPECT_EQ(ShopFixture::SpriteOf(dialog->btnUpgrade), s.level == 0 ? "Btn_green" : "Btn_blue");
        // The Next part is hidden for an item that is not owned yet and shown from level 1 on.
        EXPECT_EQ(dialog->Next->activeSelf(), s.level > 0);

        // One short: the error, the counter of that currency flashes (medals: the sound only), nothing changes.
        const int missions = G::progressMission[9];
        // The equipped items are remembered before the first press: neither a refusal nor an
        // upgrade may change them, only a buy.
        const int idWp = G::idWp, idGun = G::idGun, idSkin = G::idSkin;
        // Cleared right before the press, so the count below holds the sounds of this press alone.
        ShopFixture::ClearSounds();
        ASSERT_TRUE(shop.menu.Press("btnUpgrade"));
        EXPECT_EQ(ShopFixture::Played("Error"), 1);
        SelectMapController* root = shop.menu.Root();
        // Both counters are tested in every row, so a flash of the wrong one fails as well. For a
        // medal row both must stay as they are.
        const bool coinRed = CounterColor(root->textMeshCoin) == engine::Color::red();
        const bool gemRed = CounterColor(root->textmeshGem) == engine::Color::red();
        EXPECT_EQ(coinRed, s.currency == Pay::Coin);
        EXPECT_EQ(gemRed, s.currency == Pay::Gem);
        EXPECT_EQ(Balance(s.currency), s.price - 1);
        EXPECT_EQ(Levels(s.tab)[static_cast<std::size_t>(s.id)], s.level);
        EXPECT_EQ(G::progressMission[9], missions);
        // Tying the three ids compares them in one go, so a change of any one of them fails.
        EXPECT_EQ(std::tie(G::idWp, G::idGun, G::idSkin), std::tie(idWp, idGun, idSkin));
        // The refused dialog has to stay open, because the second press goes to the same button.
        ASSERT_TRUE(ShopFixture::Dialog());

        // Exactly the price: balance 0, one step, one mission step, the effect unless it was a buy.
        shop.menu.world.StepSeconds(0.3f);
        // Adds the one unit that was missing. Weapon 0 at level 1 goes from 1199 to 1200 coins,
        // and the press must bring that to 0.
        Balance(s.currency) = s.price;
        ShopFixture::ClearSounds();
        ASSERT_TRUE(shop.menu.Press("btnUpgrade"));
        EXPECT_EQ(ShopFixture::Played("Error"), 0);
        EXPECT_EQ(Balance(s.currency), 0);
        EXPECT_EQ(Levels(s.tab)[static_cast<std::size_t>(s.id)], s.level + 1);
        // The mission counter goes up by one per paid step, whatever the price, and the refused
        // press before it added nothing.
        EXPECT_EQ(G::progressMission[9], missions + 1);
        // The effect appears only for an upgrade whose dialog stays. Weapon 0 shows it at level 4,
        // but not at level 19, where the dialog goes.
        EXPECT_EQ(engine::GameObject::Find("EffBtn") != nullptr, s.level >= 1 && !s.closes);
        EXPECT_EQ(ShopFixture::Dialog() == nullptr, s.closes) << "the dialog goes at the highest level only";
        if (s.level > 0) {
            EXPECT_EQ(std::tie(G::idWp, G::idGun, G::idSkin), std::tie(idWp, idGun, idSkin)) << "a step";
        }
        if (s.level == 0) {
            // The tab decides which of the three equipped ids must now name the bought item.
            EXPECT_EQ(s.tab == 0 ? G::idWp : s.tab == 1 ? G::idGun : G::idSkin, s.id) << "a buy equips";
            // A bought skin is also put on the hero that stands in the shop, so the test looks at
            // the figure itself and not just at the id.
            if (s.tab == 2) {
                auto* skins = ShopFixture::ListOf<ShopSkinController>(2);
                ASSERT_TRUE(skins && skins->PlayerShop);
                EXPECT_EQ(skins->PlayerShop->GetComponent<PlayerShopController>()->wornSkin, s.id) << "and wears";
                // The worn skin is proved by the picture in the skeleton's head slot, which must
                // be the first sprite name in the row of this skin.
                const auto* head =
                    skins->PlayerShop->GetComponent<engine::SkeletonAnimation>()->skeleton.FindSlot("wear_head");
                ASSERT_TRUE(head && head->attachment());
                EXPECT_EQ(head->attachment()->name, EquipmentClothes::namesprite[static_cast<std::size_t>(s.id)][0]);
            }
        }
    }
}

// The first half walks the price rule of weapon 0 without a menu. The second half buys weapon 5
// and checks that the open dialog then asks for the following step.
TEST(UpgradeDialog, TheNextStepIsAskedAfterAPaymentAndWeaponZeroNeverCostsMedals) {
    // The range runs past the end of weapon 0 on purpose: levels 0 to 19 have a price, and 20 to
    // 24 must give none, although other weapons pay medals there.
    for (int level = 0; level < 25; ++level) {
        SCOPED_TRACE(level);
        const auto zero = UpgradePrices::Of(ShopKind::Weapon, 0, level);
        if (level < 20) {
            ASSERT_TRUE(zero);
            EXPECT_NE(zero->currency, Currency::Medal);
        } else {
            EXPECT_FALSE(zero) << "weapon 0 ends at 20";
        }
    }
    EXPECT_TRUE(UpgradePrices::CheckLengths());
    ShopFixture shop([] {
        // Exactly the price of the buy in gems and of the first upgrade in coins, the same numbers
        // as in the rows for weapon 5 above.
        G::totalGem = 1650;
        G::totalCoin = 12400;
    });
    ASSERT_TRUE(shop.Open());
    DialogUpgradeController* dialog = shop.OpenDialog(0, 5);
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(shop.menu.Press("btnUpgrade"));
    EXPECT_EQ(G::levelWeapon[5], 1);
    EXPECT_EQ(engine::GameObject::Find("EffBtn"), nullptr) << "a buy shows no effect";
    // The dialog pointer from before the payment is still good, since a buy below the highest
    // level keeps the dialog and refreshes its texts in place.
    EXPECT_EQ(ShopFixture::Text(dialog->textMeshPrice), "12400");
    EXPECT_EQ(ShopFixture::SpriteOf(dialog->spriteCoinAndGem), "coin copy");
    EXPECT_EQ(ShopFixture::Text(dialog->textMeshLevelNow), "Lv.1");
    EXPECT_EQ(ShopFixture::Text(dialog->textMeshLevelAfter), "Lv.2");
}

// Several taps can arrive before a frame has run, so each tap must see the level and balance left
// by the one before it.
TEST(UpgradeDialog, TapsInOneFrameMakeOneStepEachAndNoneOnceTheDialogWentAtTheTop) {
    ShopFixture shop([] {
        G::totalCoin = 10000000;
        G::totalGem = 100000;
        G::levelWeapon[0] = 1;
        G::levelGun[0] = 17;
    });
    ASSERT_TRUE(shop.Open());
    ASSERT_TRUE(shop.OpenDialog(0, 0));
    // The taps go straight to the button with no world step between them, which puts them all in
    // one frame.
    auto* pay = engine::GameObject::Find("btnUpgrade")->GetComponent<engine::Button>();
    for (int i = 0; i < 3; ++i)
        pay->Click();
    // Three taps from level 1 give level 4, one step each.
    EXPECT_EQ(G::levelWeapon[0], 4);
    EXPECT_EQ(G::progressMission[9], 3);
    ASSERT_TRUE(shop.menu.Press("btnClose"));
    // The closing dialog needs time to go, and the next one can be told apart only once it is
    // gone.
    shop.menu.world.StepSeconds(0.7f);
    ASSERT_FALSE(ShopFixture::Dialog());

    // Gun 0 at 17: three steps reach 20 and the dialog goes; the fourth tap of that frame pays nothing.
    ASSERT_TRUE(shop.OpenDialog(1, 0));
    // Read after the weapon steps, so the differences below belong to the gun alone.
    const int coins = G::totalCoin, gems = G::totalGem;
    // The button is looked up again, because the former one belonged to the dialog that was
    // closed.
    pay = engine::GameObject::Find("btnUpgrade")->GetComponent<engine::Button>();
    for (int i = 0; i < 4; ++i)
        pay->Click();
    EXPECT_EQ(G::levelGun[0], 20);
    // Three weapon steps and three gun steps make six. A fourth tap that still counted would make
    // seven.
    EXPECT_EQ(G::progressMission[9], 6);
    // The steps from 17 and 18 cost coins and the step from 19 costs 70 gems, the same price as in
    // the table row for gun 0 at 19.
    EXPECT_EQ(coins - G::totalCoin, 33900 + 41900);
    EXPECT_EQ(gems - G::totalGem, 70);
    // The dialog is looked for only after a frame has run.
    shop.menu.world.Step();
    EXPECT_FALSE(ShopFixture::Dialog());
}

// Both taps are made before a frame runs, for two different items. The first one wins, so the
// single dialog must be that of item 0.
TEST(UpgradeDialog, ASecondTapOnAnUpgradeButtonOpensNoSecondDialog) {
    ShopFixture shop;
    ASSERT_TRUE(shop.Open());
    auto* list = ShopFixture::ListOf<ShopListController>(0);
    ASSERT_TRUE(list);
    list->checkDialog(0);
    list->checkDialog(1);
    shop.menu.world.Step();
    EXPECT_EQ(engine::FindObjectsOfType<DialogUpgradeController>().size(), 1u);
    EXPECT_EQ(ShopFixture::Dialog()->idWp, 0);
}

// Stages 0 and 1 of the tutorial are both tried. The step is refused as an unpaid one is, with the
// error sound, although the money is there.
TEST(UpgradeDialog, WhileTheLoanStandsTheLentWeaponTakesNoStep) {
    for (const int tutorial : {0, 1}) {
        SCOPED_TRACE(tutorial);
        ShopFixture shop([tutorial] {
            G::Tutorial = tutorial;
            // A million of each currency rules out the price as the reason for the refusal.
            G::totalGem = G::totalMedal = G::totalCoin = 1000000;
        });
        // The hand covers the shop button at stage 1: the menu opens the shop as the hand's tap would.
        shop.menu.Root()->OnclickShop();
        shop.menu.world.StepSeconds(0.6f);
        auto* list = ShopFixture::ListOf<ShopListController>(0);
        list->checkDialog(2);
        shop.menu.world.StepSeconds(0.6f);
        ASSERT_TRUE(ShopFixture::Dialog());
        // Read with the dialog open, so the test holds whatever level the weapon stands at during
        // the loan.
        const int level = G::levelWeapon[2];
        ShopFixture::ClearSounds();
        ShopFixture::Dialog()->OnclickUpgrade();
        EXPECT_EQ(G::levelWeapon[2], level);
        EXPECT_EQ(G::totalGem + G::totalMedal + G::totalCoin, 3000000);
        EXPECT_EQ(ShopFixture::Played("Error"), 1);
    }
}

} // namespace

namespace {

// Buys through the real buttons, takes a snapshot of the state, closes the shop, wipes the state
// in memory and loads it. Only what the closing shop stored can make the loaded state equal the
// snapshot.
TEST(UpgradeDialog, PurchasesAreSavedWhenTheShopClosesAndLoadAfterARestart) {
    ShopFixture shop([] {
        G::totalGem = 5000;
        G::totalCoin = 50000;
    });
    ASSERT_TRUE(shop.Open());
    ASSERT_TRUE(shop.OpenDialog(0, 5));
    ASSERT_TRUE(shop.menu.Press("btnUpgrade"));
    // The dialog stays after the buy, so the same button now pays the first upgrade and weapon 5
    // reaches level 2.
    ASSERT_TRUE(shop.menu.Press("btnUpgrade"));
    ASSERT_TRUE(shop.menu.Press("btnClose"));
    shop.menu.world.StepSeconds(0.7f);
    ASSERT_TRUE(shop.OpenDialog(1, 0));
    ASSERT_TRUE(shop.menu.Press("btnUpgrade"));
    ASSERT_TRUE(shop.menu.Press("btnClose"));
    shop.menu.world.StepSeconds(0.7f);
    ASSERT_TRUE(shop.Tab(3));
    ASSERT_TRUE(shop.menu.Press("Pet3"));
    ASSERT_TRUE(shop.menu.Press("btnBuyHp"));
    // The default of -1 is no balance the game could hold here, so getting it back means the key
    // was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalGem", -1), -1) << "nothing is saved while the shop is open";
    // Taken before the shop closes, and compared as a whole at the end, so nothing in between may
    // alter the saved state.
    const nlohmann::json bought = SaveGameController::StateToJson();
    EXPECT_EQ(bought["levelWeapon"][5], 2);
    EXPECT_EQ(bought["idWp"], 5);
    EXPECT_EQ(bought["levelGun"][0], 2);
    EXPECT_EQ(bought["levelPet"][3], 1);
    // The weapon's buy, its upgrade and the gun's upgrade make three; the pet adds none.
    EXPECT_EQ(bought["progressMission"][9], 3);

    ASSERT_TRUE(shop.menu.Press("btnBack"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalGem", -1), G::totalGem);
    // Without this reset the load could do nothing and the comparison would still hold.
    G::ResetToDefaults();
    SaveGameController::LoadGame();
    EXPECT_EQ(SaveGameController::StateToJson(), bought) << "a restart loads every purchase";
}

} // namespace
