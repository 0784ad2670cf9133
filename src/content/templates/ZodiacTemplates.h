#pragma once
// What the zodiac powers, the pets and the skins need of a play scene: the sign bursts "Zodiac/0".."Zodiac/3", the
// shield bubble "Eff/EffShield", the follower pets "Pet/0".."Pet/3" and the assassin pet "Pet/4", the skin atlases
// "AtlasClothes/0".."14" and the weapon-tier atlases "AtlasWeapon/0".."11" (each made when a hero first holds that
// weapon); the hero's aura and the special button.
namespace engine {
class GameObject;
}
class PlayerController;
class UIGamePlayController;

namespace content {

inline constexpr const char* kZodiacSprites = "Zodiac";
// The slots of a hero skeleton that wear a skin, by slot position.
inline constexpr const char* kSkinSlots[] = {"wear_head",  "wear_neck", "wear_neck2", "wear_hand",
                                             "wear_hand2", "wear_trim", "wear_leg",   "wear_leg2"};

// Registers what is not registered yet.
void RegisterZodiacTemplates();
// A hero skeleton template GO (weapon WEAPON, or -1 for a gun skeleton) dresses in the saved skin, and a weapon
// skeleton shows its weapon by tier.
void AddSkinDressing(engine::GameObject& go, int weapon);
// The aura the hero wears while a power lasts (hidden).
void AddZodiacAura(PlayerController& hero);
// The special button presses the hero's power, by tap or key, while its tap box is on.
void ArmSpecialButton(UIGamePlayController& driver, PlayerController& hero);

} // namespace content
