#pragma once
// A shake of the local position in the screen plane: the object darts between random offsets of up
// to strength, vibrato times a second, and comes back exactly to where it started. The offsets come
// from the tween service's own generator, so shakes never shift the game's random draws.
#include "platform/core/Vec.h"
#include "platform/tween/Tweener.h"

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

struct ShakeOptions {
    float strength = 1.f;
    int vibrato = 10;        // shakes per second
    float randomness = 90.f; // degrees a shake may turn away from straight back
    bool fadeOut = true;     // shakes grow weaker towards the end
};

class ShakeTweener : public Tweener {
  public:
    ShakeTweener(float duration, Transform* transform, ShakeOptions options, uint32_t seed);

  protected:
    bool Begin() override;
    void Apply(float p) override;

  private:
    Transform* transform_;
    float shakeDuration_;
    ShakeOptions options_;
    uint32_t seed_;
    Vector3 start_{};
    std::vector<Vector3> offsets_; // first and last are zero
};

} // namespace engine
