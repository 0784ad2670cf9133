#pragma once
// Places one enemy of a kind into a started run, 6 units right of the hero, through the driver as any
// spawn goes, then removes itself. Used to watch a kind at work from the command line.
#include "platform/core/Behaviour.h"

class EnemyTestSpawner : public engine::Behaviour {
  public:
    static constexpr float kAhead = 6.f;

    int kind = 0;

    // Runs after the scene's own start-ups: the driver's reset of the run would drop an earlier enemy.
    void Start() override;
};

namespace headless {

// For watching one kind at work: once the next "GamePlay" scene has started, one enemy of KIND comes 6 units
// to the right of the hero (held inside the play field). False (logged) when no template is registered
// for the kind.
bool SpawnEnemyForTest(int kind);

} // namespace headless
