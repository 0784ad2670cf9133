#pragma once
// Debug outlines of the physics colliders in world space: triggers yellow, colliders of a moving
// body green, the rest (static, kinematic) blue.
#include "platform/core/Canvas.h"

namespace engine {

class ColliderOutlines {
  public:
    static void Draw(Canvas& canvas);
};

} // namespace engine
