// Fingers: phases derived from each finger's history, the mouse as a finger, taps shorter than a
// frame, the picked object per finger and the touch-down handlers.
#include "platform/core/Behaviour.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using testing_support::Scenario;

namespace {

// The fields of a touch point that these tests compare, without the picked object, so that a whole
// frame's fingers can be written out as one expected list.
struct Seen {
    int64_t id;
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
    bool operator==(const Seen&) const = default;
};

// Keeps the order of touches(), so comparing the result checks the order of the fingers too.
std::vector<Seen> Fingers() {
    std::vector<Seen> out;
    for (const TouchPoint& t : Input::touches())
        out.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    return out;
}

// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as Seen. It
// makes a failed comparison readable.
void PrintTo(const Seen& s, std::ostream* os) {
    *os << "{" << s.id << " phase " << static_cast<int>(s.phase) << " at " << s.position.x << "," << s.position.y
        << " delta " << s.delta.x << "," << s.delta.y << "}";
}

constexpr int64_t kMouse = Input::kMouseFingerId;

TEST(InputTouches, TheMouseIsAFingerWhileItsButtonIsDown) {
    Scenario world;
    struct Step {
        float x, y;
        bool down;
        std::vector<Seen> expected;
    };
    // One row a frame. The delta is the way from the last frame's position: from 100,100 to 120,90
    // is 20,-10. A release that also moves reports Ended with its delta, not Moved.
    const std::vector<Step> steps = {
        {50, 60, false, {}}, // hovering is no finger
        {100, 100, true, {{kMouse, TouchPhase::Began, {100, 100}, {0, 0}}}},
        {100, 100, true, {{kMouse, TouchPhase::Stationary, {100, 100}, {0, 0}}}},
        {120, 90, true, {{kMouse, TouchPhase::Moved, {120, 90}, {20, -10}}}},
        {130, 90, false, {{kMouse, TouchPhase::Ended, {130, 90}, {10, 0}}}},
        {130, 90, false, {}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        Input::FeedMouse(steps[i].x, steps[i].y, steps[i].down);
        world.Step();
        EXPECT_EQ(Fingers(), steps[i].expected) << "step " << i;
    }
    // The pointer keeps its last position after the button is up and the finger is gone.
    EXPECT_EQ(Input::pointerPosition(), (Vector2{130, 90}));
}

// A finger shows one phase a frame, so the second feed waits for the next frame. If the two were
// merged, code that waits for Began would miss the tap.
TEST(InputTouches, ATapShorterThanAFrameBeginsInOneFrameAndEndsInTheNext) {
    Scenario world;
    Input::Touch(3, {10, 20}, TouchPhase::Began);
    Input::Touch(3, {10, 20}, TouchPhase::Ended);
    world.Step();
    EXPECT_EQ(Fingers(), (std::vector<Seen>{{3, TouchPhase::Began, {10, 20}, {0, 0}}}));
    world.Step();
    EXPECT_EQ(Fingers(), (std::vector<Seen>{{3, TouchPhase::Ended, {10, 20}, {0, 0}}}));
    world.Step();
    EXPECT_TRUE(Fingers().empty());
}

TEST(InputTouches, AFingerLiftedAndPutDownAgainWithinAFrameEndsThenBeginsAgain) {
    Scenario world;
    Input::Touch(1, {10, 10}, TouchPhase::Began);
    world.Step();
    Input::Touch(1, {10, 10}, TouchPhase::Ended);
    // The new touch waits its turn behind the Ended one. It then starts a history of its own: its
    // delta is 0,0 and not the 30,30 between the two places.
    Input::Touch(1, {40, 40}, TouchPhase::Began);
    world.Step();
    EXPECT_EQ(Fingers(), (std::vector<Seen>{{1, TouchPhase::Ended, {10, 10}, {0, 0}}}));
    world.Step();
    EXPECT_EQ(Fingers(), (std::vector<Seen>{{1, TouchPhase::Began, {40, 40}, {0, 0}}}));
}

TEST(InputTouches, FingersAreListedInTheOrderTheyWentDown) {
    Scenario world;
    // The ids go down from 7 to 2, so a list sorted by id would fail here. The mouse comes last
    // because it is fed last.
    Input::Touch(7, {1, 1}, TouchPhase::Began);
    world.Step();
    Input::Touch(2, {2, 2}, TouchPhase::Began);
    Input::FeedMouse(3, 3, true);
    world.Step();
    std::vector<int64_t> ids;
    for (const TouchPoint& t : Input::touches())
        ids.push_back(t.fingerId);
    EXPECT_EQ(ids, (std::vector<int64_t>{7, 2, kMouse}));
    EXPECT_EQ(Input::pointerPosition(), (Vector2{1, 1})) << "the pointer is the first finger";
}

TEST(InputTouches, EachFingerCarriesTheObjectPickedUnderIt) {
    Scenario world;
    GameObject* left = GameObject::Create("left");
    // Stands in for a real hit test: left of x = 100 is the object, the rest is empty.
    Input::SetPicker([left](Vector2 p) { return p.x < 100 ? left : nullptr; });
    Input::Touch(1, {50, 50}, TouchPhase::Began);
    Input::Touch(2, {150, 50}, TouchPhase::Began);
    world.Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::touches()[0].picked.get(), left);
    EXPECT_EQ(Input::touches()[1].picked.get(), nullptr);
    // No Step follows, so the touch point is the same one as before; its picked handle itself has
    // to notice that the object is gone.
    Destroy(left);
    EXPECT_EQ(Input::touches()[0].picked.get(), nullptr) << "a destroyed pick reads as empty";
}

// By frame: finger 1 Began; finger 1 Stationary and finger 2 Began; finger 1 Ended, which is left
// out, and finger 2 Stationary. That makes four calls for each handler.
TEST(InputTouches, TouchDownHandlersHearEveryDownFingerEveryFrame) {
    Scenario world;
    // An empty component, there to be the owner that one handler's life is tied to.
    struct Listener : Behaviour {};
    GameObject* owner = GameObject::Create("listener");
    auto* listener = owner->AddComponent<Listener>();
    std::vector<std::pair<int64_t, TouchPhase>> owned, plain;
    Input::AddTouchDownHandler([&](const TouchPoint& t) { owned.push_back({t.fingerId, t.phase}); }, listener);
    // Has no owner, so it is taken off by the id returned here.
    const int plainId = Input::AddTouchDownHandler([&](const TouchPoint& t) {
        plain.push_back({t.fingerId, t.phase});
    });

    Input::Touch(1, {5, 5}, TouchPhase::Began);
    world.Step();
    Input::Touch(2, {9, 9}, TouchPhase::Began);
    world.Step();
    Input::Touch(1, {5, 5}, TouchPhase::Ended);
    world.Step();
    const std::vector<std::pair<int64_t, TouchPhase>> expected = {
        {1, TouchPhase::Began}, {1, TouchPhase::Stationary}, {2, TouchPhase::Began}, {2, TouchPhase::Stationary}};
    EXPECT_EQ(owned, expected) << "an Ended finger is not down";
    EXPECT_EQ(plain, expected);

    // Destroying the object takes its listener component with it, and that is the handler's owner.
    Destroy(owner);
    Input::RemoveTouchDownHandler(plainId);
    // Finger 2 is still down in this frame, so a handler that was still connected would add a
    // fifth entry.
    world.Step();
    EXPECT_EQ(owned.size(), expected.size()) << "a destroyed owner's handler goes quiet";
    EXPECT_EQ(plain.size(), expected.size()) << "a removed handler is not called";
}

TEST(InputTouches, BadTouchesAreLoggedAndIgnored) {
    Scenario world;
    Log::StartCapture();
    // Finger 4 has not begun, so there is nothing to end.
    Input::Touch(4, {1, 1}, TouchPhase::Ended);
    Input::Touch(5, {std::nanf(""), 1}, TouchPhase::Began);
    Input::FeedMouse(std::nanf(""), 0, true);
    Log::StopCapture();
    EXPECT_TRUE(Log::CapturedContains("touch 4 ended but it is not down"));
    EXPECT_TRUE(Log::CapturedContains("touch 5 Began at a position that is not a number"));
    EXPECT_TRUE(Log::CapturedContains("mouse position"));
    // Touches show after a Step, so the list would be empty here even if a bad one had been
    // queued.
    world.Step();
    EXPECT_TRUE(Fingers().empty());
}

} // namespace
