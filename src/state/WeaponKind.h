#pragma once
// Every melee weapon by the name the shop gives it. A kind is GameManager::idWp, the hero's idWp and the id in
// the weapon's template name ("Wp/" and the kind). Code that asks about a weapon names it here; a new weapon
// or rule is one more line here.
namespace WeaponKind {

inline constexpr int kCount = 12;

inline constexpr int kPunch = 0; // bare fists: two skills, no glow, no hit effect, 20 levels
inline constexpr int kNunchaku = 1;
inline constexpr int kSword = 2; // lent for the tutorial's weapon stage
inline constexpr int kDoubleBlade = 3;
inline constexpr int kShuriken = 4;
inline constexpr int kGiantSword = 5;
inline constexpr int kShieldAndSword = 6;
inline constexpr int kHammer = 7;
inline constexpr int kScythe = 8;
inline constexpr int kLongSword = 9; // its summoned sword floats by the hero
inline constexpr int kWhipSword = 10;
inline constexpr int kMace = 11;

constexpr bool IsKnown(int weapon) { return weapon >= 0 && weapon < kCount; }

// Carries the `special` effect of its model.
constexpr bool HasSpecial(int weapon) { return weapon == kNunchaku || weapon == kSword || weapon == kGiantSword; }
// The special shows while the weapon strikes and hides while the hero runs; the giant sword's the other way round.
constexpr bool ShowsSpecialInAction(int weapon) { return weapon == kNunchaku || weapon == kSword; }
// Wears a second glow at its full level.
constexpr bool HasSecondGlow(int weapon) { return weapon >= kHammer; }

} // namespace WeaponKind
