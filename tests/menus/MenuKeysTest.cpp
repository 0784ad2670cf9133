// The desktop keyboard in the menus: the highlight, Return on the tutorial hand, Backspace, and the buttons' keys.
#include "support/MenuFixture.h"

#include "menus/MenuKeys.h"
#include "menus/StageController.h"
#include "platform/core/ScreenSpace.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitBox.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::KeyCode;
using menus_test::In;
using menus_test::MenuFixture;
using G = GameManager;

// A whole tap: one frame with the key down and one with it up, so the next call with the same key
// counts as a new press and not as a held key.
void Key(MenuFixture& menu, KeyCode key) {
    engine::Input::PressKey(key);
    menu.world.Step();
    engine::Input::ReleaseKey(key);
    menu.world.Step();
}

// Empty when there is no MenuKeys or nothing is highlighted. Names need not be unique: two
// tutorial hands in turn are both called "Tutorial".
std::string Selected() {
    auto* keys = engine::FindObjectOfType<MenuKeys>();
    engine::Button* b = keys ? keys->selected() : nullptr;
    return b ? b->gameObject()->name() : "";
}

// Gives screen coordinates, where y grows downwards, so that buttons drawn in different spaces can
// be compared. A missing object records a failure and yields the origin, as a function that
// returns a value cannot use ASSERT.
engine::Vector2 ScreenOf(const std::string& name) {
    const engine::GameObject* go = engine::GameObject::Find(name);
    EXPECT_NE(go, nullptr) << name;
    if (!go) return {};
    const engine::Vector3 p = go->transform().position();
    const auto* box = go->GetComponent<engine::UiHitBox>();
    return engine::ScreenSpace::Of(box ? box->space() : engine::DrawSpace::Ui).ToScreen({p.x, p.y});
}

// Presses the arrow that points most towards NAME until it is highlighted; false when it never is.
bool WalkTo(MenuFixture& menu, const std::string& name) {
    // Positions are read again on each round, because an arrow may land off the straight line.
    // With dx -300 and dy 120 the larger distance wins and Left is pressed; a tie goes sideways.
    // Forty rounds bound a walk that never arrives.
    for (int i = 0; i < 40 && Selected() != name; ++i) {
        const engine::Vector2 from = ScreenOf(Selected()), to = ScreenOf(name);
        const float dx = to.x - from.x, dy = to.y - from.y;
        if (std::fabs(dx) >= std::fabs(dy))
            Key(menu, dx > 0.f ? KeyCode::RightArrow : KeyCode::LeftArrow);
        else
            Key(menu, dy > 0.f ? KeyCode::DownArrow : KeyCode::UpArrow);
    }
    return Selected() == name;
}

TEST(MenuKeys, TheArrowsMoveTheHighlightTheirWayAndReturnClicksTheHighlightedOne) {
    // At Tutorial 5 no hand stands on the map, so the highlight is free to move.
    MenuFixture menu([] { G::Tutorial = 5; });
    menu.world.Step();
    const std::vector<engine::Button*> buttons = MenuKeys::Buttons();
    // Guards the loops below, which would pass without checking anything on an empty list.
    ASSERT_GE(buttons.size(), 10u);
    for (engine::Button* b : buttons)
        EXPECT_TRUE(MenuKeys::Tappable(*b)) << b->gameObject()->name();
    // Locked planets take no tap, so no key reaches them either.
    for (engine::Button* b : buttons)
        EXPECT_NE(b->gameObject()->name(), "Planet1");
    ASSERT_FALSE(Selected().empty());
    // Each arrow goes its own way on the screen, not along a list.
    struct Way {
        // The key and its direction on the screen as a unit vector; down is +y.
        KeyCode key;
        float dx, dy;
    };
    for (const Way& way : {Way{KeyCode::RightArrow, 1.f, 0.f}, Way{KeyCode::DownArrow, 0.f, 1.f},
                           Way{KeyCode::LeftArrow, -1.f, 0.f}, Way{KeyCode::UpArrow, 0.f, -1.f}}) {
        const std::string before = Selected();
        const engine::Vector2 from = ScreenOf(before);
        Key(menu, way.key);
        const engine::Vector2 to = ScreenOf(Selected());
        // An arrow may leave the highlight where it is. If it moves, the dot product must be
        // positive: for Down, a move of (-40, 90) gives 90 and passes, though it also drifts left.
        if (Selected() != before) {
            EXPECT_GT((to.x - from.x) * way.dx + (to.y - from.y) * way.dy, 0.f) << before << " to " << Selected();
        }
    }
    ASSERT_TRUE(WalkTo(menu, "Planet0"));
    Key(menu, KeyCode::Return);
    menu.world.Step(40);
    EXPECT_EQ(engine::FindObjectsOfType<StageController>().size(), 10u);
    // The window is on top now: its buttons take the keys, the map's do not.
    for (engine::Button* b : MenuKeys::Buttons())
        EXPECT_TRUE(b->gameObject()->name() == "btnClose" || b->GetComponent<StageController>())
            << b->gameObject()->name();
    // Backspace acts on the topmost window, here the planet's, and the 40 steps let it close.
    Key(menu, KeyCode::Backspace);
    menu.world.Step(40);
    EXPECT_TRUE(engine::FindObjectsOfType<StageController>().empty());
}

TEST(MenuKeys, ReturnFollowsTheTutorialHand) {
    MenuFixture menu;
    menu.world.Step();
    EXPECT_EQ(Selected(), "Tutorial");
    // Return clicks the highlighted hand, which moves the tutorial on by one step.
    Key(menu, KeyCode::Return);
    EXPECT_EQ(G::TutorialNoSave, 1);
    menu.world.Step(40);
    // The new hand has the same name as the old one, so the name alone does not show progress; the
    // counter reaching 2 does. Space clicks just as Return does.
    EXPECT_EQ(Selected(), "Tutorial") << "the new hand on stage 1 takes the highlight";
    Key(menu, KeyCode::Space);
    EXPECT_EQ(G::TutorialNoSave, 2);
    EXPECT_TRUE(In("LoadingGamePlay"));
}

TEST(MenuKeys, EachButtonsKeyWorksWhileItsScreenIsOnTop) {
    {
        // A fresh menu for each block, since this one and the last end in another scene.
        MenuFixture menu([] {
            G::Tutorial = 5;
            G::key_stage = 5;
        });
        Key(menu, KeyCode::Alpha3);
        EXPECT_TRUE(In("Shop")) << "the stage keys belong to the planet window";
        ASSERT_TRUE(menu.Press("Planet0"));
        menu.world.Step(40);
        // The digit is one more than the stage's index: 7 means index 6, beyond key_stage 5, so
        // nothing starts, while 3 starts G::stage 2.
        Key(menu, KeyCode::Alpha7);
        EXPECT_TRUE(In("Shop")) << "stage 7 is locked";
        Key(menu, KeyCode::Alpha3);
        EXPECT_EQ(G::stage, 2);
        EXPECT_TRUE(In("LoadingGamePlay"));
    }
    {
        MenuFixture menu([] { G::Tutorial = 5; });
        // Backspace depends on what is on top: it leaves the panel that S opened, and later closes
        // the language dialog. The waits let the panel slide; the dialog needs none.
        Key(menu, KeyCode::S);
        menu.world.StepSeconds(0.6f);
        EXPECT_TRUE(engine::GameObject::Find("btnBack"));
        Key(menu, KeyCode::Backspace);
        menu.world.StepSeconds(0.8f);
        EXPECT_FALSE(engine::GameObject::Find("btnBack"));
        EXPECT_TRUE(engine::GameObject::Find("btnShop"));
        Key(menu, KeyCode::L);
        EXPECT_TRUE(engine::GameObject::Find("LanguageDialog"));
        Key(menu, KeyCode::Backspace);
        EXPECT_FALSE(engine::GameObject::Find("LanguageDialog"));
    }
    {
        MenuFixture menu([] {
            G::Tutorial = 5;
            G::levelPlayer = 20;
        });
        // The key works straight from the map, with no planet window open, once levelPlayer is 20.
        Key(menu, KeyCode::E);
        EXPECT_EQ(G::stage, 176);
        EXPECT_TRUE(In("LoadingGamePlay"));
    }
}

} // namespace
