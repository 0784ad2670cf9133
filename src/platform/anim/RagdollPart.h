#pragma once
// One thrown part of a ragdoll, drawn as a box of the skeleton's colour and tint (so a fading
// skeleton fades its parts too).
#include "platform/core/Behaviour.h"
#include "platform/core/Canvas.h"
#include "platform/core/WeakRef.h"

namespace engine {

class SkeletonAnimation;

class RagdollPart : public Behaviour, public Drawable {
  public:
    RagdollPart(SkeletonAnimation* skeleton, Vector2 size) : skeleton_(skeleton), size_(size) {}
    void Draw(Canvas& canvas) override;
    int sortingOrder() const override;

  private:
    WeakRef<SkeletonAnimation> skeleton_;
    Vector2 size_;
};

} // namespace engine
