/*
 * Places the object on the straight line from its position at Begin to the end, then adds the
 * height of the current hop.
 */
#include "platform/tween/JumpTweener.h"

#include "platform/core/Transform.h"
#include "platform/tween/TweenMath.h"

#include <cmath>

namespace engine {

JumpTweener::JumpTweener(float duration, Transform* transform, Vector3 end, float jumpPower, int jumps)
    : Tweener(duration), transform_(transform), end_(end), jumpPower_(jumpPower), jumps_(jumps) {}

bool JumpTweener::Begin() {
    start_ = transform_->position();
    return true;
}

void JumpTweener::Apply(float p) {
    Vector3 at = tweenmath::Lerp(start_, end_, p);
    // Progress outside 0 to 1, as overshooting curves give, follows the line without a hop.
    if (p > 0.f && p < 1.f) {
        // With 2 jumps, p = 0.25 gives hops = 0.5 and the full jumpPower; p = 0.5 gives s = 0,
        // back on the line.
        const float hops = p * static_cast<float>(jumps_);
        const float s = hops - std::floor(hops);
        at.y += jumpPower_ * 4.f * s * (1.f - s); // a parabola peaking at jumpPower mid-hop
    }
    transform_->SetPosition(at);
}

} // namespace engine
