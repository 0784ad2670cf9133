#pragma once
// The arena fighter as the attack and gun buttons see it. The arena fighter derives from this, so the
// buttons can press for it without the hero depending on the arena.
#include "platform/core/Behaviour.h"

class ArenaFighterPresses : public engine::Behaviour {
  public:
    virtual void OnclickAttack() = 0;
    virtual void OnclickGun() = 0;
};
