#pragma once
// The real "GamePlay" scene with its play-scene driver, headless at a fixed step. The game state a case sets
// in `loadout` is in place before the scene is built (the driver reads the mode flags when it wakes) and
// before anything in it starts; the first frame then starts the run.
#include "content/GamePlayScene.h"
#include "content/PlayStage.h"
#include "enemies/EnemyController.h"
#include "hero/PlayerController.h"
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

namespace play_testing {

// The listed enemies that are not dead, in list order.
inline std::vector<EnemyController*> Living() {
    std::vector<EnemyController*> out;
    for (const auto& entry : GameManager::AllEnemy)
        if (entry)
            if (auto* e = entry->GetComponent<EnemyController>(); e && !e->isdeath) out.push_back(e);
    return out;
}

class PlayDriverStage {
  public:
    explicit PlayDriverStage(const std::function<void()>& loadout = {}, uint32_t seed = 3)
        : world(testing_support::Scenario::Config{seed, {}, {}}) {
        world.Boot("GamePlay");
        GameManager::Tutorial = 5;
        GameManager::idPet = -1;
        if (loadout) loadout();
        // The play scene with its driver, whether or not the scene builds one itself.
        engine::SceneManager::RegisterScene("GamePlay", [] {
            content::BuildGamePlayScene();
            if (engine::FindObjectOfType<UIGamePlayController>()) return;
            if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player"))
                content::BuildPlayStage(*hero->GetComponent<PlayerController>());
        });
        engine::SceneManager::LoadSceneImmediate("GamePlay");
        world.Step();
    }

    UIGamePlayController& driver() const {
        auto* d = engine::FindObjectOfType<UIGamePlayController>();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    engine::GameObject& hero() const { return *engine::GameObject::FindWithTag("Player"); }

    static bool Shown(const engine::WeakRef<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

    void Step(int frames = 1) { world.Step(frames); }
    void StepSeconds(float seconds) { world.StepSeconds(seconds); }

    testing_support::Scenario world;
};

} // namespace play_testing
