// The 14-day calendar on the real menu: when it pops up, what each day pays, one claim a day whatever the taps,
// and the menu's clock across days, years and a device whose date is turned back.
#include "support/MenuFixture.h"

#include "menus/DailyRewardDialog.h"
#include "menus/DialogUpgradeController.h"
#include "platform/core/Application.h"
#include "platform/ui/GlyphTable.h"
#include "platform/ui/Sprite.h"
#include "state/GameManager.h"
#include "state/GameManagerTables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using engine::CalendarDate;
using menus_test::MenuFixture;
using G = GameManager;

DailyRewardDialog* Calendar() { return engine::FindObjectOfType<DailyRewardDialog>(); }

// The null check comes first, so an object that was never set counts as not shown instead of being
// dereferenced.
bool Shown(const DailyRewardDialog::Object& item) { return item && item->activeSelf(); }

// Counts only the marks that are active, so null or hidden entries add nothing and the result can
// be compared directly with countDaily.
int Marks(const DailyRewardDialog& dialog) {
    int n = 0;
    for (const auto& mark : dialog._receiveObjects)
        n += Shown(mark) ? 1 : 0;
    return n;
}

// A finished tutorial and a calendar with COUNT rewards taken, the last one on an earlier day.
void DueWith(int count) {
    // Setups call this first and then overwrite single fields, such as Tutorial or saveDayReward,
    // to build their own variation. Calling it last would undo those changes.
    G::Tutorial = 5;
    G::countDaily = count;
    // The last claim is stored as a day-of-year number, so one less than today's reads as a claim
    // made earlier and leaves today's reward open.
    G::saveDayReward = MenuFixture::kToday.dayOfYear() - 1;
}

TEST(DailyReward, EachDayPaysItsRewardAndLeavesTheEquipmentAsItWas) {
    using Levels = std::vector<int>;
    // In each row, count is the number of rewards already taken, so the press pays day count + 1.
    // The before step seeds the balance or level and expect checks it after the press. Rows that
    // share a count probe limits: weapon 7 gains 5 levels from 0, but only 3 from 22 because it
    // stops at 25, while gun 3 stays at 20 and skin 9 at 10.
    const struct {
        int count;
        std::function<void()> before;
        std::function<void()> expect;
    } cases[] = {
        {0, [] { G::totalCoin = 100; }, [] { EXPECT_EQ(G::totalCoin, 5100); }},
        {1, [] { G::levelGun[3] = 20; }, [] { EXPECT_EQ(G::levelGun[3], 20); }},
        {1, [] { G::levelGun[3] = 0; }, [] { EXPECT_EQ(G::levelGun[3], 1); }},
        {1, [] { G::levelGun[3] = 7; }, [] { EXPECT_EQ(G::levelGun[3], 8); }},
        {2, [] { G::totalGem = 5; }, [] { EXPECT_EQ(G::totalGem, 105); }},
        {3, [] { G::totalHP = 1; }, [] { EXPECT_EQ(G::totalHP, 11); }},
        {4, [] { G::totalCoin = 0; }, [] { EXPECT_EQ(G::totalCoin, 10000); }},
        {5, [] { G::totalMedal = 2; }, [] { EXPECT_EQ(G::totalMedal, 12); }},
        {6, [] { G::levelPet[0] = 0; }, [] { EXPECT_EQ(G::levelPet[0], 1); }},
        {7, [] { G::totalCoin = 0; }, [] { EXPECT_EQ(G::totalCoin, 20000); }},
        {8, [] { G::totalGem = 0; }, [] { EXPECT_EQ(G::totalGem, 150); }},
        {9, [] { G::totalMedal = 0; }, [] { EXPECT_EQ(G::totalMedal, 15); }},
        {10, [] { G::levelWeapon[7] = 22; }, [] { EXPECT_EQ(G::levelWeapon[7], 25); }},
        {10, [] { G::levelWeapon[7] = 25; }, [] { EXPECT_EQ(G::levelWeapon[7], 25); }},
        {10, [] { G::levelWeapon[7] = 0; }, [] { EXPECT_EQ(G::levelWeapon[7], 5); }},
        {11, [] { G::totalCoin = 0; }, [] { EXPECT_EQ(G::totalCoin, 50000); }},
        {12, [] { G::totalGem = 0; }, [] { EXPECT_EQ(G::totalGem, 200); }},
        {13, [] { G::levelSkin[9] = 10; }, [] { EXPECT_EQ(G::levelSkin[9], 10); }},
        {13, [] { G::levelSkin[9] = 0; }, [] { EXPECT_EQ(G::levelSkin[9], 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.count + 1));
        Levels weapons, guns, skins, pets;
        // The setup lambda takes its copies of the level lists after before() has seeded them, so
        // the later comparison sees only what the claim changed and not the seeding.
        MenuFixture menu([&] {
            DueWith(c.count);
            // The ids differ from the items the calendar pays (gun 3, weapon 7, skin 9, pet 0), so
            // a claim that also equipped its item would show up in the checks below.
            G::idWp = 1;
            G::idGun = 2;
            G::idSkin = -1;
            G::idPet = 3;
            c.before();
            weapons = G::levelWeapon;
            guns = G::levelGun;
            skins = G::levelSkin;
            pets = G::levelPet;
        });
        menu.world.Step();
        DailyRewardDialog* dialog = Calendar();
        ASSERT_NE(dialog, nullptr) << "a reward is due, so the calendar pops up";
        EXPECT_EQ(Marks(*dialog), c.count);
        ASSERT_TRUE(Shown(dialog->btnReceive));
        ASSERT_TRUE(Shown(dialog->_lightCurrentDay));
        // The count of rewards taken doubles as the zero-based index of the day now due: with 3
        // taken, the light must sit on _posDays[3], the fourth day.
        EXPECT_EQ(dialog->_lightCurrentDay->transform().localPosition(),
                  dialog->_posDays[static_cast<size_t>(c.count)]->transform().localPosition());
        ASSERT_TRUE(menu.Press("btnReceive"));
        c.expect();
        EXPECT_EQ(G::countDaily, c.count + 1);
        EXPECT_EQ(G::saveDayReward, MenuFixture::kToday.dayOfYear());
        EXPECT_EQ(Marks(*dialog), c.count + 1);
        EXPECT_FALSE(Shown(dialog->btnReceive));
        EXPECT_EQ(G::idWp, 1);
        EXPECT_EQ(G::idGun, 2);
        EXPECT_EQ(G::idSkin, -1);
        EXPECT_EQ(G::idPet, 3);
        // Only the item of the day moved.
        size_t changed = 0;
        const std::pair<const Levels*, const Levels*> lists[] = {
            {&weapons, &G::levelWeapon}, {&guns, &G::levelGun}, {&skins, &G::levelSkin}, {&pets, &G::levelPet}};
        // Compares each copy with the live list entry by entry. Coins, gems, potions, medals and
        // items already at their top level give 0 changes, and a levelled item gives 1, hence the
        // upper bound instead of an exact count.
        for (const auto& [was, now] : lists)
            for (size_t i = 0; i < was->size(); ++i)
                changed += (*was)[i] != (*now)[i] ? 1 : 0;
        EXPECT_LE(changed, 1u);
    }
}

TEST(DailyReward, ItPopsUpOnlyAfterTheTutorialWhileARewardIsDueToday) {
    // The rows sit on both sides of each limit: Tutorial 4 against 5, and countDaily 13, the last
    // day still to pay, against 14. A count beyond the end, 20, must stay quiet too.
    const struct {
        int tutorial, count;
        bool takenToday, pops;
    } cases[] = {
        {5, 0, false, true},  {6, 3, false, true},   {5, 13, false, true}, {4, 0, false, false},
        {0, 0, false, false}, {5, 14, false, false}, {5, 3, true, false},  {5, 20, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("Tutorial " + std::to_string(c.tutorial) + ", countDaily " + std::to_string(c.count) +
                     (c.takenToday ? ", taken today" : ""));
        MenuFixture menu([&] {
            DueWith(c.count);
            G::Tutorial = c.tutorial;
            // Replaces the earlier day set by DueWith, so the date alone blocks the popup while
            // the tutorial and the count would allow it.
            if (c.takenToday) G::saveDayReward = MenuFixture::kToday.dayOfYear();
        });
        EXPECT_EQ(Calendar() != nullptr, c.pops);
    }
}

TEST(DailyReward, EachDayShowsAPictureOfWhatItPays) {
    MenuFixture menu([] { DueWith(0); });
    ASSERT_NE(Calendar(), nullptr);
    // Indexed by day minus one, in the same order as the payouts. The gun, weapon and skin names
    // are read from the game's tables at the indices the claim raises, 3, 7 and 9, so renaming a
    // sprite there needs no change here.
    const std::string pictures[] = {"coin",
                                    DialogUpgradeController::nameSpriteGun[3],
                                    "gem",
                                    "potion",
                                    "coin",
                                    "medal",
                                    "pet0",
                                    "coin",
                                    "gem",
                                    "medal",
                                    GameManagerTables::nameSpriteWeapon[7][0],
                                    "coin",
                                    "gem",
                                    DialogUpgradeController::nameSpriteSkin[9]};
    for (int d = 0; d < DailyRewardDialog::kDays; ++d) {
        SCOPED_TRACE(d + 1);
        const auto& cell = Calendar()->_posDays[static_cast<size_t>(d)];
        ASSERT_TRUE(cell);
        engine::Transform* picture = cell->transform().Find("Picture");
        ASSERT_NE(picture, nullptr);
        const auto* face = picture->gameObject().GetComponent<engine::Sprite>();
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->spriteName(), pictures[d]);
        // A matching name is not enough: the glyph table must also know it for the picture to be
        // drawn.
        EXPECT_NE(engine::GlyphTable::Current().Find(face->spriteName()), nullptr) << "drawn as a picture, not a box";
    }
}

TEST(DailyReward, OpenedAgainTheSameDayOrWhenFinishedItShowsTheMarksAndNoClaim) {
    MenuFixture menu([] { DueWith(4); });
    ASSERT_TRUE(menu.Press("btnReceive"));
    ASSERT_TRUE(menu.Press("btnClose"));
    EXPECT_EQ(Calendar(), nullptr) << "closed at once";
    ASSERT_TRUE(menu.Press("btnRank"));
    // Looked up afresh, because the calendar that popped up at the start was closed above.
    DailyRewardDialog* dialog = Calendar();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Marks(*dialog), 5);
    EXPECT_FALSE(Shown(dialog->btnReceive));
    EXPECT_FALSE(menu.Tappable("btnReceive"));
    ASSERT_TRUE(menu.Press("btnClose"));

    MenuFixture finished([] {
        DueWith(14);
        G::saveDayReward = 3;
    });
    EXPECT_EQ(Calendar(), nullptr);
    ASSERT_TRUE(finished.Press("btnRank"));
    dialog = Calendar();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Marks(*dialog), 14);
    EXPECT_FALSE(Shown(dialog->btnReceive));
    EXPECT_FALSE(Shown(dialog->_lightCurrentDay));
    const int coins = G::totalCoin;
    // Called directly because the button is hidden. The limit of 14 has to hold inside
    // ReceiveReward itself, not only in what the dialog shows.
    dialog->ReceiveReward();
    EXPECT_EQ(G::countDaily, 14) << "nothing past day 14";
    EXPECT_EQ(G::totalCoin, coins);
}

TEST(DailyReward, TwoTapsInOneFramePayOneDay) {
    MenuFixture menu([] {
        DueWith(0);
        G::totalCoin = 0;
        G::levelGun[3] = 0;
    });
    DailyRewardDialog* dialog = Calendar();
    ASSERT_NE(dialog, nullptr);
    // Both calls run with no frame between them, so hiding the button cannot be what stops the
    // second. If it went through, countDaily would already be 1 and gun 3 would rise to level 1.
    dialog->ReceiveReward();
    dialog->ReceiveReward();
    EXPECT_EQ(G::totalCoin, 5000);
    EXPECT_EQ(G::levelGun[3], 0) << "tomorrow's gun is not paid today";
    EXPECT_EQ(G::countDaily, 1);
}

// The menu started day after day on one device, the state and the clock's file carried from each start to the next.
TEST(MenuClock, ResetsAndClaimsFollowTheLatestDayTheClockHasSeen) {
    // The reset and claim columns follow the latest date seen, not the device's date. On
    // 2027-02-27 the clock still says 2027-03-02, so nothing is due. On 2029-01-01 the day-of-year
    // number is 1, equal to the one saved on 2028-01-01, so neither happens although saveYear
    // moves on to 2029.
    const struct {
        const char* device;
        bool reset, claim;
        int saveYear;
    } days[] = {
        {"2027-03-01", true, true, 2027},   {"2027-03-01", false, false, 2027}, // the same day
        {"2027-03-02", true, true, 2027},                                       // the next day
        {"2027-02-27", false, false, 2027}, {"2026-03-02", false, false, 2027}, // turned back a day, a year
        {"2027-12-31", true, true, 2027},   {"2028-01-01", true, true, 2028},   // a new year
        {"2029-01-01", false, false, 2029},                                     // the same day of the year
        {"2028-06-01", false, false, 2029},
    };
    int saveDay = 0, saveYear = 0, saveDayReward = 0, countDaily = 0;
    std::string latest;
    for (const auto& d : days) {
        SCOPED_TRACE(d.device);
        MenuFixture menu([&] {
            engine::DeviceTime::SetDeviceDate(CalendarDate::Parse(d.device));
            // The first start has no clock file. Later starts get the latest date written back
            // before the menu reads it, which lets the clock notice a device turned back.
            if (!latest.empty())
                std::ofstream(std::filesystem::path(engine::Application::persistentDataPath) /
                              engine::DeviceTime::kFileName)
                    << latest << "\n";
            G::Tutorial = 5;
            G::saveDay = saveDay;
            G::saveYear = saveYear;
            G::saveDayReward = saveDayReward;
            G::countDaily = countDaily;
            // Nonzero seeds make a daily reset visible: they are 0 afterwards only if the menu
            // cleared them.
            G::progressMissionDaily[0] = 7;
            G::receiveDaily[1] = 1;
        });
        EXPECT_EQ(G::progressMissionDaily[0] == 0, d.reset);
        EXPECT_EQ(G::receiveDaily[1] == 0, d.reset);
        EXPECT_EQ(G::saveYear, d.saveYear);
        DailyRewardDialog* dialog = Calendar();
        EXPECT_EQ(dialog != nullptr, d.claim);
        if (dialog) {
            dialog->ReceiveReward();
            dialog->ReceiveReward();
            // The local countDaily still holds the value from before this start, as it is
            // refreshed only below.
            EXPECT_EQ(G::countDaily, countDaily + 1) << "one claim a day";
        }
        // Copied out after the claims. Taken earlier, saveDayReward would miss today's claim and
        // the second 2027-03-01 row would pop the calendar again.
        saveDay = G::saveDay;
        saveYear = G::saveYear;
        saveDayReward = G::saveDayReward;
        countDaily = G::countDaily;
        latest = engine::DeviceTime::Today().ToString();
    }
    // One for each row that allows a claim: March 1 and 2, December 31 and January 1, 2028.
    EXPECT_EQ(countDaily, 4);
    // The last device date was 2028-06-01, yet the clock keeps the later day it had already seen.
    EXPECT_EQ(latest, "2029-01-01");
}

} // namespace
