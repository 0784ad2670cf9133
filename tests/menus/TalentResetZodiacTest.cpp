// The talent reset and the four zodiac signs on the real "Shop" scene.
#include "support/MenuFixture.h"
#include "support/TalentFixture.h"

#include "menus/TalentCatalogue.h"
#include "platform/input/Input.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using menus_test::FaceOf;
using menus_test::MenuFixture;
using menus_test::Shown;
using menus_test::Sign;
using menus_test::TextOf;
using menus_test::Window;
using G = GameManager;

// Counts the confirmations in the whole scene, so a second one lying over the first is noticed.
size_t Dialogs() { return engine::FindObjectsOfType<ResetTalentComfirm>().size(); }

// Looks through all three trees, so a reset that forgot one of them fails.
bool AllZero() {
    for (const auto* levels : {&G::levelTalentWp, &G::levelTalentGun, &G::levelTalentDef})
        if (std::any_of(levels->begin(), levels->end(), [](int l) { return l != 0; })) return false;
    return true;
}

// The state before a reset: every talent at level 2, few points left and one sign owned. Rich runs
// first, and the values set after it are the ones that hold.
void Learnt() {
    menus_test::Rich();
    G::levelPlayer = 12;
    G::totalPoint = 3;
    G::totalCoin = 5000;
    G::levelZodiac[1] = 4;
    for (auto* levels : {&G::levelTalentWp, &G::levelTalentGun, &G::levelTalentDef})
        std::fill(levels->begin(), levels->end(), 2);
}

// The price is tested on both sides of its border: 199 gems open no dialog, and 200 reset
// everything and leave 0.
TEST(TalentReset, TwoHundredGemsResetEveryTalentAndGiveThePointsBack) {
    struct Case {
        int gems;
        bool dialog;
    };
    for (const Case c : {Case{199, false}, Case{200, true}}) {
        SCOPED_TRACE(c.gems);
        MenuFixture menu([&] {
            Learnt();
            // Set after Learnt, so that the gems of this case are the ones that count.
            G::totalGem = c.gems;
        });
        ASSERT_TRUE(menu.booted);
        ASSERT_TRUE(menu.Press("btnTalent"));
        // Made after the window was opened, so that the list starts with the sound of the reset
        // button.
        menus_test::Sounds sounds;
        ASSERT_TRUE(menu.Press("btnReset"));
        EXPECT_EQ(Dialogs(), c.dialog ? 1u : 0u);
        if (!c.dialog) {
            // The button's own sound comes first and the refusal second; the comparison covers the
            // order and allows no further sound.
            EXPECT_EQ(sounds.Take(), (std::vector<std::string>{"buttonAll", "Error"}));
            EXPECT_EQ(G::totalGem, 199);
            EXPECT_FALSE(AllZero());
            continue;
        }
        ASSERT_TRUE(menu.Press("btnConfirm"));
        // One frame runs before the dialogs are counted.
        menu.world.Step();
        EXPECT_EQ(Dialogs(), 0u);
        EXPECT_EQ(G::totalGem, 0);
        EXPECT_TRUE(AllZero());
        // Level 12 gives 11 points. The 3 that were left before are part of that sum, not added to
        // it.
        EXPECT_EQ(G::totalPoint, 11);
        EXPECT_EQ(G::totalCoin, 5000) << "coins are not given back";
        EXPECT_EQ(G::levelZodiac[1], 4) << "the signs stay";
        // Every node of every tree shows level 0: no pips, only the roots lit.
        for (int t = 0; t < 3; ++t)
            for (int n = 0; n < static_cast<int>(TalentCatalogue::All()[static_cast<size_t>(t)].size()); ++n) {
                TalentController* node = menus_test::Node(t, n);
                EXPECT_EQ(menus_test::CountShown(node->imglevel), 0) << t << " " << n;
                // Compares two truths, so it fails both ways: a grey root, and a lit node that is
                // not the root.
                EXPECT_EQ(FaceOf(node->spriteFrameIn) == "Ngray", n != 0) << t << " " << n;
            }
    }
}

// Three parts on one menu: two taps on reset, a confirmation whose gems have gone, and a cancel.
// Each part sets the gems it needs first.
TEST(TalentReset, OneDialogAtATimeAndTheConfirmTestsTheGemsAgain) {
    MenuFixture menu([] {
        Learnt();
        G::totalGem = 300;
    });
    ASSERT_TRUE(menu.booted);
    ASSERT_TRUE(menu.Press("btnTalent"));
    // Called directly and twice with no frame between, so the second call meets a dialog that has
    // only just been made.
    Window()->OnClickReset();
    Window()->OnClickReset();
    menu.world.Step();
    EXPECT_EQ(Dialogs(), 1u);
    ASSERT_TRUE(menu.Press("btnConfirm"));
    // From 300 gems one payment leaves 100.
    EXPECT_EQ(G::totalGem, 100) << "two taps on reset take 200 once";
    // A confirmation left open while the gems were spent elsewhere is refused.
    Learnt();
    G::totalGem = 200;
    ASSERT_TRUE(menu.Press("btnReset"));
    // The dialog was opened with enough gems; taking 50 away behind it shows that the confirmation
    // looks at the balance again and does not rely on the test made on opening.
    G::totalGem = 150;
    menus_test::Sounds sounds;
    ASSERT_TRUE(menu.Press("btnConfirm"));
    EXPECT_EQ(G::totalGem, 150);
    EXPECT_FALSE(AllZero());
    EXPECT_EQ(G::totalPoint, 3);
    EXPECT_EQ(sounds.Take(), (std::vector<std::string>{"buttonAll", "Error"}));
    // Cancel leaves everything.
    G::totalGem = 250;
    ASSERT_TRUE(menu.Press("btnReset"));
    ASSERT_TRUE(menu.Press("btnCancel"));
    menu.world.Step();
    EXPECT_EQ(Dialogs(), 0u);
    EXPECT_EQ(G::totalGem, 250);
    EXPECT_FALSE(AllZero());
}

// What a sign shows at one level, and what its next step costs. At the highest level there is no
// currency and the price is not compared.
struct SignCase {
    int level;
    const char* caption;
    const char* currency; // nullptr: hidden
    int price;
};

// Every level from 0 to 10 is tried with and without the currency. The unlock costs gems, the nine
// steps after it cost coins, and at 10 the button does nothing.
TEST(ZodiacSigns, EachLevelShowsItsCaptionPriceAndPipsAndPaysItsStep) {
    const SignCase cases[] = {
        {0, "Unlock", "gem buy", 500},
        {1, "Upgrade", "coin buy", 25000},
        {2, "Upgrade", "coin buy", 44500},
        {3, "Upgrade", "coin buy", 68500},
        {4, "Upgrade", "coin buy", 92000},
        {5, "Upgrade", "coin buy", 118000},
        {6, "Upgrade", "coin buy", 150000},
        {7, "Upgrade", "coin buy", 220000},
        {8, "Upgrade", "coin buy", 300000},
        {9, "Upgrade", "coin buy", 400000},
        {10, "Max", nullptr, 0},
    };
    for (const SignCase& c : cases)
        for (const bool enough : {false, true}) {
            SCOPED_TRACE("level " + std::to_string(c.level) + (enough ? " with" : " without") + " the currency");
            // Spreads the levels over the four signs without more runs: level 5 is tested on sign
            // 1, level 10 on sign 2.
            const int sign = c.level % 4;
            MenuFixture menu([&] {
                menus_test::Rich();
                G::idZodiac = -1;
                G::levelZodiac[static_cast<size_t>(sign)] = c.level;
                // Only the currency this step asks for is short, by one. The other stays
                // plentiful, so a step that charged the wrong one would go through and fail the
                // test.
                G::totalGem = c.level == 0 && !enough ? 499 : 100000;
                G::totalCoin = c.level > 0 && !enough ? c.price - 1 : 10'000'000;
            });
            ASSERT_TRUE(menu.booted);
            ASSERT_TRUE(menu.Press("btnTalent"));
            ASSERT_TRUE(menu.Press("Tab1"));
            ZodiacController* z = Sign(sign);
            ASSERT_NE(z, nullptr);
            EXPECT_EQ(TextOf(z->textMeshUpgrade), c.caption);
            EXPECT_EQ(z->spriteCoin->gameObject()->activeSelf(), c.currency != nullptr);
            if (c.currency) {
                EXPECT_EQ(FaceOf(z->spriteCoin), c.currency);
                EXPECT_EQ(TextOf(z->textMeshPrice), std::to_string(c.price));
            }
            // One pip is lit per level.
            EXPECT_EQ(menus_test::CountShown({z->level.begin(), z->level.end()}), c.level);
            const int gems = G::totalGem, coins = G::totalCoin;
            ASSERT_TRUE(menu.Press("ZodiacUpgrade" + std::to_string(sign)));
            // Enough money is not all it takes: at level 10 there is no step left to pay for.
            const bool pays = enough && c.level < 10;
            EXPECT_EQ(G::levelZodiac[static_cast<size_t>(sign)], pays ? c.level + 1 : c.level);
            EXPECT_EQ(G::totalGem, pays && c.level == 0 ? gems - 500 : gems);
            EXPECT_EQ(G::totalCoin, pays && c.level > 0 ? coins - c.price : coins);
            SelectMapController* map = MenuFixture::Root();
            EXPECT_EQ(menus_test::Red(map->textmeshGem), !enough && c.level == 0);
            // At level 10 neither counter turns red, since no payment was refused for lack of
            // money.
            EXPECT_EQ(menus_test::Red(map->textMeshCoin), !enough && c.level > 0 && c.level < 10);
            // The same sign is counted again with the window still open, so the payment itself
            // must have lit the next pip.
            if (pays) {
                EXPECT_EQ(menus_test::CountShown({z->level.begin(), z->level.end()}), c.level + 1);
            }
            // Only the unlock chooses the sign.
            EXPECT_EQ(G::idZodiac, pays && c.level == 0 ? sign : -1);
            EXPECT_EQ(Shown(Window()->selectedZodiac), pays && c.level == 0);
            if (pays && c.level == 0) {
                // The marker is hung under the place of the chosen sign, so its parent tells which
                // sign it marks.
                EXPECT_EQ(Window()->selectedZodiac->transform().parent(),
                          &Window()->posZodiac[static_cast<size_t>(sign)]->transform());
            }
        }
}

// Begins with sign 2 chosen, then tries a sign at level 0 and an owned one. Signs 0 and 3 are not
// owned.
TEST(ZodiacSigns, OnlyAnOwnedSignCanBeChosenAndTheMarkerFollowsIt) {
    MenuFixture menu([] {
        menus_test::Rich();
        G::idZodiac = 2;
        G::levelZodiac = {0, 3, 1, 0};
    });
    ASSERT_TRUE(menu.booted);
    SkillTreeController* window = Window();
    // The window is not open yet, so this tests the marker's own flag and not whether it can be
    // seen.
    EXPECT_TRUE(window->selectedZodiac->activeSelf());
    EXPECT_EQ(window->selectedZodiac->transform().parent(), &window->posZodiac[2]->transform());
    ASSERT_TRUE(menu.Press("btnTalent"));
    // The key 2 stands for the second tab. It is held for one frame and let go in the next, so
    // that the press is seen once.
    engine::Input::PressKey(engine::KeyCode::Alpha2);
    menu.world.Step();
    engine::Input::ReleaseKey(engine::KeyCode::Alpha2);
    menu.world.Step();
    EXPECT_TRUE(Shown(window->systemTalentAll[1]));
    EXPECT_FALSE(Shown(window->systemTalentAll[0]));
    EXPECT_EQ(FaceOf(window->btnAll[1]->GetComponent<engine::Sprite>()), "Btn_2");
    ASSERT_TRUE(menu.Press("Zodiac0"));
    EXPECT_EQ(G::idZodiac, 2) << "a sign not owned is not chosen";
    ASSERT_TRUE(menu.Press("Zodiac1"));
    EXPECT_EQ(G::idZodiac, 1);
    EXPECT_EQ(window->selectedZodiac->transform().parent(), &window->posZodiac[1]->transform());
    ASSERT_TRUE(menu.Press("Tab0"));
    EXPECT_TRUE(Shown(window->systemTalentAll[0]));
    // With the talents in front again, the signs behind them must not take taps.
    EXPECT_FALSE(menu.Tappable("Zodiac1"));
}

// Both ways to have no valid choice are tried: -1 for none, and the number of a sign that is not
// owned.
TEST(ZodiacSigns, WithNoSignChosenNoMarkerShows) {
    for (const int id : {-1, 3}) {
        SCOPED_TRACE(id);
        MenuFixture menu([&] {
            menus_test::Rich();
            G::idZodiac = id;
            G::levelZodiac = {2, 2, 2, 0}; // sign 3 not owned: a damaged save's choice is not shown either
        });
        ASSERT_TRUE(menu.booted);
        ASSERT_TRUE(menu.Press("btnTalent"));
        ASSERT_TRUE(menu.Press("Tab1"));
        EXPECT_FALSE(Shown(Window()->selectedZodiac));
    }
}

} // namespace
