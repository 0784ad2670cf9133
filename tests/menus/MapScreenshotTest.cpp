// The map in a real window under a virtual display: a fresh map with the hand on planet 1, a campaign at
// key_stage 35, planet 1's window, the mission window's two pages, the calendar and the gift window; and,
// headless, a readable caption on every button the menus show, in every language for the missions' screens.
#include "support/MenuFixture.h"

#include "platform/services/Localization.h"
#include "platform/store/PrefsStore.h"
#include "state/GameManager.h"
#include "support/BuildPaths.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::Pixel;
using testing_support::Surface;

// The calendar is finished unless COUNTDAILY says otherwise, so it does not pop up over the map.
void SaveWith(const std::string& dir, int tutorial, int keyStage, int countDaily = 14) {
    testing_support::Scenario world({1, {}, dir});
    ASSERT_TRUE(world.Boot());
    world.Quit();
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("Tutorial", tutorial));
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("key_stage", keyStage));
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("countDaily", countDaily));
    EXPECT_TRUE(engine::PlayerPrefs::Save());
}

Surface Screenshot(const testing_support::TempDir& dir, const std::string& args, const std::string& name) {
    const std::string png = (dir.path() / (name + ".png")).string();
    return testing_support::CaptureUnderXvfb("'" + testing_support::KorvathBinary() + "' --data-dir '" + dir.str() +
                                                 "' --scene Shop " + args + " --screenshot '" + png + "'",
                                             png, (dir.path() / (name + ".log")).string());
}

// Screen pixels of a point in the menu's units.
int X(float units) { return static_cast<int>(640.f + units * 100.f); }
int Y(float units) { return static_cast<int>(360.f - units * 100.f); }

class MapScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    }
};

TEST_F(MapScreenshot, AFreshMapPointsTheHandAtPlanetOne) {
    testing_support::TempDir fresh, done;
    SaveWith(done.str(), 5, 0);
    const Surface withHand = Screenshot(fresh, "--frames 30", "fresh");
    const Surface withoutHand = Screenshot(done, "--frames 30", "done");
    ASSERT_TRUE(withHand);
    ASSERT_TRUE(withoutHand);
    // Planet 1 sits at (-5.45, 1.25); the hand points at it from below and to the right, its fist clear of it.
    const int x = X(-5.45f + 0.76f), y = Y(1.25f - 0.86f);
    EXPECT_NE(Pixel(*withHand, x, y), Pixel(*withoutHand, x, y)) << "the hand shows on a fresh map only";
    // The rest of the map is the same picture.
    EXPECT_EQ(Pixel(*withHand, X(3.f), Y(-0.75f)), Pixel(*withoutHand, X(3.f), Y(-0.75f)));
}

TEST_F(MapScreenshot, AtKeyStage35ThreePlanetsShowTheirBossAndTheFourthIsOpen) {
    testing_support::TempDir dir, start;
    SaveWith(dir.str(), 5, 35);
    SaveWith(start.str(), 5, 0);
    const Surface shot = Screenshot(dir, "--frames 30", "stage35");
    const Surface first = Screenshot(start, "--frames 30", "stage0");
    ASSERT_TRUE(shot);
    ASSERT_TRUE(first);
    const auto boss = [](int p) { return std::pair{X(-5.45f + 1.45f * p + 0.5f), Y(1.25f - 0.35f)}; };
    const uint32_t background = Pixel(*shot, 20, 300);
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const auto [x, y] = boss(p);
        EXPECT_NE(Pixel(*shot, x + 20, y), background) << "the boss button shows";
        EXPECT_EQ(Pixel(*first, x + 20, y), Pixel(*first, 20, 300)) << "no boss before the planet is cleared";
    }
    const auto [x3, y3] = boss(3);
    EXPECT_EQ(Pixel(*shot, x3 + 20, y3), background) << "planet 4 is open but not cleared";
    // Planet 4 shows its open picture, planet 5 its locked one.
    EXPECT_NE(Pixel(*shot, X(-5.45f + 1.45f * 3), Y(1.25f)), Pixel(*first, X(-5.45f + 1.45f * 3), Y(1.25f)));
    EXPECT_EQ(Pixel(*shot, X(-5.45f + 1.45f * 5), Y(1.25f)), Pixel(*first, X(-5.45f + 1.45f * 5), Y(1.25f)));
}

TEST_F(MapScreenshot, PlanetOnesWindowShowsItsBoardOverTheMap) {
    testing_support::TempDir dir, map;
    SaveWith(dir.str(), 5, 3);
    SaveWith(map.str(), 5, 3);
    const Surface window = Screenshot(dir, "--press Planet0 --frames 90", "window");
    const Surface plain = Screenshot(map, "--frames 90", "map");
    ASSERT_TRUE(window);
    ASSERT_TRUE(plain);
    // The board covers the middle of the map; an open and a locked stage button differ.
    EXPECT_NE(Pixel(*window, X(0.f), Y(0.f)), Pixel(*plain, X(0.f), Y(0.f)));
    const uint32_t open = Pixel(*window, X(-2.2f + 0.3f), Y(0.7f + 0.3f));
    const uint32_t locked = Pixel(*window, X(-2.2f + 1.1f * 4 + 0.3f), Y(0.7f + 0.3f));
    EXPECT_NE(open, locked);
}

// Pixels of A and B that differ in the rectangle of menu units from (X0, Y0) to (X1, Y1), every fourth one.
int Differing(const SDL_Surface& a, const SDL_Surface& b, float x0, float y0, float x1, float y1) {
    int n = 0;
    for (int y = Y(y1); y < Y(y0); y += 4)
        for (int x = X(x0); x < X(x1); x += 4)
            if (Pixel(a, x, y) != Pixel(b, x, y)) ++n;
    return n;
}

TEST_F(MapScreenshot, EachShopTabShowsItsOwnListAndTheDialogItsBuyAndUpgradeViews) {
    testing_support::TempDir dir;
    SaveWith(dir.str(), 5, 3);
    std::vector<Surface> tabs;
    for (int tab = 0; tab < 4; ++tab) {
        const std::string name = "Tab" + std::to_string(tab);
        tabs.push_back(Screenshot(dir, "--press btnShop --press " + name + " --frames 150", name));
        ASSERT_TRUE(tabs.back()) << name;
    }
    // The lists fill the right of the panel (x -0.7 to 6.1, y -2.6 to 1.9 on the screen).
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_GT(Differing(*tabs[a], *tabs[b], -0.7f, -2.6f, 6.1f, 1.9f), 50) << a << " and " << b;
    const Surface buy = Screenshot(dir, "--press btnShop --press Upgrade1 --frames 150", "buy");
    const Surface upgrade = Screenshot(dir, "--press btnShop --press Upgrade0 --frames 150", "upgrade");
    ASSERT_TRUE(buy);
    ASSERT_TRUE(upgrade);
    // The board covers the middle; the buy view has no next-level column on the right of it.
    EXPECT_GT(Differing(*buy, *tabs[0], -3.4f, -2.2f, 3.4f, 2.2f), 200);
    EXPECT_GT(Differing(*upgrade, *buy, 0.9f, 0.8f, 2.1f, 2.0f), 20);
}

TEST(MapCaptions, EveryButtonOfTheMenusHasACaptionThatIsNoSpriteName) {
    menus_test::MenuFixture menu([] {
        GameManager::key_stage = 35;
        GameManager::levelPlayer = 30;
    });
    menu.world.Step(5);
    menus_test::ExpectCaptions();
    ASSERT_TRUE(menu.Press("Tutorial"));
    menu.world.Step(40);
    menus_test::ExpectCaptions();
    ASSERT_TRUE(menu.Press("btnClose"));
    menu.world.Step(40);
    ASSERT_TRUE(menu.Press("btnDefense"));
    menu.world.Step(40);
    menus_test::ExpectCaptions();
    ASSERT_TRUE(menu.Press("btnClose"));
    menu.world.Step(2);
    ASSERT_TRUE(menu.Press("btnLanguage"));
    menu.world.Step(2);
    menus_test::ExpectCaptions();
    ASSERT_TRUE(menu.Press("BtnClose"));
    menu.world.Step(2);
    // The shop: each tab, and the dialog in its buy and its upgrade view.
    ASSERT_TRUE(menu.Press("btnShop"));
    menu.world.Step(40);
    for (const char* tab : {"Tab1", "Tab2", "Tab3", "Tab0"}) {
        ASSERT_TRUE(menu.Press(tab));
        menus_test::ExpectCaptions();
    }
    for (const char* upgrade : {"Upgrade1", "Upgrade0"}) {
        ASSERT_TRUE(menu.Press(upgrade));
        menu.world.Step(40);
        menus_test::ExpectCaptions();
        ASSERT_TRUE(menu.Press("btnClose"));
        menu.world.Step(40);
    }
}

TEST_F(MapScreenshot, TheMissionWindowShowsBothPagesOverTheMap) {
    testing_support::TempDir map, achievements, daily;
    for (const auto* dir : {&map, &achievements, &daily})
        SaveWith(dir->str(), 5, 12);
    const Surface plain = Screenshot(map, "--frames 90", "map");
    const Surface first = Screenshot(achievements, "--press btnMission --frames 90", "achievements");
    const Surface second = Screenshot(daily, "--press btnMission --press Tab1 --frames 120", "daily");
    ASSERT_TRUE(plain);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(Pixel(*first, X(0.f), Y(0.f)), Pixel(*plain, X(0.f), Y(0.f))) << "the board covers the map";
    // The daily page has three rows a column, the achievements page five.
    const int x = X(-2.7f), y = Y(1.9f - 0.95f * 4);
    EXPECT_NE(Pixel(*first, x, y), Pixel(*second, x, y));
    EXPECT_EQ(Pixel(*first, X(-2.7f - 2.f), Y(1.9f)), Pixel(*second, X(-2.7f - 2.f), Y(1.9f))) << "a row on both";
}

TEST_F(MapScreenshot, TheCalendarPopsUpOverTheMapAndTheGiftWindowOpens) {
    testing_support::TempDir due, done, gift;
    SaveWith(due.str(), 5, 12, 3);
    SaveWith(done.str(), 5, 12);
    SaveWith(gift.str(), 5, 12);
    const Surface calendar = Screenshot(due, "--date 2027-03-01 --frames 30", "calendar");
    const Surface plain = Screenshot(done, "--date 2027-03-01 --frames 30", "map");
    const Surface window = Screenshot(gift, "--date 2027-03-01 --press Gift --frames 90", "gift");
    ASSERT_TRUE(calendar);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(window);
    // Day 1's cell sits at the calendar's upper left, the gift's picture at the middle of its board.
    EXPECT_NE(Pixel(*calendar, X(-3.6f), Y(0.95f)), Pixel(*plain, X(-3.6f), Y(0.95f)));
    EXPECT_NE(Pixel(*window, X(0.f), Y(0.4f)), Pixel(*plain, X(0.f), Y(0.4f)));
    EXPECT_NE(Pixel(*window, X(-3.6f), Y(0.95f)), Pixel(*calendar, X(-3.6f), Y(0.95f)));
}

// Every button of the missions, the calendar and the gift reads in every language.
TEST(MapCaptions, TheMissionCalendarAndGiftButtonsReadInEveryLanguage) {
    const char* terms[] = {"btn_mission",
                           "btn_calendar",
                           "btn_gift",
                           "mission_get_1",
                           "mission_get_2",
                           "mission_received",
                           "mission_tab_achievements",
                           "mission_tab_daily",
                           "daily_claim",
                           "gift_watch",
                           "btn_close"};
    engine::Localization::SetLanguage("English");
    std::map<std::string, std::string> english;
    for (const char* term : terms)
        english[term] = engine::Localization::Term(term);
    for (const std::string& language : engine::Localization::LanguageNames()) {
        SCOPED_TRACE(language);
        menus_test::MenuFixture menu([&] {
            GameManager::Tutorial = 5;
            GameManager::countDaily = 2;
            GameManager::saveDayReward = 1;
            GameManager::progressMission[0] = 100;
            GameManager::progressMission[1] = 1 << 30;
            GameManager::receive[1] = 6;
            GameManager::_languageSave = language;
        });
        ASSERT_TRUE(engine::Localization::SetLanguage(language));
        for (const char* term : terms) {
            EXPECT_NE(engine::Localization::Term(term), term);
            if (language != "English" && std::string(term) != "btn_close") {
                EXPECT_NE(engine::Localization::Term(term), english[term]) << term << " is not translated";
            }
        }
        menu.world.Step(5);
        menus_test::ExpectCaptions(); // the calendar with its claim
        ASSERT_TRUE(menu.Press("btnClose"));
        ASSERT_TRUE(menu.Press("btnMission"));
        menu.world.Step(40);
        menus_test::ExpectCaptions();
        ASSERT_TRUE(menu.Press("Tab1"));
        menus_test::ExpectCaptions();
        ASSERT_TRUE(menu.Press("btnClose"));
        menu.world.Step(40);
        ASSERT_TRUE(menu.Press("Gift"));
        menu.world.Step(40);
        menus_test::ExpectCaptions();
    }
    engine::Localization::SetLanguage("English");
}

} // namespace
