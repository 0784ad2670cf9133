#pragma once
// The enemy templates "Enemy/0".."Enemy/24" and "Enemy/31".."Enemy/46": a skeleton "enemy/<kind>", a
// body on the "Enemy" layer tagged "Enemy" ("EnemyShield" for the shield bearers), a health bar, the
// attack points, the outfit slots, and the values a designer tunes per kind (movement style, speeds,
// reach). Also the outfit atlases "AtlasClothesEnemy/0".."10" and the spawn effect "Show".
#include <vector>

namespace content {

inline constexpr const char* kEnemySprites = "Enemy";
inline constexpr const char* kEnemyLayer = "Enemy";

// The kinds that have a template, in order.
const std::vector<int>& EnemyKinds();

// Registers what is not registered yet and checks the skeletons of the kinds (every fault logged).
void RegisterEnemyTemplates();

} // namespace content
