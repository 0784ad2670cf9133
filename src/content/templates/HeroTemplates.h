#pragma once
// The hero's templates: "Wp/0".."Wp/11" and "Gun/0".."Gun/10" (a whole hero skeleton holding that
// weapon or gun), the gun-5 charge effect, the marks of the hero's status effects, level-ups and potions, its hit
// number and blood splash, the pickup texts, the enemy barrier, and the sprites of the hero's play scene.
class PlayerController;

namespace content {

inline constexpr const char* kHeroSprites = "Hero";
// The skill buttons: every icon of the skill table, the plain button and the cooldown overlay.
inline constexpr const char* kSkillIcons = "SkillIcons";
inline constexpr const char* kChargeEffect = "Eff/EffQuenlor";
inline constexpr const char* kHeroBlood = "TextmeshBloodPlayer"; // the number of a hit the hero takes
inline constexpr const char* kBloodForce = "BloodForce";
inline constexpr const char* kCoinText = "TextMeshCoin";
inline constexpr const char* kGemText = "TextMeshGem";
inline constexpr const char* kShieldBlock = "ShieldBlockPlayer";

// Registers what is not registered yet and checks the hero skeletons against the hero's rules (every
// fault logged). The play scenes call it when they are built, so the hero's content is there whichever
// scene comes first.
void RegisterHeroTemplates();

// Links a hero of a play scene to the scene's driver: its death loses the run, the first tutorial stage's skill step
// starts the stage, a change of the zodiac gauge redraws it. Once per hero.
void LinkHero(PlayerController& hero);

// Gives a hero of a play scene what the scene fills in for its hits and pickups: the number, splash, pickup-text
// and barrier templates, and the two buff marks it wears (hidden). A hero that has them keeps them.
void AddHeroEffects(PlayerController& hero);

} // namespace content
