/*
 * Throws each ragdoll part up and to one side with its own random force; isLeft must be set before
 * the parts are built, since it is read here.
 */
#include "enemies/ExplosionRagdoll2D.h"

#include "platform/core/Random.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr int kMaxSideways = 150;

} // namespace

void ExplosionRagdoll2D::OnPartBuilt(engine::Rigidbody2D& part) {
    part.SetFreezeRotation(true);
    const int up = engine::Random::Range(200, 400);
    const int side = engine::Random::Range(0, kMaxSideways + 1);
    part.AddForce({static_cast<float>(isLeft ? -side : side), static_cast<float>(up)});
}
