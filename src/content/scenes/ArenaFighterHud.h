#pragma once
// The arena screen's link to the local fighter once it is there: the cameras follow it, and its three skill
// buttons are handed to it (its zodiac power cuts their cooldowns), show the skills of the melee weapon it holds
// (the third only past the fists, every cooldown over with a new weapon or a respawn) and cool down from the
// start of each of its skills. Its own health bar, its ammunition gauge and count with the charge gun's bar (shown in
// the gun form) and the seconds to its respawn stand on the screen.
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

#include <array>

class IconSkillController;
class PlayerArena;
namespace engine {
class ClippedSprite;
class GameObject;
class TextMesh;
} // namespace engine

namespace content {

class ArenaHealthBar;

class ArenaFighterHud : public engine::Behaviour {
  public:
    std::array<engine::WeakRef<IconSkillController>, 3> buttons; // scene
    engine::WeakRef<ArenaHealthBar> health;                      // scene
    engine::WeakRef<engine::GameObject> ammo;                    // scene: the gauge's holder
    std::array<engine::WeakRef<engine::GameObject>, 16> pips;    // scene
    engine::WeakRef<engine::TextMesh> bullets;                   // scene: shots left of the magazine
    engine::WeakRef<engine::ClippedSprite> charge;               // scene: the charge gun's bar
    engine::WeakRef<engine::TextMesh> respawn;                   // scene

    void Update() override;

  private:
    void Link(PlayerArena& fighter);
    void ShowWeapon(int weapon);
    void ShowRespawn(const PlayerArena& fighter);
    void ShowBullets(const PlayerArena& fighter);

    engine::WeakRef<PlayerArena> fighter_;
    int weapon_ = -1;
    bool dead_ = false;
    std::array<bool, 3> inUse_{};
};

} // namespace content
