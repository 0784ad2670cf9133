// The tutorial's shop stages on the real menu: from stage 1 the hand leads through weapon 0's upgrade, gun 0's
// upgrade, the skin tab and back to the map into the next stage; the hand's tap over the pay button pays once; a
// stage resumed after a restart starts again from the shop button.
#include "support/ShopFixture.h"

#include "menus/TutorialController.h"

#include <gtest/gtest.h>

namespace {

using menus_test::In;
using menus_test::ShopFixture;
using G = GameManager;

std::string HandParent() {
    auto* hand = engine::FindObjectOfType<TutorialController>();
    if (!hand || !hand->transform()->parent()) return "";
    return hand->transform()->parent()->gameObject().name();
}

struct Tap {
    int toT, toN;
    const char* pressed;
    const char* handThen; // where the hand points after the tap has settled
};

TEST(ShopTutorial, FromStageOneTheHandLeadsThroughBothUpgradesTheSkinsAndBackIntoTheNextStage) {
    ShopFixture shop([] {
        G::Tutorial = 1;
        G::totalCoin = 13000;
    });
    shop.menu.world.Step();
    EXPECT_EQ(HandParent(), "pointMid") << "on the shop button, under the menu's anchor";
    const Tap taps[] = {
        {1, 1, "OnclickShop", "Weapons"},
        {1, 2, "checkDialog(0)", "btnUpgrade"},
        {2, 10, "OnclickUpgrade", "btnClose"},
        {2, 1, "OnclickClose", "Tab1"},
        {2, 2, "SetWhenBtnShopAll(1)", "Guns"},
        {2, 3, "checkDialog(0)", "btnUpgrade"},
        {3, 10, "OnclickUpgrade", "btnClose"},
        {3, 1, "OnclickClose", "Tab2"},
        {4, 10, "SetWhenBtnShopAll(2)", "pointMid"},
        {4, 0, "OnclickBack", "pointMid"},
        {4, 1, "OnclickMap1", "Stage0"},
    };
    for (std::size_t i = 0; i < std::size(taps); ++i) {
        SCOPED_TRACE(i);
        const std::size_t before = TutorialTaps().size();
        ASSERT_TRUE(shop.menu.Press("Tutorial"));
        shop.menu.world.StepSeconds(0.8f);
        ASSERT_EQ(TutorialTaps().size(), before + 1) << "one tap on the hand, nothing under it";
        EXPECT_EQ(G::Tutorial, taps[i].toT);
        EXPECT_EQ(G::TutorialNoSave, taps[i].toN);
        EXPECT_EQ(TutorialTaps().back().pressed, taps[i].pressed);
        EXPECT_EQ(HandParent(), taps[i].handThen);
        if (i == 2) {
            EXPECT_EQ(G::levelWeapon[0], 2) << "the hand's tap paid once";
            EXPECT_EQ(G::totalCoin, 13000 - 1200);
        }
        if (i == 6) {
            EXPECT_EQ(G::levelGun[0], 2);
            EXPECT_EQ(G::totalCoin, 13000 - 1200 - 1100);
        }
    }
    EXPECT_EQ(G::progressMission[9], 2);
    ASSERT_TRUE(shop.menu.Press("Tutorial"));
    EXPECT_EQ(G::Tutorial, 5);
    EXPECT_TRUE(shop.menu.world.StepUntil([] { return In("GamePlay"); }, 600));
}

TEST(ShopTutorial, AStageResumedAfterARestartBeginsAtTheShopButtonThePlayerTaps) {
    for (const int stage : {2, 3}) {
        SCOPED_TRACE(stage);
        ShopFixture shop([stage] { G::Tutorial = stage; });
        shop.menu.world.Step();
        EXPECT_EQ(HandParent(), "") << "the menu places no hand";
        ASSERT_TRUE(shop.Open());
        EXPECT_EQ(HandParent(), stage == 2 ? "Tab1" : "Tab2");
        // The first tap only moves to step 1 (the panel has no shop button to press), the second opens the tab.
        ASSERT_TRUE(shop.menu.Press("Tutorial"));
        EXPECT_EQ(G::TutorialNoSave, 1);
        EXPECT_EQ(TutorialTaps().back().pressed, "");
        ASSERT_TRUE(shop.menu.Press("Tutorial"));
        EXPECT_EQ(ShopFixture::Shop()->tab(), stage - 1);
    }
}

} // namespace
