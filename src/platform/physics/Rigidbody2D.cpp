/*
 * Forwards a body component's settings, motion and forces to its Box2D body while it has one, and
 * keeps what it can in fields while it has none. Enabling registers it with the current world;
 * disabling or destroying it takes it out. Force-mode pushes and move targets only queue here for
 * the next fixed step, while impulses, velocities and poses act at once. Angles are degrees for
 * callers and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/B2Convert.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <cmath>

namespace engine {

using b2convert::FromB2;
using b2convert::ToB2;

Rigidbody2D::~Rigidbody2D() {
    if (physics_) physics_->RemoveBody(this);
}

void Rigidbody2D::OnEnable() { PhysicsWorld::Current().AddBody(this); }

void Rigidbody2D::OnDisable() {
    if (physics_) physics_->RemoveBody(this);
}

// The cast is needed because the pose getters are const while a teleport changes the body. With
// autoSyncTransforms off, they report the body's pose even if the transform has moved since.
void Rigidbody2D::SyncPose() const {
    if (physics_ && body_ && physics_->autoSyncTransforms) physics_->TeleportBody(const_cast<Rigidbody2D*>(this));
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (!body_) return;
    body_->SetType(ToB2(type));
    // SetType makes Box2D recompute the mass from fixture densities, so the configured mass has to
    // be applied again.
    physics_->ApplyMass(this);
    body_->SetAwake(true);
}

void Rigidbody2D::SetSimulated(bool on) {
    simulated_ = on;
    if (body_) body_->SetEnabled(on);
}

Vector2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (type_ == RigidbodyType2D::Static) return;
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (type_ == RigidbodyType2D::Static || freezeRotation()) return;
    angularVelocity_ = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) {
        body_->SetGravityScale(scale);
        // Box2D does not integrate a sleeping body, so without this a resting one would ignore the
        // new scale until something else woke it.
        body_->SetAwake(true);
    }
}

float Rigidbody2D::mass() const {
    // Box2D reports zero mass for static and kinematic bodies, so those return the stored value
    // even with auto mass on.
    if (body_ && type_ == RigidbodyType2D::Dynamic && useAutoMass_) return body_->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    // The floor keeps the divisions by mass_ in the bodiless impulse paths finite: a mass of 0
    // becomes 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (body_) physics_->ApplyMass(this);
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    useAutoMass_ = on;
    if (body_) physics_->ApplyMass(this);
}

float Rigidbody2D::inertia() const { return body_ ? body_->GetInertia() : 0.f; }

void Rigidbody2D::SetDrag(float drag) {
    drag_ = std::max(0.f, drag);
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.f, drag);
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetConstraints(int constraints) {
    constraints_ = constraints & RigidbodyConstraints2D::FreezeAll;
    if (!body_) return;
    // Skips the mass work when only position bits changed; those have no Box2D switch and stay in
    // constraints_ alone. A real change also zeroes the angular velocity.
    if (body_->IsFixedRotation() != freezeRotation()) {
        body_->SetFixedRotation(freezeRotation()); // resets the mass data
        physics_->ApplyMass(this);
    }
    body_->SetAwake(true);
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    SetConstraints(on ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                      : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D mode) {
    detection_ = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::position() const {
    SyncPose();
    if (body_) return FromB2(body_->GetPosition());
    return transform()->position();
}

void Rigidbody2D::SetPosition(Vector2 p) {
    Transform& t = *transform();
    t.SetPosition({p.x, p.y, t.position().z});
    if (!body_) return;
    body_->SetTransform(ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    // Recorded after the transform write, so that a sync does not take this call's own change for
    // a move made elsewhere.
    cachedVersion_ = t.version();
}

float Rigidbody2D::rotation() const {
    SyncPose();
    if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
    return transform()->rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = *transform();
    t.SetRotation(degrees);
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
    body_->SetAwake(true);
    cachedVersion_ = t.version();
}

Vector2 Rigidbody2D::worldCenterOfMass() const {
    SyncPose();
    return body_ ? FromB2(body_->GetWorldCenter()) : Vector2(transform()->position());
}

void Rigidbody2D::MovePosition(Vector2 target) { moveTarget_ = target; }

void Rigidbody2D::MoveRotation(float degrees) { moveAngle_ = degrees * Mathf::Deg2Rad; }

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        force_ += force;
        return;
    }
    // Impulses act on dynamic bodies only. With no body, the velocity change is worked out here:
    // an impulse of 6 on a mass of 2 adds 3 units per second.
    if (type_ != RigidbodyType2D::Dynamic) return;
    if (body_)
        body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        velocity_ += force / mass_;
}

// Turns the vector by the rotation at the time of the call, not of the step: at 90 degrees, local
// (2, 0) becomes world (0, 2).
void Rigidbody2D::AddRelativeForce(Vector2 localForce, ForceMode2D mode) {
    const float a = rotation() * Mathf::Deg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    AddForce({c * localForce.x - s * localForce.y, s * localForce.x + c * localForce.y}, mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        // Kept one by one instead of summed, because each torque depends on its own point's offset
        // from the centre of mass.
        pointForces_.push_back({force, worldPoint});
        return;
    }
    if (type_ != RigidbodyType2D::Dynamic) return;
    if (body_)
        body_->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        velocity_ += force / mass_;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (mode == ForceMode2D::Force) {
        torque_ += torque;
        return;
    }
    if (type_ == RigidbodyType2D::Dynamic && body_) body_->ApplyAngularImpulse(torque, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

// Box2D also zeroes the velocities of a body put to sleep, so waking it later does not resume its
// motion.
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsTouching(const Collider2D* other) const {
    if (!physics_) return false;
    for (const Collider2D* c : physics_->CollidersOf(this))
        if (physics_->IsTouching(c, other)) return true;
    return false;
}

bool Rigidbody2D::IsTouchingLayers(int layerMask) const {
    if (!physics_) return false;
    for (const Collider2D* c : physics_->CollidersOf(this))
        if (c->IsTouchingLayers(layerMask)) return true;
    return false;
}

std::vector<Collider2D*> Rigidbody2D::GetAttachedColliders() const {
    if (!physics_) return {};
    // Attachment can be out of date after re-parenting, so the sync comes before the lookup.
    physics_->SyncForQuery();
    return physics_->CollidersOf(this);
}

} // namespace engine
