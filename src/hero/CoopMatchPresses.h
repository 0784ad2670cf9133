#pragma once
// The co-op match as the attack and gun buttons see it: it hands each press to its local fighter.
// The co-op match controller derives from this, so the buttons need not depend on the co-op mode.
#include "platform/core/Behaviour.h"

class CoopMatchPresses : public engine::Behaviour {
  public:
    virtual void OnPlayerAttack() = 0;
    virtual void OnPlayerGun() = 0;
};
