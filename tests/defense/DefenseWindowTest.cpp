// The defense windows: the stage map's defense window with its wave buttons, tabs and online gate, and the wave
// banner of the play scene.
#include "support/DefenseFixture.h"
#include "support/DeviceLanguage.h"
#include "support/HeardButtonTaps.h"
#include "support/MenuFixture.h"

#include "content/templates/DefenseTemplates.h"
#include "defense/NewWave.h"
#include "defense/SystemDefenseController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Application.h"
#include "platform/services/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiHitBox.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

namespace {

using testing_support::ButtonSounds;

using menus_test::ForgetArena;
using menus_test::In;
using menus_test::MenuFixture;
using G = GameManager;
using S = SelectMapController;

// The window's own picture of that name (the shop panel has tabs named alike).
std::string SpriteOf(const std::string& name) {
    // All sprites of the scene are searched, and one counts only if a SystemDefenseController sits
    // on it or above it. A lookup by name alone could return the shop's tab.
    for (engine::Sprite* sprite : engine::FindObjectsOfType<engine::Sprite>())
        if (sprite->gameObject()->name() == name &&
            sprite->gameObject()->GetComponentInParent<SystemDefenseController>())
            return sprite->spriteName();
    // A missing sprite comes back as a readable word, so the comparison in the test fails with a
    // message and nothing is dereferenced.
    return "<none>";
}

// The menu with the defense window open.
struct WindowWorld {
    // The case's own state runs after the defaults of level 30 and tutorial 5, so it can override
    // them.
    explicit WindowWorld(const std::function<void()>& state = {})
        : menu(
              [&] {
                  G::levelPlayer = 30;
                  G::Tutorial = 5;
                  if (state) state();
              },
              "", 500) {
        menu.Answered();
        // A constructor cannot use the ASSERT macros, so a failed press does not stop the case
        // here. Tests that need the window check window() for null themselves.
        EXPECT_TRUE(menu.Press("btnDefense"));
        menu.world.Step(40);
    }
    // Looked up anew on each call, so it turns null once the window is gone. A pointer kept by a
    // test does not.
    SystemDefenseController* window() const { return engine::FindObjectOfType<SystemDefenseController>(); }
    MenuFixture menu;
};

TEST(DefenseWindow, WaveButtonsOpenUpToTheTierReached) {
    const char* labels[] = {"Wave 1",    "Wave 11",   "Wave 51",   "Wave 201",  "Wave 501",
                            "Wave 1001", "Wave 3001", "Wave 5001", "Wave 10001"};
    // Tier 12 lies past the last button: all nine are open and nothing runs over the end. With
    // tier 3, Wave0 to Wave3 are open and Wave4 to Wave8 locked.
    for (const int tier : {0, 3, 8, 12}) {
        SCOPED_TRACE(tier);
        WindowWorld w([&] { G::key_waveDefense = tier; });
        ASSERT_NE(w.window(), nullptr);
        for (int i = 0; i < 9; ++i) {
            const std::string name = "Wave" + std::to_string(i);
            SCOPED_TRACE(name);
            EXPECT_EQ(w.menu.Tappable(name), i <= tier);
            EXPECT_EQ(SpriteOf(name), i <= tier ? "tab wave" : "tab wave_lock");
            // Locked buttons carry their caption too, so this check does not depend on the tier.
            EXPECT_EQ(MenuFixture::TextOf(name + " Caption"), labels[i]);
        }
    }
}

// The window is built with the map; a language chosen on the map after that names its waves in it all the same.
TEST(DefenseWindow, WaveButtonsSpeakTheLanguageChosenOnTheMap) {
    WindowWorld w;
    ASSERT_NE(w.window(), nullptr);
    ASSERT_EQ(MenuFixture::TextOf("Wave1 Caption"), "Wave 11");
    // The expected text is built from the localization term itself, so a reworded translation does
    // not break the test; only the wave numbers are fixed. English comes last, which puts back the
    // language the captions started in.
    for (const char* language : {"Spanish", "Vietnamese", "English"}) {
        SCOPED_TRACE(language);
        ASSERT_TRUE(engine::Localization::SetLanguage(language));
        w.menu.world.Step(2);
        EXPECT_EQ(MenuFixture::TextOf("Wave1 Caption"), engine::Localization::Term("defense_wave") + " 11");
        EXPECT_EQ(MenuFixture::TextOf("Wave8 Caption"), engine::Localization::Term("defense_wave") + " 10001");
    }
}

TEST(DefenseWindow, AWaveButtonStartsItsStageWithoutASound) {
    WindowWorld w([] {
        G::key_waveDefense = 3;
        // The arena flag starts out true so that the check below can see the button clear it.
        G::isArena = true;
    });
    const int sounds = ButtonSounds();
    ASSERT_TRUE(w.menu.Press("Wave2"));
    EXPECT_EQ(ButtonSounds(), sounds);
    EXPECT_FALSE(G::isArena);
    EXPECT_TRUE(G::isDefense);
    EXPECT_EQ(G::stageDefense, 2);
    EXPECT_TRUE(In("LoadingGameDefense"));
    // The press leads to the loading scene first. The extra frame after the play scene appears
    // lets its driver set up the run before it is read.
    ASSERT_TRUE(w.menu.world.StepUntil([] { return In("GameDefense"); }, 60 * 10));
    w.menu.world.Step();
    auto* driver = engine::FindObjectOfType<UIGamePlayController>();
    ASSERT_NE(driver, nullptr);
    // The panel has not been tapped yet, so countWave is 49 here, one below the index the tap will
    // open.
    EXPECT_EQ(driver->countWave + 1, 50) << "stage 2 opens wave index 50 at the panel's tap";
    EXPECT_EQ(G::totalDiamond, 150);
}

TEST(DefenseWindow, TheOnlineTabPassesItsGateInOrder) {
    struct Case {
        const char* name;
        bool open;
        const char* version;
        int level;
        const char* user;
        const char* alert; // nullptr: no alert
        bool lobby;
    };
    // The cases keep pointers into this string, so it has to outlive the table.
    const std::string app = engine::Application::version();
    // Each case fails at one gate, and some would fail at a later one too, which shows the order.
    // Closed wins over level 1, and an outdated version wins over a missing name.
    const Case cases[] = {
        {"never answered", false, "0", 30, "Alice", "Network Connection Failed!", false},
        {"closed whatever the level", false, "1.0", 1, "Alice", "Closed!", false},
        {"level 29", true, "1.0", 29, "Alice", "Level required!", false},
        {"open without a version", true, "0", 30, "Alice", "Network Connection Failed!", false},
        {"other version, no name", true, "0.9", 30, "", "Update!", false},
        {"no name", true, app.c_str(), 30, "", nullptr, false},
        {"all passed", true, app.c_str(), 30, "Alice", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgetting the arena before each case keeps the answer set by one case from deciding the
        // next.
        ForgetArena();
        WindowWorld w([&] { G::userName = c.user; });
        w.menu.Answered(); // the stand-in's answer comes first, so it cannot overwrite the case's
        S::isOpenArena = c.open;
        S::versionName = c.version;
        // The level changes only after the window has been opened at level 30, so cases at level 1
        // or 29 still get as far as the tab.
        G::levelPlayer = c.level;
        const int sounds = ButtonSounds();
        ASSERT_TRUE(w.menu.Press("Tab1"));
        w.menu.world.Step(5);
        // The tab sounds once whether or not the gate lets the player through.
        EXPECT_EQ(ButtonSounds(), sounds + 1);
        if (c.alert) {
            ASSERT_EQ(w.menu.alerts().size(), 1u);
            EXPECT_EQ(w.menu.alerts().back().title, c.alert);
        } else {
            EXPECT_TRUE(w.menu.alerts().empty());
        }
        const bool named = std::string(c.user).size() > 0;
        // The name panel opens only when every gate before it has passed and the name is empty; an
        // alert rules it out.
        EXPECT_EQ(engine::GameObject::Find("EnterName") != nullptr, !c.alert && !named) << "the name panel";
        EXPECT_EQ(engine::GameObject::Find("SystemDefenseOnline") != nullptr, c.lobby);
        if (c.lobby) {
            EXPECT_EQ(w.window(), nullptr) << "the map's lobby takes the window's place";
        } else {
            // The tabs stay as they were.
            EXPECT_EQ(SpriteOf("Tab0"), "Btn_2");
            EXPECT_EQ(SpriteOf("Tab1"), "Btn_1");
            // The first tab is still the chosen one, and its hit box stays off as long as that
            // holds.
            EXPECT_FALSE(w.window()->btnAll[0]->GetComponent<engine::UiHitBox>()->enabled());
        }
    }
    ForgetArena();
}

// The orders OBJECT and everything shown under it draw at.
std::pair<int, int> DrawOrders(engine::GameObject& object) {
    // The bounds start inverted, so the first order found replaces both. If nothing is shown they
    // come back as INT_MAX and INT_MIN.
    std::pair<int, int> orders{INT_MAX, INT_MIN};
    // A generic lambda, because sprites and texts are gathered by separate calls but both have a
    // game object and a sorting order.
    const auto add = [&](const auto* drawn) {
        if (!drawn->gameObject()->activeInHierarchy()) return;
        orders.first = std::min(orders.first, drawn->sortingOrder());
        orders.second = std::max(orders.second, drawn->sortingOrder());
    };
    for (const engine::Sprite* sprite : object.GetComponentsInChildren<engine::Sprite>())
        add(sprite);
    for (const engine::TextMesh* text : object.GetComponentsInChildren<engine::TextMesh>())
        add(text);
    return orders;
}

TEST(DefenseWindow, TheNamePanelOfTheOnlineTabDrawsAndTakesTapsOverTheWaveButtons) {
    ForgetArena();
    WindowWorld w([] { G::userName = ""; });
    w.menu.Answered();
    S::isOpenArena = true;
    S::versionName = engine::Application::version();
    ASSERT_TRUE(w.menu.Press("Tab1"));
    w.menu.world.Step(5);
    engine::GameObject* name = engine::GameObject::Find("EnterName");
    ASSERT_NE(name, nullptr);
    ASSERT_NE(w.window(), nullptr);
    // The panel's lowest order is compared with the window's highest, so no part of the window can
    // draw over any part of the panel.
    EXPECT_GT(DrawOrders(*name).first, DrawOrders(*w.window()->gameObject()).second);
    EXPECT_TRUE(w.menu.Tappable("BtnOk"));
    EXPECT_FALSE(w.menu.Tappable("Wave4")) << "the wave under the name field";
    // The arena's entry dialog opens the same panel over itself.
    if (const auto& pvp = MenuFixture::Root()->pvpDialog) {
        // The dialog is switched on first because DrawOrders skips whatever is inactive; left off,
        // it would give INT_MIN and the check would prove nothing.
        pvp->SetActive(true);
        EXPECT_GT(DrawOrders(*name).first, DrawOrders(*pvp.get()).second);
    }
    ForgetArena();
}

TEST(DefenseWindow, TheOnlineGateSpeaksVietnameseUnderAVietnameseSystem) {
    // Set before the menu is built, so the device language is already in place when the game
    // starts up.
    const testing_support::DeviceLanguage language("vi_VN.UTF-8");
    ForgetArena();
    WindowWorld w;
    ASSERT_TRUE(w.menu.Press("Tab1"));
    ASSERT_EQ(w.menu.alerts().size(), 1u);
    EXPECT_EQ(w.menu.alerts().back().title, "Kết nối!");
    EXPECT_EQ(w.menu.alerts().back().message, "Xin vui lòng kiểm tra kết nối mạng!");
}

TEST(DefenseWindow, ClosingSoundsShrinksAndRemovesTheWindow) {
    WindowWorld w;
    SystemDefenseController* window = w.window();
    ASSERT_NE(window, nullptr);
    const int sounds = ButtonSounds();
    ASSERT_TRUE(w.menu.Press("btnClose"));
    EXPECT_EQ(ButtonSounds(), sounds + 1);
    // The hit box goes off at the tap itself, while the window is still on screen for the shrink.
    EXPECT_FALSE(window->btnclose->enabled()) << "a second tap does nothing";
    // The window is still there at 0.45 s, so the kept pointer can be read; by 0.65 s it is gone
    // and only a new lookup is made.
    w.menu.world.StepSeconds(0.45f);
    EXPECT_LT(window->board->transform().localScale().x, 0.7f) << "it shrinks";
    w.menu.world.StepSeconds(0.2f);
    EXPECT_EQ(engine::FindObjectOfType<SystemDefenseController>(), nullptr);
    EXPECT_TRUE(In("Shop"));
}

TEST(WaveBanner, ShowsItsNumberAfterTheIntroThenRisesAndGoes) {
    defense_testing::DefenseFixture stage;
    UIGamePlayController& d = stage.driver();
    // The banner is created directly and the panel is never tapped, so no wave opens and this is
    // the banner under test.
    engine::GameObject* go = engine::Instantiate(content::kWaveBannerTemplate, {}, 0.f, &d.pointMid->transform());
    auto* banner = go->GetComponent<NewWave>();
    banner->SetNumberWave(7);
    // The raw pointer is of no use once the banner removes itself. The weak reference turns false
    // then, and that is what the last line reads.
    const engine::WeakRef<engine::GameObject> ref = go;
    stage.Step();
    EXPECT_FALSE(banner->textMeshWave->gameObject()->activeSelf()) << "hidden during the intro";
    const float y0 = go->transform().position().y;
    stage.StepSeconds(0.65f);
    EXPECT_TRUE(banner->textMeshWave->gameObject()->activeSelf());
    EXPECT_EQ(banner->textMeshWave->text(), "7");
    EXPECT_EQ(banner->skeletonA->AnimationName(), "animation2");
    EXPECT_FLOAT_EQ(go->transform().position().y, y0) << "it waits 0.5 s before it rises";
    // Waiting for the first movement ties the quarter second below to the start of the rise,
    // whatever frame that falls on.
    ASSERT_TRUE(stage.world.StepUntil([&] { return go->transform().position().y > y0; }, 60));
    // 3 of its units (100 pixels each) in 0.5 s: half way after a quarter of a second.
    stage.StepSeconds(0.25f);
    // The full rise is 300 pixels in 0.5 s, so 150 are due here. At 600 pixels a second one frame
    // is about 10, which the margin of 12 covers.
    EXPECT_NEAR(go->transform().position().y - y0, 150.f, 12.f);
    stage.StepSeconds(0.5f);
    EXPECT_FALSE(ref) << "gone once it has risen";
}

} // namespace
