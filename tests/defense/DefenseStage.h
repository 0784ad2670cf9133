#pragma once
// The real "GameDefense" scene, headless at a fixed step. The game state a case sets in `loadout` is in place
// before the scene is built; the first frame then starts the run. Helpers press the scene's keys as a desktop
// player does and place enemies where a case needs them.
#include "defense/DefenseTower.h"
#include "defense/MyTowerController.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"
#include "support/Scenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace defense_testing {

inline std::vector<EnemyController*> Living() {
    std::vector<EnemyController*> out;
    for (const auto& entry : GameManager::AllEnemy)
        if (entry)
            if (auto* e = entry->GetComponent<EnemyController>(); e && !e->isdeath) out.push_back(e);
    return out;
}

class DefenseStage {
  public:
    explicit DefenseStage(const std::function<void()>& loadout = {}, uint32_t seed = 3)
        : world(testing_support::Scenario::Config{seed, {}, {}}) {
        world.Boot("GameDefense");
        GameManager::Tutorial = 5;
        GameManager::idPet = -1;
        GameManager::stageDefense = 0;
        if (loadout) loadout();
        engine::SceneManager::LoadSceneImmediate("GameDefense");
        world.Step();
    }

    UIGamePlayController& driver() const {
        auto* d = engine::FindObjectOfType<UIGamePlayController>();
        EXPECT_NE(d, nullptr);
        return *d;
    }
    MyTowerController& castle() const {
        auto* c = engine::FindObjectOfType<MyTowerController>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    template <class T> T& tower(int slot) const {
        auto* t = castle().systemGun[static_cast<std::size_t>(slot)]->GetComponentInChildren<T>(true);
        EXPECT_NE(t, nullptr);
        return *t;
    }
    engine::GameObject& hero() const { return *engine::GameObject::FindWithTag("Player"); }

    // A key down for a frame and up the next, as a desktop player taps it.
    void Tap(engine::KeyCode key) {
        engine::Input::PressKey(key);
        world.Step();
        engine::Input::ReleaseKey(key);
        world.Step();
    }
    // The intro panel, once it takes taps.
    void Begin() {
        world.StepSeconds(1.1f);
        Tap(engine::KeyCode::Return);
    }

    // The castle's level bought up to LEVEL with diamonds given for it, opening the slots below its look index.
    void CastleTo(int level) {
        MyTowerController& c = castle();
        while (c.level < level) {
            GameManager::totalDiamond = c.level;
            c.OnclickUpgradeTower();
        }
        world.Step();
    }

    // An enemy of KIND standing at X on the ground, listed and heard by the driver; it does not walk.
    EnemyController* Place(int kind, float x) {
        UIGamePlayController& d = driver();
        d.PosInstance = {x, UIGamePlayController::kSpawnY, 0.f};
        engine::GameObject* go = engine::Instantiate("Enemy/" + std::to_string(kind), d.PosInstance);
        EnemyController* e = d.PrepareEnemy(go);
        if (e) e->speed = e->crrSpeed = 0.f;
        return e;
    }

    void Step(int frames = 1) { world.Step(frames); }
    void StepSeconds(float seconds) { world.StepSeconds(seconds); }

    testing_support::Scenario world;
};

} // namespace defense_testing
