#pragma once
// Keys and fingers of this world. The state advances once a frame, first thing in the input phase,
// so every reader in a frame sees the same picture; a press or a release reads as an edge for
// exactly one frame, even when both happened between two frames.
//
// Two feeds take the same path: the window feeds device events (FeedKey, FeedMouse, Touch) and tests
// or autoplay feed scripted ones (PressKey, ReleaseKey, Touch). While its button is down the mouse
// is one more finger, kMouseFingerId.
//
// The object under each finger comes from a picker hook: this layer knows nothing of the interface,
// so the UI toolkit registers its picker here (SetPicker) when its first hit box wakes up.
#include "platform/core/Component.h"
#include "platform/core/Signal.h"
#include "platform/core/World.h"
#include "platform/input/KeyCode.h"
#include "platform/input/TouchPoint.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Input : public WorldService {
  public:
    static constexpr int64_t kMouseFingerId = -1;
    // Order of the advance among the input-phase systems; readers of the fresh state order after it.
    static constexpr int kAdvanceOrder = -100;

    using Picker = std::function<GameObject*(Vector2 screen)>;
    using TouchHandler = std::function<void(const TouchPoint&)>;

    Input();

    // Keys, as of this frame.
    static bool GetKey(KeyCode key) { return GetKey(static_cast<int32_t>(key)); }
    static bool GetKeyDown(KeyCode key) { return GetKeyDown(static_cast<int32_t>(key)); }
    static bool GetKeyUp(KeyCode key) { return GetKeyUp(static_cast<int32_t>(key)); }
    static bool GetKey(int32_t sdlKeycode);
    static bool GetKeyDown(int32_t sdlKeycode);
    static bool GetKeyUp(int32_t sdlKeycode);
    // This world's keys, for code that reads several at once.
    static const Input& Keys() { return Self(); }
    bool Held(KeyCode key) const { return held_.contains(static_cast<int32_t>(key)); }
    bool Down(KeyCode key) const { return down_.contains(static_cast<int32_t>(key)); }
    bool Up(KeyCode key) const { return up_.contains(static_cast<int32_t>(key)); }
    // Whether any key is held, went down or went up this frame (most frames none did).
    bool AnyHeld() const { return !held_.empty(); }
    bool AnyDown() const { return !down_.empty(); }
    bool AnyUp() const { return !up_.empty(); }

    // Fingers, as of this frame, in the order they went down; an Ended finger is listed one last frame.
    static const std::vector<TouchPoint>& touches();
    static int touchCount();
    // The first finger's position, else the last mouse position.
    static Vector2 pointerPosition();

    // Text typed since the last frame (UTF-8), for text fields; empty most frames.
    static const std::string& inputString();

    // Device feed.
    static void FeedText(const std::string& utf8);
    static void FeedKey(int32_t sdlKeycode, bool down);
    static void FeedKey(KeyCode key, bool down) { FeedKey(static_cast<int32_t>(key), down); }
    static void FeedMouse(float x, float y, bool down);

    // Scripted feed. Began, Moved and Stationary put the finger down at the position, Ended lifts it;
    // the phase read back is derived from the finger's history, as for a device.
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void Touch(int64_t fingerId, Vector2 screen, TouchPhase phase);

    static void SetPicker(Picker picker);

    // Called in the input phase, every frame, for every finger that is down (not for Ended ones).
    // A handler with an owner goes quiet once the owner is destroyed. Returns an id for removal.
    static int AddTouchDownHandler(TouchHandler handler, const Component* owner = nullptr);
    static void RemoveTouchDownHandler(int id);

  private:
    struct Transition {
        bool down;
        Vector2 position;
    };
    // The raw device side of a finger: its latest state and the downs and ups not yet shown.
    struct Finger {
        int64_t id;
        Vector2 latest;
        bool down = false;
        std::deque<Transition> pending;
    };

    static Input& Self();
    void Advance();
    void AdvanceKeys();
    void AdvanceTouches();
    void DispatchTouchDown();
    Finger* FindFinger(int64_t id);
    void FingerDown(int64_t id, Vector2 screen);
    bool FingerUp(int64_t id, Vector2 screen);

    std::set<int32_t> rawHeld_, pendingDown_, pendingUp_;
    std::set<int32_t> held_, down_, up_;
    std::string pendingText_, text_;

    std::vector<Finger> fingers_;
    std::vector<TouchPoint> touches_;
    Vector2 mouse_;
    Picker picker_;

    Signal<const TouchPoint&> touchDown_;
};

} // namespace engine
