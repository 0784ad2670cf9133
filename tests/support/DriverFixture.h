#pragma once
// A real scene with the play-scene driver, headless at a fixed step. The game state a case sets in `loadout` is
// in place before the scene is built (the driver reads the mode flags when it wakes) and before anything in it
// starts; the first frame then starts the run.
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The listed enemies that are not dead, in list order.
inline std::vector<EnemyController*> Living() {
    std::vector<EnemyController*> out;
    for (const auto& entry : GameManager::AllEnemy)
        if (entry)
            if (auto* e = entry->GetComponent<EnemyController>(); e && !e->isdeath) out.push_back(e);
    return out;
}

class DriverFixture {
  public:
    UIGamePlayController& driver() const {
        auto* d = engine::FindObjectOfType<UIGamePlayController>();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    engine::GameObject& hero() const { return *engine::GameObject::FindWithTag("Player"); }

    static bool Shown(const engine::WeakRef<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    void Step(int frames = 1) { world.Step(frames); }
    void StepSeconds(float seconds) { world.StepSeconds(seconds); }

    Scenario world;

  protected:
    // The scene SCENE built by its registered builder; `setUp` runs after the defaults and before the loadout.
    DriverFixture(const std::string& scene, const std::function<void()>& loadout, uint32_t seed,
                  const std::function<void()>& setUp = {})
        : world(Scenario::Config{seed, {}, {}}) {
        world.Boot(scene);
        GameManager::Tutorial = 5;
        GameManager::idPet = -1;
        if (setUp) setUp();
        if (loadout) loadout();
        engine::SceneManager::LoadSceneImmediate(scene);
        world.Step();
    }
};

} // namespace testing_support
