#pragma once
// The co-op match's enemies "DefenseMultiplayer/0".."9": template k is the enemy of kind k as "Enemy/k" builds it
// (view, body, skeleton, attack points, outfit), run by the co-op enemy, with a network view and the co-op shots.

namespace engine {
class GameObject;
}

namespace content {

inline constexpr int kCoopEnemyKinds = 10;

// The co-op enemy of any kind of the single-player table, as the co-op templates build theirs.
void BuildCoopEnemy(engine::GameObject& go, int kind);

// Registers what is not registered yet (and the single-player enemies' pieces they use).
void RegisterCoopEnemyTemplates();

} // namespace content
