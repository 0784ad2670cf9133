// The desktop key map onto the on-screen controls, action edges over several keys, and the
// horizontal axis from keys or the joystick.
#include "platform/input/Controls.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using testing_support::Scenario;

namespace {

using A = ControlAction;
// The key test below checks each key against this list, so an action left out of it would not be
// checked for stray presses.
constexpr A kAllActions[] = {A::MoveLeft, A::MoveRight, A::Jump,    A::Attack, A::Gun,   A::Skill1,
                             A::Skill2,   A::Skill3,    A::Special, A::Potion, A::Pause, A::Back};

// The key list of README.md, "Controls".
TEST(Controls, EachDefaultKeyPressesItsActionAndNoOther) {
    const std::vector<std::pair<KeyCode, ControlAction>> cases = {
        {KeyCode::LeftArrow, A::MoveLeft},
        {KeyCode::A, A::MoveLeft},
        {KeyCode::RightArrow, A::MoveRight},
        {KeyCode::D, A::MoveRight},
        {KeyCode::Space, A::Jump},
        {KeyCode::W, A::Jump},
        {KeyCode::UpArrow, A::Jump},
        {KeyCode::J, A::Attack},
        {KeyCode::K, A::Gun},
        {KeyCode::U, A::Skill1},
        {KeyCode::I, A::Skill2},
        {KeyCode::O, A::Skill3},
        {KeyCode::L, A::Special},
        {KeyCode::H, A::Potion},
        {KeyCode::Escape, A::Pause},
        {KeyCode::P, A::Pause},
        {KeyCode::Backspace, A::Back},
    };
    // Each key goes through three frames: pressed, still held, released.
    for (const auto& [key, action] : cases) {
        // A new world for each key, so that nothing held or pressed in one case shows in the next.
        Scenario world;
        Input::PressKey(key);
        world.Step();
        // Comparing with a == action checks both sides at once: true for the key's own action,
        // false for the others.
        for (ControlAction a : kAllActions) {
            EXPECT_EQ(Controls::IsHeld(a), a == action)
                << "key " << static_cast<int32_t>(key) << " action " << static_cast<int>(a);
            EXPECT_EQ(Controls::WasPressed(a), a == action) << "key " << static_cast<int32_t>(key);
        }
        world.Step();
        EXPECT_TRUE(Controls::IsHeld(action));
        EXPECT_FALSE(Controls::WasPressed(action)) << "a press lasts one frame";
        Input::ReleaseKey(key);
        world.Step();
        EXPECT_TRUE(Controls::WasReleased(action));
        EXPECT_FALSE(Controls::IsHeld(action));
    }
}

// The edges belong to the action and not to the key: it is held while at least one of its keys is
// down, and the press and release come from changes of that combined state.
TEST(Controls, ASecondKeyOfAHeldActionIsNoNewPressAndTheActionEndsWithItsLastKey) {
    Scenario world;
    Input::PressKey(KeyCode::LeftArrow);
    world.Step();
    Input::PressKey(KeyCode::A);
    world.Step();
    EXPECT_TRUE(Controls::IsHeld(A::MoveLeft));
    EXPECT_FALSE(Controls::WasPressed(A::MoveLeft));
    // A is still down, so the action goes on without a release edge.
    Input::ReleaseKey(KeyCode::LeftArrow);
    world.Step();
    EXPECT_TRUE(Controls::IsHeld(A::MoveLeft));
    EXPECT_FALSE(Controls::WasReleased(A::MoveLeft));
    Input::ReleaseKey(KeyCode::A);
    world.Step();
    EXPECT_TRUE(Controls::WasReleased(A::MoveLeft));
}

// Both feeds come before the same Step. The key is up again when the frame reads it, so code that
// looks at IsHeld alone would miss the tap.
TEST(Controls, ATapBetweenFramesIsAPressAndAReleaseInOneFrame) {
    Scenario world;
    Input::PressKey(KeyCode::Space);
    Input::ReleaseKey(KeyCode::Space);
    world.Step();
    EXPECT_TRUE(Controls::WasPressed(A::Jump));
    EXPECT_TRUE(Controls::WasReleased(A::Jump));
    EXPECT_FALSE(Controls::IsHeld(A::Jump));
}

TEST(Controls, HorizontalComesFromTheJoystickWhileItIsOffCentreElseFromTheKeys) {
    struct Case {
        std::vector<KeyCode> keys;
        float joystick;
        float expected;
    };
    // Opposite keys cancel out: -1 + 1 = 0. A joystick at 0.4 overrides the left arrow's -1, and
    // values out of range are clamped, so -3 gives -1 and 2 gives 1.
    const std::vector<Case> cases = {
        {{}, 0.f, 0.f},           {{KeyCode::LeftArrow}, 0.f, -1.f},
        {{KeyCode::D}, 0.f, 1.f}, {{KeyCode::A, KeyCode::RightArrow}, 0.f, 0.f},
        {{}, 0.4f, 0.4f},         {{KeyCode::LeftArrow}, 0.4f, 0.4f},
        {{}, -3.f, -1.f},         {{}, 2.f, 1.f},
    };
    for (const Case& c : cases) {
        Scenario world;
        for (KeyCode k : c.keys)
            Input::PressKey(k);
        // The joystick is set after the keys are fed, but the order has no effect: the result is
        // read after the Step.
        Controls::SetJoystick(c.joystick);
        world.Step();
        EXPECT_FLOAT_EQ(Controls::Horizontal(), c.expected) << "joystick " << c.joystick;
    }
}

TEST(Controls, AJoystickValueThatIsNotANumberIsLoggedAndIgnored) {
    Scenario world;
    // A value other than 0 first, so that ignoring the bad one can be told from resetting to the
    // centre.
    Controls::SetJoystick(-0.5f);
    Log::StartCapture();
    // NaN fails every ordered comparison, so a range clamp alone need not stop it.
    Controls::SetJoystick(std::nanf(""));
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("joystick"));
    // Read without a Step in between: unlike keys, a joystick value counts at once.
    EXPECT_FLOAT_EQ(Controls::Horizontal(), -0.5f);
}

} // namespace
