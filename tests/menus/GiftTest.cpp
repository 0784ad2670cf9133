// The advert gift on the real menu: the button's poll for a ready advert, the roll and its amounts by campaign
// progress, the payment of a watched advert once, and a close that pays nothing.
#include "support/MenuFixture.h"

#include "menus/SystemGiftController.h"
#include "platform/services/ScriptedAdProvider.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "shell/AdsController.h"
#include "shell/App.h"
#include "state/GameManager.h"
#include "support/DeviceLanguage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using menus_test::MenuFixture;
using G = GameManager;

// Adverts the test ends by hand; the app's advert controller listens to them from the menu's first frame.
std::shared_ptr<engine::ScriptedAdProvider> UseAdverts(bool ready) {
    auto ads = std::make_shared<engine::ScriptedAdProvider>();
    ads->SetReady(ready);
    engine::AdProvider::Use(ads);
    // A controller left from an earlier menu is switched off and on after Use, so that it starts
    // again with the new provider in place. Before the first menu there is none, hence the check.
    if (App::Ad) {
        App::Ad->SetEnabled(false);
        App::Ad->SetEnabled(true);
    }
    return ads;
}

SystemGiftController* Window() { return engine::FindObjectOfType<SystemGiftController>(); }

// Also false when the menu root or its Gift object is missing, so a true answer proves both exist.
bool GiftShown() {
    SelectMapController* root = MenuFixture::Root();
    return root && root->Gift && root->Gift->activeSelf();
}

TEST(Gift, TheRollAndTheCampaignDecideKindAndAmount) {
    // Two rolls per kind, the ends of its range: 0 and 2 give kind 0, 3 and 5 give kind 1, 6 and 9
    // give kind 2.
    const int rolls[] = {0, 2, 3, 5, 6, 9};
    const int kinds[] = {0, 0, 1, 1, 2, 2};
    // The rows sit on both sides of a step. Coins rise at 10, 25 and 40, potions at 20: key_stage
    // 19 still gives 2 potions, key_stage 20 gives 4.
    const struct {
        int keyStage, coins, potions;
    } stages[] = {{9, 3000, 2},  {10, 5000, 2}, {19, 5000, 2}, {20, 5000, 4},
                  {24, 5000, 4}, {25, 8000, 4}, {39, 8000, 4}, {40, 10000, 4}};
    for (size_t r = 0; r < std::size(rolls); ++r) {
        EXPECT_EQ(SystemGiftController::KindOf(rolls[r]), kinds[r]) << "roll " << rolls[r];
        for (const auto& s : stages) {
            SCOPED_TRACE("roll " + std::to_string(rolls[r]) + ", key_stage " + std::to_string(s.keyStage));
            // Gems do not depend on progress. Roll 3 at key_stage 20 is kind 1 and expects 4
            // potions; roll 6 expects 20 gems at any of these stages.
            const int expected = kinds[r] == 0 ? s.coins : kinds[r] == 1 ? s.potions : 20;
            EXPECT_EQ(SystemGiftController::Amount(kinds[r], s.keyStage), expected);
        }
    }
    EXPECT_EQ(SystemGiftController::Amount(3, 40), 0) << "no gift of another kind";
}

TEST(Gift, TheWindowShowsTheRolledGiftAndAWatchedAdvertPaysItOnce) {
    for (int keyStage : {9, 25, 40}) {
        SCOPED_TRACE(keyStage);
        // Declared before the menu so that the test's handle outlives it; the setup callback fills
        // it in.
        std::shared_ptr<engine::ScriptedAdProvider> ads;
        MenuFixture menu([&] {
            ads = UseAdverts(true);
            G::key_stage = keyStage;
        });
        // One step is enough here: the advert is ready from the start, so the menu's first poll
        // finds it.
        menu.world.Step();
        ASSERT_TRUE(GiftShown());
        ASSERT_TRUE(menu.Press("Gift"));
        EXPECT_FALSE(GiftShown()) << "hidden once tapped";
        menu.world.Step(40);
        SystemGiftController* gift = Window();
        ASSERT_NE(gift, nullptr);
        // The roll is not fixed by the test. It reads the kind that came up and derives the text,
        // the picture and the payment from it: kind 1 at key_stage 25 must read "x 4".
        const int kind = G::BonusGift;
        ASSERT_GE(kind, 0);
        ASSERT_LE(kind, 2);
        const int amount = SystemGiftController::Amount(kind, keyStage);
        EXPECT_EQ(gift->textMesh->text(), "x " + std::to_string(amount));
        EXPECT_EQ(gift->bonusCoin->activeSelf(), kind == 0);
        EXPECT_EQ(gift->bonusHP->activeSelf(), kind == 1);
        EXPECT_EQ(gift->bonusGem->activeSelf(), kind == 2);

        // Balances and mission counters are noted before the advert, since the checks below
        // compare differences and not totals.
        const int coins = G::totalCoin, potions = G::totalHP, gems = G::totalGem;
        const int adverts = G::progressMission[7], dailyAdverts = G::progressMissionDaily[4];
        ASSERT_TRUE(menu.Press("btnWatch"));
        ASSERT_TRUE(menu.Press("btnWatch")) << "the button is there, but the advert on show ignores it";
        // The direct call goes past the button, so a single advert shown proves that the handler
        // itself refuses a second request while one is running.
        gift->OnclickWatch();
        EXPECT_EQ(ads->shown().size(), 1u);
        // The press itself succeeds, but 40 steps later the same window must still be there, or
        // the advert's answer would find no window to pay from.
        ASSERT_TRUE(menu.Press("btnClose"));
        menu.world.Step(40);
        EXPECT_EQ(Window(), gift) << "no closing under the advert";
        ASSERT_TRUE(ads->Watch());
        // Three steps are far fewer than the 40 given to an ordinary close, so the window may not
        // wait for a shrinking board after payment.
        menu.world.Step(3);
        EXPECT_EQ(Window(), nullptr) << "gone at once";
        // Just the rolled kind may change. With kind 0 at key_stage 9, coins rise by 3000 while
        // potions and gems stay; a second payment would show as 6000 and as two mission steps.
        EXPECT_EQ(G::totalCoin - coins, kind == 0 ? amount : 0);
        EXPECT_EQ(G::totalHP - potions, kind == 1 ? amount : 0);
        EXPECT_EQ(G::totalGem - gems, kind == 2 ? amount : 0);
        EXPECT_EQ(G::progressMission[7], adverts + 1);
        EXPECT_EQ(G::progressMissionDaily[4], dailyAdverts + 1);
        ASSERT_EQ(menu.alerts().size(), 1u);
        EXPECT_EQ(menu.alerts()[0].title, "Congratulations");
        EXPECT_EQ(menu.alerts()[0].message, "The Gift has been received successfully!");
    }
}

TEST(Gift, AnAdvertNotWatchedToTheEndPaysNothingAndTheWindowStays) {
    std::shared_ptr<engine::ScriptedAdProvider> ads;
    MenuFixture menu([&] { ads = UseAdverts(true); });
    menu.world.Step();
    ASSERT_TRUE(menu.Press("Gift"));
    menu.world.Step(40);
    const int coins = G::totalCoin, potions = G::totalHP, gems = G::totalGem, adverts = G::progressMission[7];
    // The advert was ready when the window opened and is gone by the time the button is pressed,
    // so the request itself has to fail.
    ads->SetReady(false); // no advert to show: the answer is false
    ASSERT_TRUE(menu.Press("btnWatch"));
    menu.world.Step(3);
    ads->SetReady(true);
    ASSERT_TRUE(menu.Press("btnWatch"));
    ASSERT_TRUE(ads->CloseEarly()); // skipped: no answer at all
    menu.world.Step(3);
    // A false answer and a missing one must end alike: the window stays, no balance or mission
    // counter moves and no alert appears.
    EXPECT_NE(Window(), nullptr);
    EXPECT_EQ(G::totalCoin, coins);
    EXPECT_EQ(G::totalHP, potions);
    EXPECT_EQ(G::totalGem, gems);
    EXPECT_EQ(G::progressMission[7], adverts);
    EXPECT_TRUE(menu.alerts().empty());
    // The player may try again after a skip.
    ASSERT_TRUE(menu.Press("btnWatch"));
    // Two and not three: the press without a ready advert showed nothing, so the skipped advert
    // and this one are what counts.
    EXPECT_EQ(ads->shown().size(), 2u);
    ASSERT_TRUE(ads->Watch());
    menu.world.Step(3);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(G::progressMission[7], adverts + 1);
}

TEST(Gift, ClosingPaysNothingAndTheButtonStaysHiddenUntilTheMenuStartsAgain) {
    std::shared_ptr<engine::ScriptedAdProvider> ads;
    MenuFixture menu([&] { ads = UseAdverts(true); });
    menu.world.Step();
    ASSERT_TRUE(menu.Press("Gift"));
    menu.world.Step(40);
    SystemGiftController* gift = Window();
    ASSERT_NE(gift, nullptr);
    const int coins = G::totalCoin, potions = G::totalHP, gems = G::totalGem;
    ASSERT_TRUE(menu.Press("btnClose"));
    // While the board shrinks, the watch button is off: an advert started now could only end unpaid.
    ASSERT_EQ(Window(), gift);
    // No step has run since the press, so the window still exists but is already closing. The
    // handler is also called directly, to show that it refuses without the button's help.
    EXPECT_FALSE(gift->btnWatch->enabled());
    gift->OnclickWatch();
    EXPECT_TRUE(ads->shown().empty());
    menu.world.Step(40);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(G::totalCoin, coins);
    EXPECT_EQ(G::totalHP, potions);
    EXPECT_EQ(G::totalGem, gems);
    // Twelve seconds cover two poll intervals of 5 s. The advert is still ready, so a poll that
    // was still running would bring the button back.
    menu.world.StepSeconds(12.f);
    EXPECT_FALSE(GiftShown()) << "the poll has ended";
    // A newly started menu polls afresh: the hidden button is not remembered from the menu before.
    MenuFixture again([&] { ads = UseAdverts(true); });
    again.world.Step();
    EXPECT_TRUE(GiftShown());
}

TEST(Gift, TheButtonWaitsForTheNextPollOnceAnAdvertIsReady) {
    std::shared_ptr<engine::ScriptedAdProvider> ads;
    MenuFixture menu([&] { ads = UseAdverts(false); });
    menu.world.Step();
    EXPECT_FALSE(GiftShown());
    // The polls fall at 0, 5 and 10 s. The advert turns ready at about 7 s, the button is still
    // hidden at 9.8 s and must show by 10.2 s.
    menu.world.StepSeconds(7.f);
    ads->SetReady(true);
    menu.world.StepSeconds(2.8f);
    EXPECT_FALSE(GiftShown()) << "the poll at 5 s found none, the next is at 10 s";
    menu.world.StepSeconds(0.4f);
    EXPECT_TRUE(GiftShown());
}

TEST(Gift, OnAVietnameseDeviceTheAlertIsInVietnamese) {
    // Set before the menu is built and kept until the test ends, so that the alert is made while
    // the device language is Vietnamese.
    const testing_support::DeviceLanguage language("vi_VN.UTF-8");
    std::shared_ptr<engine::ScriptedAdProvider> ads;
    MenuFixture menu([&] { ads = UseAdverts(true); });
    menu.world.Step();
    ASSERT_TRUE(menu.Press("Gift"));
    menu.world.Step(40);
    ASSERT_TRUE(menu.Press("btnWatch"));
    ASSERT_TRUE(ads->Watch());
    menu.world.Step(3);
    ASSERT_EQ(menu.alerts().size(), 1u);
    EXPECT_EQ(menu.alerts()[0].title, "Chúc mừng");
    EXPECT_EQ(menu.alerts()[0].message, "Chúc mừng bạn đã nhận quà thành công!");
}

} // namespace
