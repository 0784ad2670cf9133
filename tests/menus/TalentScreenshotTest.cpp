// The talent window in a real window under a virtual display: the trees, the signs, the upgrade popup and the
// reset dialog; and, headless, a readable caption on every button of those screens.
#include "support/MenuFixture.h"
#include "support/TalentFixture.h"

#include "platform/store/PrefsStore.h"
#include "state/GameManager.h"
#include "support/BuildPaths.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::Pixel;
using testing_support::Surface;

Surface Shot(const std::string& args, const std::string& name) {
    testing_support::TempDir dir;
    {
        testing_support::Scenario world({1, {}, dir.str()});
        EXPECT_TRUE(world.Boot());
        world.Quit();
    }
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("Tutorial", 5));
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("totalGem", 500));
    EXPECT_TRUE(engine::PlayerPrefs::SetInt("countDaily", 14)); // the calendar is finished: nothing pops up
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    const std::string png = (dir.path() / (name + ".png")).string();
    return testing_support::CaptureUnderXvfb("'" + testing_support::KorvathBinary() + "' --data-dir '" + dir.str() +
                                                 "' --scene Shop --press btnTalent " + args +
                                                 " --frames 150 --screenshot '" + png + "'",
                                             png, (dir.path() / (name + ".log")).string());
}

// Screen pixels of a point in the menu's units.
int X(float units) { return static_cast<int>(640.f + units * 100.f); }
int Y(float units) { return static_cast<int>(360.f - units * 100.f); }

TEST(TalentScreenshot, TheTabsThePopupAndTheResetDialogShow) {
    if (!testing_support::XvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const Surface trees = Shot("", "trees");
    const Surface signs = Shot("--press Tab1", "signs");
    const Surface popup = Shot("--press TalentWp0", "popup");
    const Surface reset = Shot("--press btnReset", "reset");
    ASSERT_TRUE(trees && signs && popup && reset);
    // The weapon tree's root stands at (-4.15, 1.5); a sign card covers that place on the other tab.
    EXPECT_NE(Pixel(*trees, X(-4.15f), Y(1.5f)), Pixel(*signs, X(-4.15f), Y(1.5f)));
    // The popup opens over the root; the reset dialog in the middle of the screen, over the gun tree's lines.
    EXPECT_NE(Pixel(*popup, X(-4.f), Y(2.f)), Pixel(*trees, X(-4.f), Y(2.f)));
    EXPECT_NE(Pixel(*reset, X(0.f), Y(0.f)), Pixel(*trees, X(0.f), Y(0.f)));
    // Away from the dialogs the trees stay, shaded.
    EXPECT_EQ(Pixel(*popup, X(4.15f), Y(-2.f)), Pixel(*reset, X(4.15f), Y(-2.f)));
}

TEST(TalentCaptions, EveryButtonOfTheTalentScreensHasACaptionThatIsNoSpriteName) {
    menus_test::MenuFixture menu([] {
        menus_test::Rich();
        GameManager::levelZodiac = {10, 3, 0, 1};
    });
    ASSERT_TRUE(menu.booted);
    ASSERT_TRUE(menu.Press("btnTalent"));
    menus_test::ExpectCaptions();
    ASSERT_TRUE(menu.Press("TalentGun0"));
    menus_test::ExpectCaptions();
    ASSERT_TRUE(menu.Press("btnClose"));
    ASSERT_TRUE(menu.Press("btnReset"));
    menus_test::ExpectCaptions();
    ASSERT_TRUE(menu.Press("btnCancel"));
    ASSERT_TRUE(menu.Press("Tab1"));
    menus_test::ExpectCaptions();
}

} // namespace
