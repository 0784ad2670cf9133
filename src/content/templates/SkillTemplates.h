#pragma once
// What the weapon skills place in the world: the sword and shield's and the double blades' slashes, the cloud's
// bursts and the mace's blow (effects that hit on both sides of them), the spin's disc, the whip's blades and
// swords, the scythe's zones, the shield wall "ShieldSpecial", the long sword's flying blade; and the two swords
// the play scene holds for the blade, the long sword and the soul sword.
#include "platform/core/Vec.h"

#include <string>

class PlayerController;
class SkillLongSword;

namespace engine {
class GameObject;
}

namespace content {

inline constexpr const char* kSkillSprites = "SkillEffects";
inline constexpr const char* kLongSwordBlade = "EffectGP/LongSwordBlade";

// Registers what is not registered yet and checks the skills' skeletons (every fault logged).
void RegisterSkillTemplates();

// An effect (CompleteAnim) on the skeleton of the same path that plays once and hits on its "attack" events.
// A skill's effect hits on both sides (kind 100): a one-sided one would hit as a gun shot, so any other kind is
// logged and the template not registered (false).
// SPRITE of SIZE stands in for its figure.
bool RegisterSkillEffect(const std::string& path, int type, const char* sprite, engine::Vector2 size);

// The spin's disc on GO: its three turning pictures (Skill3Xoay), over a shot GO already carries.
void AddSpinLook(engine::GameObject& go);

// The long sword, active, its blades made from the template BLADE.
SkillLongSword* MakeLongSword(const char* blade);

// Gives the hero the scene's long sword and soul sword, inactive, unless it has them.
void AddSkillSwords(PlayerController& hero);

} // namespace content
