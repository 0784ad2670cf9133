// Keys: edges last exactly one frame, feeds made during a frame show from the next one, and our key
// codes are SDL's so the window can feed its events straight in.
#include "platform/core/Behaviour.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "support/Scenario.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testing_support::Scenario;

namespace {

// The three answers about one key in one value, so that a test compares them together and a wrong
// edge can't hide behind a right held state. The order in the braces is held, down, up.
struct KeyState {
    bool held, down, up;
    bool operator==(const KeyState&) const = default;
};

KeyState Read(KeyCode k) { return {Input::GetKey(k), Input::GetKeyDown(k), Input::GetKeyUp(k)}; }

// One key followed through its whole life: fed, pressed, held, released, idle. Each Step moves it
// on by one frame, and an edge seen after one Step must be gone after the next.
TEST(InputKeys, PressAndReleaseEdgesLastOneFrame) {
    Scenario world;
    Input::PressKey(KeyCode::Space);
    EXPECT_EQ(Read(KeyCode::Space), (KeyState{false, false, false})) << "nothing shows before the input phase";
    world.Step();
    EXPECT_EQ(Read(KeyCode::Space), (KeyState{true, true, false}));
    world.Step();
    EXPECT_EQ(Read(KeyCode::Space), (KeyState{true, false, false}));
    Input::ReleaseKey(KeyCode::Space);
    world.Step();
    EXPECT_EQ(Read(KeyCode::Space), (KeyState{false, false, true}));
    world.Step();
    EXPECT_EQ(Read(KeyCode::Space), (KeyState{false, false, false}));
}

// The held state is the one at the end of the feeds, so it is false, while both edges are kept.
// Without them a quick tap between two frames would be lost.
TEST(InputKeys, ATapBetweenTwoFramesShowsBothEdgesInOneFrame) {
    Scenario world;
    Input::PressKey(KeyCode::J);
    Input::ReleaseKey(KeyCode::J);
    world.Step();
    EXPECT_EQ(Read(KeyCode::J), (KeyState{false, true, true}));
    world.Step();
    EXPECT_EQ(Read(KeyCode::J), (KeyState{false, false, false}));
}

TEST(InputKeys, RepeatedDownsAndLoneUpsAreNoEdges) {
    Scenario world;
    Input::FeedKey(KeyCode::A, false); // held before the window had focus
    world.Step();
    EXPECT_EQ(Read(KeyCode::A), (KeyState{false, false, false}));
    // This Step uses up the real down edge, so the state read at the end can only show an edge if
    // the repeat made one.
    Input::FeedKey(KeyCode::A, true);
    world.Step();
    Input::FeedKey(KeyCode::A, true); // key repeat
    world.Step();
    EXPECT_EQ(Read(KeyCode::A), (KeyState{true, false, false}));
}

TEST(InputKeys, AFeedDuringAFrameShowsFromTheNextFrame) {
    Scenario world;
    struct Autoplay : Behaviour {
        std::vector<bool> seen;
        // The press is fed before the key is read in the same Update, yet the first entry is
        // false: the feed waits for the next frame's input phase. The second frame sees the edge,
        // and by the third it is over, though the key is still held.
        void Update() override {
            // An empty list marks the first frame, so the key is pressed once.
            if (seen.empty()) Input::PressKey(KeyCode::K);
            seen.push_back(Input::GetKeyDown(KeyCode::K));
        }
    };
    auto* autoplay = GameObject::Create("autoplay")->AddComponent<Autoplay>();
    world.Step(3);
    EXPECT_EQ(autoplay->seen, (std::vector<bool>{false, true, false}));
}

TEST(InputKeys, ScriptedReleaseOfAKeyNotHeldIsLoggedAndChangesNothing) {
    Scenario world;
    Log::StartCapture();
    Input::ReleaseKey(KeyCode::L);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("not held"));
    // A feed shows after a Step at the earliest, so without this one the check would pass even if
    // the release had been queued.
    world.Step();
    EXPECT_EQ(Read(KeyCode::L), (KeyState{false, false, false}));
}

TEST(InputKeys, KeyCodesAreSdlKeycodes) {
    // SDL gives keys without a character, such as the arrows and F1, their scancode with bit 30
    // set, so these codes need the full 32 bits. The letters are the lower-case characters.
    const std::vector<std::pair<KeyCode, SDL_Keycode>> cases = {
        {KeyCode::Backspace, SDLK_BACKSPACE},
        {KeyCode::Tab, SDLK_TAB},
        {KeyCode::Return, SDLK_RETURN},
        {KeyCode::Escape, SDLK_ESCAPE},
        {KeyCode::Space, SDLK_SPACE},
        {KeyCode::Alpha0, SDLK_0},
        {KeyCode::Alpha9, SDLK_9},
        {KeyCode::A, SDLK_a},
        {KeyCode::J, SDLK_j},
        {KeyCode::Z, SDLK_z},
        {KeyCode::F1, SDLK_F1},
        {KeyCode::F12, SDLK_F12},
        {KeyCode::RightArrow, SDLK_RIGHT},
        {KeyCode::LeftArrow, SDLK_LEFT},
        {KeyCode::DownArrow, SDLK_DOWN},
        {KeyCode::UpArrow, SDLK_UP},
        {KeyCode::LeftControl, SDLK_LCTRL},
        {KeyCode::LeftShift, SDLK_LSHIFT},
        {KeyCode::LeftAlt, SDLK_LALT},
        {KeyCode::RightControl, SDLK_RCTRL},
        {KeyCode::RightShift, SDLK_RSHIFT},
        {KeyCode::RightAlt, SDLK_RALT},
    };
    for (const auto& [ours, sdl] : cases)
        EXPECT_EQ(static_cast<int32_t>(ours), sdl);

    // The same code goes in as SDL's and is read back both as a KeyCode and as SDL's.
    Scenario world;
    Input::FeedKey(SDLK_UP, true);
    world.Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
    EXPECT_TRUE(Input::GetKey(SDLK_UP));
}

} // namespace
