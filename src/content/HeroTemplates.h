#pragma once
// The hero's templates: "Wp/0".."Wp/11" and "Gun/0".."Gun/10" (a whole hero skeleton holding that
// weapon or gun), the gun-5 charge effect, and the sprites of the hero's play scene.
namespace content {

inline constexpr const char* kHeroSprites = "Hero";
inline constexpr const char* kChargeEffect = "Eff/EffQuenlor";

// Registers what is not registered yet and checks the hero skeletons against the hero's rules (every
// fault logged). The play scenes call it when they are built, so the hero's content is there whichever
// scene comes first.
void RegisterHeroTemplates();

} // namespace content
