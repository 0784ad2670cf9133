#pragma once
// The walk every area hit makes over the enemies of the stage.
#include <functional>

namespace engine {
class GameObject;
}
class MeleeTarget;

// Calls VISIT for each live enemy of GameManager::AllEnemy as the list stood when the walk began: a hit may kill an
// enemy that then leaves the list at once (a split), and no enemy in reach may be passed over for it. Destroyed and
// dead entries are skipped, read at each step.
void ForLiveEnemies(const std::function<void(engine::GameObject&, MeleeTarget&)>& visit);
