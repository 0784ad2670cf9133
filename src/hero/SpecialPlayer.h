#pragma once
// Parts of a melee weapon model that the hero shows by itself: the weapon's extra effect object and
// the two effects of a weapon at its full level. The weapon templates fill these in.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

class SpecialPlayer : public engine::Behaviour {
  public:
    engine::WeakRef<engine::GameObject> special;
    engine::WeakRef<engine::GameObject> EffFullWeapon1;
    engine::WeakRef<engine::GameObject> EffFullWeapon2;
};
