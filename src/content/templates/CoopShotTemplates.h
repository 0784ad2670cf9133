#pragma once
// The co-op shots: the fighter's networked bullets, pellets, charge shots, hammer shell, spin disc, double blades,
// sword-and-shield slashes, whip blades and long-sword blades (the hero's looks with `BulletPlayerPUN2` and a
// network view), the enemies' shots "DefenseMultiplayer/EnemyShot/<code>" for codes 10 to 21 (the single-player
// shots' looks with `BulletEnemyPUN`), and the co-op scene's long sword on its scene view.
#include "defense/CoopLongSword.h"

#include <string>

namespace engine {
class GameObject;
}

namespace content {

// The scene's long sword: named so, on this scene view, inactive until a summons.
inline constexpr const char* kCoopLongSword = "LongSword";
inline constexpr int kCoopLongSwordView = CoopLongSword::kViewId;

std::string CoopEnemyShotTemplate(int code);

// Registers what is not registered yet (also the hero's shot and skill templates the co-op fighter's local
// effects and blasts use).
void RegisterCoopShotTemplates();

// The co-op scene's long sword.
engine::GameObject* AddCoopLongSword();

} // namespace content
