/*
 * Collects key, text, mouse and touch events as they arrive and publishes them once per frame, so
 * that key, text and touch queries give the same answer throughout a frame. The feeding functions
 * change only the raw and pending state, apart from the mouse position, which is stored at once.
 * Advance, run as an input system of the world, turns that state into the published sets and touch
 * list and then calls the touch handlers. All of it belongs to the calling thread's world, so
 * events must be fed on the thread that runs the frames.
 */
#include "platform/input/Input.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

const char* PhaseName(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return "Began";
    case TouchPhase::Moved:
        return "Moved";
    case TouchPhase::Stationary:
        return "Stationary";
    case TouchPhase::Ended:
        return "Ended";
    }
    return "?";
}

} // namespace

Input::Input() {
    // The system captures this and is not removed here: the service and the system list both
    // belong to the same world.
    World::Current().AddSystem(
        FramePhase::Input, [this] { Advance(); }, kAdvanceOrder);
}

Input& Input::Self() { return World::Current().Service<Input>(); }

bool Input::GetKey(int32_t sdlKeycode) { return Self().held_.contains(sdlKeycode); }
bool Input::GetKeyDown(int32_t sdlKeycode) { return Self().down_.contains(sdlKeycode); }
bool Input::GetKeyUp(int32_t sdlKeycode) { return Self().up_.contains(sdlKeycode); }

const std::vector<TouchPoint>& Input::touches() { return Self().touches_; }
int Input::touchCount() { return static_cast<int>(Self().touches_.size()); }

Vector2 Input::pointerPosition() {
    const Input& in = Self();
    // A touch that ended this frame is still listed, so its lifting position is reported for that
    // frame; only with no touch listed does the mouse position count.
    return in.touches_.empty() ? in.mouse_ : in.touches_.front().position;
}

void Input::FeedKey(int32_t sdlKeycode, bool down) {
    Input& in = Self();
    // Key repeat sends downs for a held key, and a key held before the window had focus sends a
    // lone up: neither is an edge.
    if (down) {
        if (in.rawHeld_.insert(sdlKeycode).second) in.pendingDown_.insert(sdlKeycode);
    } else if (in.rawHeld_.erase(sdlKeycode) > 0) {
        in.pendingUp_.insert(sdlKeycode);
    }
}

const std::string& Input::inputString() { return Self().text_; }

void Input::FeedText(const std::string& utf8) { Self().pendingText_ += utf8; }

void Input::FeedMouse(float x, float y, bool down) {
    const Vector2 p{x, y};
    if (!Finite(p)) {
        Log::Warn("input: mouse position ({}, {}) is not a number; ignored", x, y);
        return;
    }
    Input& in = Self();
    in.mouse_ = p;
    if (down) {
        in.FingerDown(kMouseFingerId, p);
    } else {
        in.FingerUp(kMouseFingerId, p); // a plain hover when the button is already up
    }
}

void Input::PressKey(KeyCode key) {
    // Only a warning: the press still goes to FeedKey, which drops it because the key is already
    // in rawHeld_.
    if (Self().rawHeld_.contains(static_cast<int32_t>(key)))
        Log::Warn("input: scripted press of key {} that is already held", static_cast<int32_t>(key));
    FeedKey(key, true);
}

void Input::ReleaseKey(KeyCode key) {
    if (!Self().rawHeld_.contains(static_cast<int32_t>(key))) {
        Log::Warn("input: scripted release of key {} that is not held; ignored", static_cast<int32_t>(key));
        return;
    }
    FeedKey(key, false);
}

void Input::Touch(int64_t fingerId, Vector2 screen, TouchPhase phase) {
    if (!Finite(screen)) {
        Log::Warn("input: touch {} {} at a position that is not a number; ignored", fingerId, PhaseName(phase));
        return;
    }
    Input& in = Self();
    if (phase == TouchPhase::Ended) {
        if (!in.FingerUp(fingerId, screen)) Log::Warn("input: touch {} ended but it is not down; ignored", fingerId);
        return;
    }
    const Finger* f = in.FindFinger(fingerId);
    // Began is not required to start a touch: Moved or Stationary for a finger that is not down
    // also puts it down, through FingerDown.
    if (phase == TouchPhase::Began && f && f->down)
        Log::Warn("input: touch {} began while already down; taken as a move", fingerId);
    in.FingerDown(fingerId, screen);
}

void Input::SetPicker(Picker picker) { Self().picker_ = std::move(picker); }

int Input::AddTouchDownHandler(TouchHandler handler, const Component* owner) {
    return Self().touchDown_.Add(std::move(handler), owner);
}

void Input::RemoveTouchDownHandler(int id) { Self().touchDown_.Remove(id); }

Input::Finger* Input::FindFinger(int64_t id) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    return it == fingers_.end() ? nullptr : &*it;
}

// Queues a transition only when the finger was up; otherwise just the latest position changes. A
// press at x = 10 dragged to 30 before the next frame therefore shows as Began at 10, then as
// Moved at 30 with a delta of 20.
void Input::FingerDown(int64_t id, Vector2 screen) {
    Finger* f = FindFinger(id);
    if (!f) f = &fingers_.emplace_back(Finger{id, screen, false, {}});
    if (!f->down) {
        f->down = true;
        f->pending.push_back({true, screen});
    }
    f->latest = screen;
}

// Returns false and changes nothing if the finger is not down, which lets FeedMouse call it for
// every hover.
bool Input::FingerUp(int64_t id, Vector2 screen) {
    Finger* f = FindFinger(id);
    if (!f || !f->down) return false;
    f->down = false;
    f->pending.push_back({false, screen});
    f->latest = screen;
    return true;
}

void Input::Advance() {
    AdvanceKeys();
    AdvanceTouches();
    DispatchTouchDown();
}

// Edges are handed over and the pending sets cleared, so each edge lasts exactly one frame. A key
// tapped between two frames is in down_ and up_ together but not in held_.
void Input::AdvanceKeys() {
    held_ = rawHeld_;
    down_ = std::move(pendingDown_);
    up_ = std::move(pendingUp_);
    pendingDown_.clear();
    pendingUp_.clear();
    text_ = std::move(pendingText_);
    pendingText_.clear();
}

// Each finger shows at most one transition per frame, so a tap shorter than a frame still reads as
// Began in one frame and Ended in the next. Pending transitions alternate and the first one is always
// the opposite of what the finger showed last frame.
void Input::AdvanceTouches() {
    std::vector<TouchPoint> next;
    std::set<int64_t> listed, shownDown;
    for (const TouchPoint& prev : touches_) {
        // A touch that ended last frame drops out here and stays unlisted, so the second loop may
        // begin it again: down, up, down before one frame gives Began, Ended, Began over three
        // frames.
        if (!prev.down()) continue;
        listed.insert(prev.fingerId);
        Finger* f = FindFinger(prev.fingerId);
        TouchPoint t = prev;
        // A queued release ends the touch where the finger was lifted, not at the latest position,
        // which may already belong to a new press. With no finger record left, it ends where it
        // was last shown.
        if (!f || (!f->pending.empty() && !f->pending.front().down)) {
            if (f) {
                t.position = f->pending.front().position;
                f->pending.pop_front();
            }
            t.phase = TouchPhase::Ended;
        } else {
            t.position = f->latest;
            t.phase = t.position == prev.position ? TouchPhase::Stationary : TouchPhase::Moved;
            shownDown.insert(t.fingerId);
        }
        t.deltaPosition = t.position - prev.position;
        next.push_back(t);
    }
    for (Finger& f : fingers_) {
        if (listed.contains(f.id) || f.pending.empty()) continue; // a finger lifted this frame begins again next
        TouchPoint t;
        t.fingerId = f.id;
        t.position = f.pending.front().position;
        t.phase = TouchPhase::Began;
        f.pending.pop_front();
        shownDown.insert(f.id);
        next.push_back(t);
    }
    // Runs after both loops, since they use pointers and references into fingers_. A finger that
    // is already up stays while a transition is queued, or a short tap would lose its release
    // position.
    std::erase_if(fingers_, [&](const Finger& f) { return !f.down && f.pending.empty() && !shownDown.contains(f.id); });
    // Picked anew each frame for every listed touch, ended ones included. The picker runs before
    // touches_ is replaced, so touches() still gives it the previous frame's list.
    for (TouchPoint& t : next)
        t.picked = picker_ ? picker_(t.position) : nullptr;
    touches_ = std::move(next);
}

void Input::DispatchTouchDown() {
    // Handlers added by a handler start next frame: every finger goes to the handlers of the frame's
    // start. The copy shares the handlers, so one removed meanwhile stays quiet.
    if (std::none_of(touches_.begin(), touches_.end(), [](const TouchPoint& t) { return t.down(); })) return;
    Signal<const TouchPoint&> handlers = touchDown_;
    // Handlers hear of a touch in every frame it is down, not just when it begins. Input fed by a
    // handler changes fingers_ and the pending state, not the list walked here.
    for (const TouchPoint& t : touches_)
        if (t.down()) handlers.Invoke(t);
}

} // namespace engine
