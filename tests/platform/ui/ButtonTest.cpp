// Buttons and toggles driven by fingers through the input layer.
#include "support/UiFixture.h"

#include "platform/core/Behaviour.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using testing_support::Scenario;
using ui_test::MakeBox;
using ui_test::ScreenOf;

namespace {

// The defaulted comparison lets a test check the three counts at once, so an event too many fails
// as surely as a missing one. Literals give them in the order press, release, click.
struct Counts {
    int press = 0, release = 0, click = 0;
    bool operator==(const Counts&) const = default;
};

// Googletest finds this by the type of its argument, so it has to stand in the same namespace as
// Counts.
void PrintTo(const Counts& c, std::ostream* os) {
    *os << "{press " << c.press << ", release " << c.release << ", click " << c.click << "}";
}

// The handlers hold the counts by reference, so the counts must live as long as the button can
// still be touched. The tests declare them as locals and step the world only while those are in
// scope.
Button* Listen(GameObject* go, Counts& counts) {
    auto* b = go->AddComponent<Button>();
    b->AddOnPress([&counts] { ++counts.press; });
    b->AddOnRelease([&counts] { ++counts.release; });
    b->AddOnClick([&counts] { ++counts.click; });
    return b;
}

class UiButtons : public testing::Test {
  protected:
    // Googletest calls this once the fixture is built, so the world already stands when the camera
    // and the collection are set up.
    void SetUp() override {
        ui_test::MakeCamera(true);
        ui_test::RegisterCollection();
    }
    // The step between touch and lift gives the press a frame of its own, so a tap takes two
    // frames. A test that has to act while the finger is down writes the two halves out itself.
    void Tap(Vector2 uiPoint, int64_t finger = 1) {
        Input::Touch(finger, ScreenOf(uiPoint), TouchPhase::Began);
        world.Step();
        Input::Touch(finger, ScreenOf(uiPoint), TouchPhase::Ended);
        world.Step();
    }
    Scenario world;
};

TEST_F(UiButtons, ATapPressesReleasesAndClicksTheButtonUnderTheFinger) {
    Counts counts;
    GameObject* go = MakeBox("attack", {1, 1}, {1, 1}, 1);
    Button* button = Listen(go, counts);
    Input::Touch(1, ScreenOf({1, 1}), TouchPhase::Began);
    world.Step();
    EXPECT_EQ(counts, (Counts{1, 0, 0}));
    // The pressed state is held between the two events, not just reported on the frame of the
    // touch.
    EXPECT_TRUE(button->isPressed());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].picked.get(), go) << "the finger carries the button under it";
    Input::Touch(1, ScreenOf({1, 1}), TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(counts, (Counts{1, 1, 1}));
    EXPECT_FALSE(button->isPressed());
}

TEST_F(UiButtons, AFingerThatSlidesOffBeforeLiftingReleasesWithoutAClick) {
    Counts counts;
    Listen(MakeBox("left", {0, 0}, {1, 1}, 1), counts);
    Input::Touch(1, ScreenOf({0, 0}), TouchPhase::Began);
    world.Step();
    // The finger is off the box by the time it lifts. The button that took the press still gets
    // the release, so the two stay paired, but a click needs the lift to be over the button as
    // well.
    Input::Touch(1, ScreenOf({3, 0}), TouchPhase::Moved);
    world.Step();
    Input::Touch(1, ScreenOf({3, 0}), TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(counts, (Counts{1, 1, 0}));
}

TEST_F(UiButtons, ADisabledHitBoxRefusesTapsWhichReachTheButtonBelow) {
    Counts skill, panel;
    // The boxes overlap at the tapped point and the last argument orders them: skill at 5 lies
    // over panel at 1.
    GameObject* skillGo = MakeBox("skill", {0, 0}, {1, 1}, 5);
    Listen(MakeBox("panel", {0, 0}, {3, 3}, 1), panel);
    Listen(skillGo, skill);
    // Switches off the hit box and not the button. That takes the skill out of the search for what
    // lies under the finger, so the tap goes on to the panel.
    skillGo->GetComponent<UiHitBox>()->SetEnabled(false);
    Tap({0, 0});
    EXPECT_EQ(skill, (Counts{}));
    EXPECT_EQ(panel, (Counts{1, 1, 1}));
    skillGo->GetComponent<UiHitBox>()->SetEnabled(true);
    Tap({0, 0});
    EXPECT_EQ(skill, (Counts{1, 1, 1}));
}

TEST_F(UiButtons, AHitBoxDisabledWhileHeldStillReleasesButGivesNoClick) {
    Counts counts;
    GameObject* go = MakeBox("skill", {0, 0}, {1, 1}, 5);
    Listen(go, counts);
    Input::Touch(1, ScreenOf({0, 0}), TouchPhase::Began);
    world.Step();
    go->GetComponent<UiHitBox>()->SetEnabled(false); // the skill starts its cooldown
    Input::Touch(1, ScreenOf({0, 0}), TouchPhase::Ended);
    world.Step();
    // A press without its release would leave the button held down, so the release comes through
    // even though the box no longer takes touches.
    EXPECT_EQ(counts, (Counts{1, 1, 0}));
}

TEST_F(UiButtons, ADisabledButtonIgnoresTapsAndGivesNoClickForAPressItRefused) {
    Counts counts;
    Button* button = Listen(MakeBox("b", {0, 0}, {1, 1}, 1), counts);
    // The button itself is off this time while its hit box stays on.
    button->SetEnabled(false);
    Input::Touch(1, ScreenOf({0, 0}), TouchPhase::Began);
    world.Step();
    // Enabled again with the finger still down. The lift now meets a working button, but one that
    // never took the press, so neither a release nor a click may follow.
    button->SetEnabled(true);
    Input::Touch(1, ScreenOf({0, 0}), TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(counts, (Counts{}));
}

TEST_F(UiButtons, TheMouseClicksButtonsAndEachFingerHasItsOwnPress) {
    Counts a, b;
    Listen(MakeBox("a", {-2, 0}, {1, 1}, 1), a);
    Listen(MakeBox("b", {2, 0}, {1, 1}, 1), b);
    const Vector2 pa = ScreenOf({-2, 0});
    // The mouse button goes down on a in the same frame as finger 5 touches b, so two presses are
    // open at once.
    Input::FeedMouse(pa.x, pa.y, true);
    Input::Touch(5, ScreenOf({2, 0}), TouchPhase::Began);
    world.Step();
    // Lifts the mouse alone. Finger 5 is still down, so b keeps its press and gets no release.
    Input::FeedMouse(pa.x, pa.y, false);
    world.Step();
    EXPECT_EQ(a, (Counts{1, 1, 1}));
    EXPECT_EQ(b, (Counts{1, 0, 0}));
}

TEST_F(UiButtons, AHandlerOfADestroyedOwnerIsNotCalled) {
    // An empty component, needed just as an owner whose life a handler can be tied to.
    struct Dialog : Behaviour {};
    GameObject* dialogGo = GameObject::Create("dialog");
    auto* dialog = dialogGo->AddComponent<Dialog>();
    int calls = 0, plain = 0;
    auto* button = MakeBox("close", {0, 0}, {1, 1}, 1)->AddComponent<Button>();
    // The second argument names the owner. The button outlives the dialog, and without that tie it
    // would go on calling into something destroyed.
    button->AddOnClick([&calls] { ++calls; }, dialog);
    button->AddOnClick([&plain] { ++plain; });
    Tap({0, 0});
    Destroy(dialogGo);
    Tap({0, 0});
    // The owned handler heard the first tap alone, the plain one both.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(plain, 2);
}

TEST_F(UiButtons, AToggleFlipsItsStateAndPictureOnEachClick) {
    GameObject* go = MakeBox("music", {0, 0}, {1, 1}, 1);
    // The two names are the pictures for on and off, and the last argument is the starting state.
    auto* toggle = go->AddComponent<Toggle>("btn_music", "btn_music off", true);
    std::vector<std::string> heard;
    toggle->AddOnChange([&heard](bool on) { heard.push_back(on ? "on" : "off"); });
    toggle->AddOnClick([&heard] { heard.push_back("click"); });
    auto* sprite = go->GetComponent<Sprite>();
    world.Step();
    EXPECT_EQ(sprite->spriteName(), "btn_music") << "the picture of the starting state";

    Tap({0, 0});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(sprite->spriteName(), "btn_music off");
    Tap({0, 0});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(sprite->spriteName(), "btn_music");
    // On each click the change is told before the click, so a click handler already sees the new
    // state.
    EXPECT_EQ(heard, (std::vector<std::string>{"off", "click", "on", "click"}));

    heard.clear();
    // The two taps above left the toggle on, so this sets what it already has.
    toggle->SetOn(true);
    EXPECT_TRUE(heard.empty()) << "no change, no change event";
    // The second argument holds back the change event. The picture still has to follow, and does
    // so without a step in between.
    toggle->SetOn(false, false);
    EXPECT_TRUE(heard.empty()) << "a silent change";
    EXPECT_EQ(sprite->spriteName(), "btn_music off");
}

} // namespace
