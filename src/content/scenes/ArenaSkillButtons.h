#pragma once
// The local arena fighter's three skill buttons: handed to the fighter once it is there (its zodiac power cuts
// their cooldowns), showing the skills of the melee weapon it holds (the third only past the fists, every
// cooldown over with a new weapon or a respawn), and starting a button's cooldown when its skill starts.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

#include <array>

class IconSkillController;
class PlayerArena;

namespace content {

class ArenaSkillButtons : public engine::Behaviour {
  public:
    std::array<engine::WeakRef<IconSkillController>, 3> buttons; // scene

    void Update() override;

  private:
    void ShowWeapon(int weapon);

    engine::WeakRef<PlayerArena> fighter_;
    int weapon_ = -1;
    bool dead_ = false;
    std::array<bool, 3> inUse_{};
};

} // namespace content
