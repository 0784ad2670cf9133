/*
 * Replaces a drawn figure with loose physics bodies. Apply walks a fixed table of part shapes and
 * builds one child object per row, mirrored to match the way the figure faces, then launches it
 * and hands it to OnPartBuilt. The parts are kept in table order, which is how RootRigidbody finds
 * the torso.
 */
#include "platform/anim/SkeletonRagdoll2D.h"

#include "platform/anim/RagdollPart.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

struct PartShape {
    const char* name;
    Vector2 center; // local to the skeleton, feet at the origin, facing right
    Vector2 size;
    float spread; // sideways share of the launch, away from the facing
};

// Torso first: it is the root body.
constexpr PartShape kParts[] = {
    {"torso", {0.f, 0.5f}, {0.5f, 0.8f}, 0.f},
    {"head", {0.f, 1.12f}, {0.4f, 0.4f}, 0.f},
    {"arm", {0.35f, 0.6f}, {0.15f, 0.5f}, 0.5f},
    {"leg", {0.12f, 0.f}, {0.18f, 0.2f}, -0.5f},
};

} // namespace

void SkeletonRagdoll2D::Apply() {
    if (applied_) return;
    auto* skeleton = GetComponent<SkeletonAnimation>();
    if (!skeleton) {
        Log::Warn("SkeletonRagdoll2D on '{}': no SkeletonAnimation to throw", gameObject()->name());
        return;
    }
    // Set only once the skeleton is found, so a call that failed for want of one can be repeated
    // later.
    applied_ = true;
    skeleton->visible = false;
    const float side = skeleton->skeleton.flipX ? -1.f : 1.f;
    for (const PartShape& shape : kParts) {
        GameObject* part = GameObject::Create(gameObject()->name() + "/" + shape.name, transform());
        part->SetLayer(colliderLayer);
        part->transform().SetLocalPosition({shape.center.x * side, shape.center.y, 0.f});
        auto* collider = part->AddComponent<BoxCollider2D>();
        collider->SetSize(shape.size);
        collider->SetSharedMaterial(material);
        part->AddComponent<RagdollPart>(skeleton, shape.size);
        auto* body = part->AddComponent<Rigidbody2D>();
        body->SetGravityScale(gravityScale);
        body->SetDrag(drag);
        // Spread turns part of the upward launch sideways. With launch {0, 2} and the figure
        // facing right, the arm gets x = 2 * 0.5 * -1 = -1 and the leg +1; facing left swaps the
        // signs.
        body->AddForce({launch.x + launch.y * shape.spread * -side, launch.y}, ForceMode2D::Impulse);
        parts_.emplace_back(body);
        // Called last, so an override sees a part that is already set up, launched and listed.
        OnPartBuilt(*body);
    }
}

Rigidbody2D* SkeletonRagdoll2D::RootRigidbody() const { return parts_.empty() ? nullptr : parts_.front().get(); }

} // namespace engine
