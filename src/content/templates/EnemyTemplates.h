#pragma once
// The enemy templates "Enemy/0".."Enemy/24" and "Enemy/31".."Enemy/46": a skeleton "enemy/<kind>", a
// body on the "Enemy" layer tagged "Enemy" ("EnemyShield" for the shield bearers), a health bar, the
// attack points, the outfit slots, and the values a designer tunes per kind (movement style, speeds,
// reach). Also the outfit atlases "AtlasClothesEnemy/0".."10" and the spawn effect "Show".
#include <vector>

namespace engine {
class GameObject;
}
class EnemyController;

namespace content {

inline constexpr const char* kEnemySprites = "Enemy";
inline constexpr const char* kEnemyLayer = "Enemy";

// The kinds that have a template, in order.
const std::vector<int>& EnemyKinds();

// Builds the enemy of KIND on GO as its template does, with the enemy component that ADD puts on it.
using AddEnemy = EnemyController* (*)(engine::GameObject& go);
void BuildEnemyOfKind(engine::GameObject& go, int kind, AddEnemy add);

// Registers what is not registered yet and checks the skeletons of the kinds (every fault logged).
void RegisterEnemyTemplates();

} // namespace content
