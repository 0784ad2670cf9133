#pragma once
// A 2D ragdoll for a skeleton on the same object: Apply() hides the figure and throws its parts
// (head, torso, arm, leg) as child objects, each a Rigidbody2D with a BoxCollider2D, launched with
// `launch` as an impulse. The torso is the root body. Subclasses may shape each part as it is built.
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"
#include "platform/physics/PhysicsTypes.h"

#include <vector>

namespace engine {

class Rigidbody2D;

class SkeletonRagdoll2D : public Behaviour {
  public:
    // Part settings, read when Apply builds the parts.
    float gravityScale = 1.f;
    int colliderLayer = 0;
    Vector2 launch{0.f, 2.f}; // impulse on every part; the arm and leg also spread sideways
    // The figure's mass: the parts are not jointed, so a push on the root body moves each of them as it
    // would move the whole figure.
    float mass = 20.f;
    float drag = 0.f;             // each part's linear drag in the air
    PhysicsMaterial2D material{}; // each part against what it lands on

    // Once per ragdoll; without a SkeletonAnimation on the object it is logged and does nothing.
    void Apply();
    bool applied() const { return applied_; }
    // The torso's body; nullptr before Apply and once the part is gone.
    Rigidbody2D* RootRigidbody() const;
    const std::vector<WeakRef<Rigidbody2D>>& parts() const { return parts_; }

  protected:
    virtual void OnPartBuilt(Rigidbody2D& /*part*/) {}

  private:
    bool applied_ = false;
    std::vector<WeakRef<Rigidbody2D>> parts_;
};

} // namespace engine
