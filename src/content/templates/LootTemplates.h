#pragma once
// What enemies throw: coins and gems (the templates an enemy carries), the medal, the defense diamond and the two
// timed power-ups, by resource path, with the tags the hero's pickup reads. Loot bounces on colliders of the
// "Platform" layer, so the ground of a play scene must be on it.
namespace content {

inline constexpr const char* kCoinTemplate = "Coin";
inline constexpr const char* kGemTemplate = "Gem";
inline constexpr const char* kMedalTemplate = "medal";
inline constexpr const char* kDiamondTemplate = "Diamond";
inline constexpr const char* kItemDefTemplate = "itemDef";
inline constexpr const char* kItemDmgTemplate = "itemDmg";
inline constexpr const char* kLootSprites = "Loot";
// The ground's layer, and the layer loot is on (loot passes through other loot).
inline constexpr const char* kPlatformLayer = "Platform";
inline constexpr const char* kLootLayer = "Loot";

// Registers what is not registered yet, and names the two layers.
void RegisterLootTemplates();

} // namespace content
