#pragma once
// A move to an end position in a number of hops: the eased progress moves the object along the
// straight line and each hop lifts it by up to jumpPower on the way.
#include "platform/core/Vec.h"
#include "platform/tween/Tweener.h"

namespace engine {

class Transform;

class JumpTweener : public Tweener {
  public:
    JumpTweener(float duration, Transform* transform, Vector3 end, float jumpPower, int jumps);

  protected:
    bool Begin() override;
    void Apply(float p) override;
    float Length() const override { return Vector3::Distance(start_, end_); }

  private:
    Transform* transform_;
    Vector3 end_;
    float jumpPower_;
    int jumps_;
    Vector3 start_{};
};

} // namespace engine
