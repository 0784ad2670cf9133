#pragma once
// Paints a skill effect's pictures in the colour of the blade that made it: the "weapon" slot of the hero's
// melee skeleton, read each time the effect is shown (pooled effects come back for another weapon too).
// Without a hero, or a blade without a colour, the pictures keep their own.
#include "platform/core/Behaviour.h"
#include "platform/core/Vec.h"

#include <optional>

class WeaponColour : public engine::Behaviour {
  public:
    void OnEnable() override;

    // The blade colour of the hero of this world, if it has one.
    static std::optional<engine::Color> OfHero();
};
