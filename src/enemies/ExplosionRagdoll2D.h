#pragma once
// The ragdoll of an enemy blown apart by a skill: every part is built with its rotation frozen and gets
// a push of its own, up and away from the fighter who made the kill, so the figure flies apart part
// by part instead of falling as one piece.
#include "platform/anim/SkeletonRagdoll2D.h"

class ExplosionRagdoll2D : public engine::SkeletonRagdoll2D {
  public:
    // The enemy stood left of its target: the parts fly towards -x.
    bool isLeft = false;

  protected:
    void OnPartBuilt(engine::Rigidbody2D& part) override;
};
