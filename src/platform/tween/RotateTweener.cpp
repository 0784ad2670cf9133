/*
 * Chooses the angles a turn runs between.
 */
#include "platform/tween/RotateTweener.h"

#include <cmath>

namespace engine {

RotateTweener::Ends RotateTweener::Resolve(float current, float end) const {
    if (relative()) return {current, current + end};
    if (mode_ == RotateMode::FastBeyond360) return {current, end};
    float delta = std::remainder(end - current, 360.f); // in [-180, 180]
    // An exact half turn goes the positive way from either side.
    if (delta == -180.f) delta = 180.f;
    // From 350 to 10, delta is 20, so the turn runs from -10 to 10.
    return {end - delta, end};
}

} // namespace engine
