#pragma once
#include "platform/core/Vec.h"

namespace engine {

// A colour multiplied channel by channel by a tint.
constexpr Color Tint(Color c, Color tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

} // namespace engine
