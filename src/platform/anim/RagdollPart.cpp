/*
 * Puts a landed ragdoll part to sleep and draws it in its skeleton's colour. The body is looked up
 * on the first physics step and kept as a weak reference. Without a live skeleton, the part draws
 * nothing and sorts at 0.
 */
#include "platform/anim/RagdollPart.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

namespace engine {
namespace {

// Slower than this, a part on the ground has come to rest.
constexpr float kStillSpeed = 0.05f; // units per second
constexpr float kStillSpin = 2.f;    // degrees per second

} // namespace

void RagdollPart::FixedUpdate() {
    if (!body_) body_ = GetComponent<Rigidbody2D>();
    Rigidbody2D* body = body_.get();
    if (!body || !body->IsAwake()) return;
    // Both speeds must be low: 0.04 units per second with a spin of 1.5 passes, but a spin of 3
    // does not. Contact is also required, since a part can be momentarily slow in mid-air.
    if (body->velocity().magnitude() > kStillSpeed || std::fabs(body->angularVelocity()) > kStillSpin) return;
    const auto* collider = GetComponent<Collider2D>();
    if (collider && collider->IsTouchingLayers()) body->Sleep();
}

void RagdollPart::Draw(Canvas& canvas) {
    const SkeletonAnimation* s = skeleton_.get();
    if (!s || !s->valid()) return;
    const Color base = ColorFromName(s->dataName());
    const Color tint = s->skeleton.color;
    const Vector3 scale = transform()->lossyScale();
    canvas.FillRect(DrawSpace::World, transform()->position(),
                    {size_.x * std::fabs(scale.x), size_.y * std::fabs(scale.y)}, transform()->rotation(),
                    {base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a});
}

int RagdollPart::sortingOrder() const {
    const SkeletonAnimation* s = skeleton_.get();
    return s ? s->sortingOrder() : 0;
}

} // namespace engine
