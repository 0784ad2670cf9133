#pragma once
// Skill3Xoay (Vietnamese "xoay", spin): the spin weapon's skill-3 look; see docs/GLOSSARY.md.
// The look of the spin weapon's third skill: two blades turning opposite ways over a base, in the sprites of the
// spin weapon's tier. The projectile on the same object does the flying and the hitting.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

class Skill3Xoay : public engine::Behaviour {
  public:
    int indexXoay = 0;                                   // creator, before the first frame
    engine::WeakRef<engine::GameObject> Up1, Up2, Under; // template
    std::array<std::string, 6> nameSpriteUP{"Xoay1-2", "Xoay2-2", "Xoay3-2", "Xoay4-2", "Xoay5-2", "Xoay6-2"};
    std::array<std::string, 6> nameSpriteUnder{"Xoay1-1", "Xoay2-1", "Xoay3-1", "Xoay4-1", "Xoay5-1", "Xoay6-1"};

    static constexpr float kTurnTime = 0.5f;

    void Start() override;
    void SetIndex();
};
