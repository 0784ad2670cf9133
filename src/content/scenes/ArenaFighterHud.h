#pragma once
// The arena screen's link to the local fighter once it is there: the cameras follow it, and its three skill
// buttons are handed to it (its zodiac power cuts their cooldowns), show the skills of the melee weapon it holds
// (the third only past the fists, every cooldown over with a new weapon or a respawn) and cool down from the
// start of each of its skills.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

#include <array>

class IconSkillController;
class PlayerArena;

namespace content {

class ArenaFighterHud : public engine::Behaviour {
  public:
    std::array<engine::WeakRef<IconSkillController>, 3> buttons; // scene

    void Update() override;

  private:
    void Link(PlayerArena& fighter);
    void ShowWeapon(int weapon);

    engine::WeakRef<PlayerArena> fighter_;
    int weapon_ = -1;
    bool dead_ = false;
    std::array<bool, 3> inUse_{};
};

} // namespace content
