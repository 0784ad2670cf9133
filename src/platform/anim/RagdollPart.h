#pragma once
// One thrown part of a ragdoll, drawn as a box of the skeleton's colour and tint (so a fading
// skeleton fades its parts too). A part that lies still on what it landed on sleeps at once: it will
// not move again unless something wakes it.
#include "platform/core/Behaviour.h"
#include "platform/core/Canvas.h"
#include "platform/core/WeakRef.h"

namespace engine {

class Rigidbody2D;
class SkeletonAnimation;

class RagdollPart : public Behaviour, public Drawable {
  public:
    RagdollPart(SkeletonAnimation* skeleton, Vector2 size) : skeleton_(skeleton), size_(size) {}
    void FixedUpdate() override;
    void Draw(Canvas& canvas) override;
    int sortingOrder() const override;

  private:
    WeakRef<SkeletonAnimation> skeleton_;
    WeakRef<Rigidbody2D> body_;
    Vector2 size_;
};

} // namespace engine
