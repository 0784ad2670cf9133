// What the menu root does when the menu starts and when its panels open and close: the tutorial's loan and first
// hand, the language flag, the interstitial on every twelfth shop opening, and the save on the way back.
#include "support/MenuFixture.h"

#include "menus/TutorialController.h"
#include "platform/services/Links.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Sprite.h"
#include "shell/AdsController.h"
#include "shell/App.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using menus_test::In;
using menus_test::MenuFixture;
using G = GameManager;

// Where the hand stands: which button of the map it covers, by name, or "" when there is none.
std::string HandOn() {
    // The hand is matched by position, within one unit on both axes, since it need not stand
    // exactly on the button's centre. Buttons that are not on the screen are skipped.
    auto* hand = engine::FindObjectOfType<TutorialController>();
    if (!hand) return "";
    const engine::Vector3 at = hand->transform()->position();
    for (const char* name : {"Planet0", "btnShop", "btnBack"}) {
        engine::GameObject* go = engine::GameObject::Find(name);
        if (!go) continue;
        const engine::Vector3 p = go->transform().position();
        if (std::fabs(p.x - at.x) < 1.f && std::fabs(p.y - at.y) < 1.f) return name;
    }
    // Kept apart from "", so that a hand in an unexpected place does not pass for no hand.
    return "elsewhere";
}

// One start of the menu: the tutorial stage, the level of weapon 2 before and after, the idWp
// expected afterwards, and the button under the hand, "" for none.
struct StartCase {
    int tutorial;
    int weapon2Before;
    int weapon2After;
    int idWpAfter;
    const char* hand;
};

TEST(MenuStart, TheTutorialStageDecidesTheLoanAndTheFirstHand) {
    // Stage 0 lends weapon 2 at level 20 and selects it, also when it is already at 20. Stage 1
    // takes it back to 0 and selects 0. From stage 2 on, the level 3 and the selection 1 must come
    // through unchanged, though stage 4 shows a hand again.
    const StartCase cases[] = {
        {0, 0, 20, 2, "Planet0"}, {0, 20, 20, 2, "Planet0"}, {1, 20, 0, 0, "btnShop"}, {2, 3, 3, 1, ""},
        {3, 3, 3, 1, ""},         {4, 3, 3, 1, "Planet0"},   {5, 3, 3, 1, ""},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE("Tutorial " + std::to_string(c.tutorial) + ", weapon 2 at " + std::to_string(c.weapon2Before));
        MenuFixture menu([&] {
            G::Tutorial = c.tutorial;
            // The starting values differ from the results, so that each change shows: 7 must be
            // reset to 0, and an idWp of 1 must become 2, become 0 or stay.
            G::TutorialNoSave = 7;
            G::levelWeapon[2] = c.weapon2Before;
            G::levelWeapon[1] = 3;
            G::idWp = 1;
        });
        menu.world.Step();
        EXPECT_EQ(G::TutorialNoSave, 0);
        EXPECT_EQ(G::levelWeapon[2], c.weapon2After);
        EXPECT_EQ(G::idWp, c.idWpAfter);
        EXPECT_EQ(HandOn(), c.hand);
        if (*c.hand) {
            EXPECT_TRUE(menu.Tappable("Tutorial")) << "the hand takes the taps at its place";
            EXPECT_FALSE(menu.Tappable(c.hand)) << "the hand covers the button it points at";
        }
    }
}

TEST(MenuStart, TheLanguageButtonShowsTheFlagOfTheChosenLanguage) {
    // A name without a flag of its own, the empty one included, falls back to "en"; Brazil and
    // Portuguese share "po".
    const std::pair<const char*, const char*> cases[] = {
        {"", "en"},           {"Brazil", "po"},   {"Portuguese", "po"}, {"Klingon", "en"}, {"Chinese", "cn"},
        {"Vietnamese", "vi"}, {"Japanese", "jp"}, {"Russian", "ru"},    {"English", "en"},
    };
    for (const auto& [saved, flag] : cases) {
        SCOPED_TRACE(saved);
        EXPECT_EQ(SelectMapController::FlagOf(saved), flag);
    }
    // The table tests the mapping alone; this checks that a saved language reaches the button's
    // picture when the menu starts.
    MenuFixture menu([] {
        G::_languageSave = "Brazil";
        G::Tutorial = 5;
    });
    menu.world.Step();
    EXPECT_EQ(engine::GameObject::Find("btnLanguage")->GetComponent<engine::Sprite>()->spriteName(), "po");
}

TEST(MenuStart, EveryTwelfthShopOpeningAsksForAnInterstitialAndBackSaves) {
    testing_support::ArenaStub server; // outlives the world's web client
    testing_support::Scenario world;
    server.Use();
    ASSERT_TRUE(world.Boot("Menu"));
    world.Step(2);
    // Set between booting and loading the Shop scene, because the menu reads them as it starts. At
    // Tutorial 5 no hand covers btnShop.
    G::Tutorial = 5;
    G::countDaily = 14; // the calendar is finished: nothing pops up over the map
    engine::SceneManager::LoadScene("Shop");
    world.Step(2);
    ASSERT_TRUE(App::Ad);
    // The count is static and outlives a menu, so it is cleared here for an exact twelfth opening
    // and again at the end for the tests that follow.
    SelectMapController::countShop = 0;
    headless::ButtonPresser& presser = headless::ButtonPresser::Current();
    // Steps the world until the press is done or has failed, for 600 steps at most. The ASSERT
    // leaves just this lambda: a failed press is recorded and the test goes on.
    const auto press = [&](const char* name) {
        presser.Press(name);
        world.StepUntil([&] { return presser.idle() || presser.failed(); }, 600);
        ASSERT_FALSE(presser.failed()) << name;
    };
    // Two full rounds of twelve, to show that the count starts over after the first advert.
    for (int opening = 1; opening <= 24; ++opening) {
        SCOPED_TRACE(opening);
        press("btnShop");
        world.StepSeconds(0.6f);
        const size_t asked = App::Ad->interstitialRequests().size();
        // Whole-number division gives the total so far: 0 up to opening 11, 1 from 12 to 23, and 2
        // at 24.
        EXPECT_EQ(asked, static_cast<size_t>(opening / 12));
        if (opening == 12 || opening == 24) {
            EXPECT_EQ(SelectMapController::countShop, 0);
        }
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("totalCoin")) << "opening a panel saves nothing";
        if (opening == 1) {
            // The panel is up, the map's bars are out of the way and only back leads home.
            EXPECT_FALSE(engine::GameObject::Find("btnShop"));
            EXPECT_FALSE(engine::GameObject::Find("btnTalent"));
            EXPECT_NEAR(engine::GameObject::Find("Shop")->transform().localPosition().y, 0.2f, 1e-4f);
        }
        // A different amount at each opening, such as 1007 at the seventh, so an older save cannot
        // pass for this one. The default of -1 shows a missing key.
        G::totalCoin = 1000 + opening;
        press("btnBack");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("totalCoin", -1), 1000 + opening) << "back saves at once";
        // Clears the save just checked; otherwise the next opening would find totalCoin and fail
        // its check that opening saves nothing.
        engine::PlayerPrefs::DeleteAll();
        world.StepSeconds(0.8f);
        EXPECT_TRUE(engine::GameObject::Find("btnShop"));
        EXPECT_FALSE(engine::GameObject::Find("btnBack"));
    }
    // The talent panel slides the same way and asks for no advert.
    press("btnTalent");
    world.StepSeconds(0.6f);
    // Still the two requests from the 24 shop openings.
    EXPECT_EQ(App::Ad->interstitialRequests().size(), 2u);
    EXPECT_NEAR(engine::GameObject::Find("systemTalent")->transform().localPosition().y, 0.2f, 1e-4f);
    SelectMapController::countShop = 0;
}

TEST(MenuStart, ACurrencyFlashesRedForAQuarterSecondAndTheSoundButtonsToggle) {
    MenuFixture menu([] {
        G::Tutorial = 5;
        G::totalGem = 42;
    });
    menu.world.Step();
    SelectMapController* root = MenuFixture::Root();
    EXPECT_EQ(root->textmeshGem->text(), "42");
    root->ChangeColortextGem();
    EXPECT_EQ(root->textmeshGem->color(), engine::Color::red());
    // Just past the quarter second, by when the text must have its usual colour back.
    menu.world.StepSeconds(0.3f);
    EXPECT_EQ(root->textmeshGem->color(), (engine::Color{0.f, 1.f, 1.f, 1.f}));

    // The setting, the button's picture and its caption have to change together; the later press
    // must bring sound back to 1.
    ASSERT_TRUE(menu.Press("btnSound"));
    EXPECT_EQ(G::key_sound, 0);
    EXPECT_EQ(engine::GameObject::Find("btnSound")->GetComponent<engine::Sprite>()->spriteName(), "btn_sound off");
    EXPECT_EQ(MenuFixture::TextOf("btnSound Caption"), "Sound: off");
    ASSERT_TRUE(menu.Press("btnMusic"));
    EXPECT_EQ(G::key_music, 0);
    EXPECT_EQ(MenuFixture::TextOf("btnMusic Caption"), "Music: off");
    ASSERT_TRUE(menu.Press("btnSound"));
    EXPECT_EQ(G::key_sound, 1);
    EXPECT_EQ(MenuFixture::TextOf("btnSound Caption"), "Sound: on");
    // The settings dialog's switch and the map's caption agree.
    ASSERT_TRUE(menu.Press("btnSetting"));
    // BtnMusic is the dialog's switch, btnMusic the map's button; names differ by case. Music was
    // turned off above, so this press turns it on, and the map's caption is read one step later.
    ASSERT_TRUE(menu.Press("BtnMusic"));
    EXPECT_EQ(G::key_music, 1);
    menu.world.Step();
    EXPECT_EQ(MenuFixture::TextOf("btnMusic Caption"), "Music: on");
    ASSERT_TRUE(menu.Press("BtnClose"));

    ASSERT_TRUE(menu.Press("btnFacebook"));
    // Must stop the test when no link was opened, since back() on an empty list is undefined.
    ASSERT_FALSE(engine::Links::Opened().empty());
    EXPECT_EQ(engine::Links::Opened().back(), "fb://page/100000000000000");
    ASSERT_TRUE(menu.Press("btnRate"));
    EXPECT_EQ(G::rate, 1);
}

} // namespace
