#pragma once
// A body in the 2D simulation: the colliders on its object and on descendants without a body of their
// own are its fixtures. Its pose follows the transform both ways: moving the transform by code
// teleports the body before the next step or query; after each fixed step a moving body writes its
// position and rotation back to the transform (world values, so objects under a parent work).
// Deactivating the object takes the body out of the simulation and activating puts it back, with
// the velocity it had. Disabling or destroying the component leaves its colliders to the next body
// up, or static. As in Box2D, a kinematic body only touches dynamic ones (no contacts, trigger ones
// included, with static or kinematic colliders); a collider that moves by code is cheaper on a
// Static or Kinematic body than without one (a bodiless collider is rebuilt when it moves).
#include "platform/core/Component.h"
#include "platform/physics/PhysicsTypes.h"

#include <cstdint>
#include <optional>
#include <vector>

class b2Body;

namespace engine {

class PhysicsWorld;

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }
    // Off: kept with its colliders but out of the simulation (no contacts, not found by queries).
    bool simulated() const { return simulated_; }
    void SetSimulated(bool on);

    // World units per second; read from and written to the simulated body.
    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    // Degrees per second.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // The body's mass (default 1), spread over its colliders by area; with useAutoMass the colliders'
    // densities give the mass instead.
    float mass() const;
    void SetMass(float mass);
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool on);
    float inertia() const;
    // Linear and angular damping.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // RigidbodyConstraints2D flags.
    int constraints() const { return constraints_; }
    void SetConstraints(int constraints);
    bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
    void SetFreezeRotation(bool on);
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D mode);

    // The body's pose. Setting teleports the body and moves the transform with it.
    Vector2 position() const;
    void SetPosition(Vector2 p);
    float rotation() const; // degrees
    void SetRotation(float degrees);
    Vector2 worldCenterOfMass() const;
    // Moves the body to the target over the next fixed step (by velocity, so it pushes what it meets).
    void MovePosition(Vector2 target);
    void MoveRotation(float degrees);

    // Force: accumulated and applied over the next fixed step. Impulse: changes the velocity at once.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vector2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();

    // Touching as of the last fixed step, through any of its colliders.
    bool IsTouching(const Collider2D* other) const;
    bool IsTouchingLayers(int layerMask = -1) const;
    std::vector<Collider2D*> GetAttachedColliders() const;
    int attachedColliderCount() const { return static_cast<int>(GetAttachedColliders().size()); }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void SyncPose() const; // teleports the body if the transform moved

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float gravityScale_ = 1.f;
    float mass_ = 1.f;
    bool useAutoMass_ = false;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    int constraints_ = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;
    // Kept while there is no body (not yet enabled, or inactive).
    Vector2 velocity_{};
    float angularVelocity_ = 0.f; // degrees per second

    PhysicsWorld* physics_ = nullptr;
    b2Body* body_ = nullptr;
    uint64_t id_ = 0;
    mutable unsigned cachedVersion_ = 0;
    // Pending for the next fixed step.
    Vector2 force_{};
    float torque_ = 0.f;
    struct PointForce {
        Vector2 force, point;
    };
    std::vector<PointForce> pointForces_;
    std::optional<Vector2> moveTarget_;
    std::optional<float> moveAngle_; // radians
    // Saved around a MovePosition step, restored after it.
    Vector2 savedVelocity_{};
    float savedAngular_ = 0.f;
    Vector2 frozenPos_{};
};

} // namespace engine
