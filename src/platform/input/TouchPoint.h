#pragma once
// One finger on the screen in one frame, with the interface object picked under it.
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

#include <cstdint>

namespace engine {

// Began: the first frame the finger is down. Ended: the frame it lifted (the last frame it is listed).
enum class TouchPhase { Began, Moved, Stationary, Ended };

struct TouchPoint {
    int64_t fingerId = 0;
    Vector2 position;      // screen pixels, origin top-left, y down
    Vector2 deltaPosition; // since the previous frame
    TouchPhase phase = TouchPhase::Began;
    WeakRef<GameObject> picked; // empty when nothing pickable is under the finger

    bool down() const { return phase != TouchPhase::Ended; }
};

} // namespace engine
