/*
 * Draws the whole shake as a list of offsets in Begin; Apply then blends between neighbouring
 * offsets by progress. Both ends of the list are zero, which brings the object back to start_.
 */
#include "platform/tween/ShakeTweener.h"

#include "platform/core/Transform.h"
#include "platform/tween/TweenMath.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {

ShakeTweener::ShakeTweener(float duration, Transform* transform, ShakeOptions options, uint32_t seed)
    : Tweener(duration), transform_(transform), shakeDuration_(duration), options_(options), seed_(seed) {}

bool ShakeTweener::Begin() {
    start_ = transform_->localPosition();
    // Half a second at vibrato 10 gives 5 shakes: 4 drawn offsets between two zeros. At least 2
    // are needed for one offset away from the start.
    const int shakes = std::max(2, static_cast<int>(static_cast<float>(options_.vibrato) * shakeDuration_));
    // Seeded afresh here, so beginning again with the same seed draws the same shake.
    std::minstd_rand rng(seed_);
    std::uniform_real_distribution<float> turn(-options_.randomness, options_.randomness);
    float angle = std::uniform_real_distribution<float>(0.f, 360.f)(rng);
    offsets_.assign(1, Vector3{});
    for (int i = 1; i < shakes; ++i) {
        // With 5 shakes the strength falls through 0.8, 0.6, 0.4 and 0.2.
        const float fade = options_.fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(shakes) : 1.f;
        const float rad = angle * Mathf::Deg2Rad;
        offsets_.push_back(Vector3{std::cos(rad), std::sin(rad), 0.f} * (options_.strength * fade));
        angle += 180.f + turn(rng); // back across the start, turned by up to the randomness
    }
    offsets_.push_back(Vector3{});
    return true;
}

void ShakeTweener::Apply(float p) {
    const int segments = static_cast<int>(offsets_.size()) - 1;
    const float x = std::clamp(p, 0.f, 1.f) * static_cast<float>(segments);
    // At p = 1, x equals the number of segments; holding k one lower keeps k + 1 inside the list
    // and lands on the final zero.
    const int k = std::min(static_cast<int>(x), segments - 1);
    const Vector3 offset = tweenmath::Lerp(offsets_[static_cast<size_t>(k)], offsets_[static_cast<size_t>(k + 1)],
                                           x - static_cast<float>(k));
    // Added to the stored start rather than the current position, so offsets do not pile up from
    // step to step.
    transform_->SetLocalPosition(start_ + offset);
}

} // namespace engine
