#pragma once
// A play stage kept for the test's own enemies: no waves, none of the early ones, and enemies that stand still
// while they are hit, with health to spare and no critical hits.
#include "enemies/EnemyController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/World.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

#include <string>

namespace hero_testing {

inline void EmptyTheStage() {
    engine::FindObjectOfType<UIGamePlayController>()->CancelInvoke();
    for (const auto& early : GameManager::AllEnemy)
        if (engine::GameObject* go = early.get()) engine::Destroy(go);
    GameManager::AllEnemy.clear();
    GameManager::isStop = true;
}

inline EnemyController* PlaceStandingEnemy(engine::Vector3 at, float health, int kind = 0) {
    engine::GameObject* go = engine::Instantiate("Enemy/" + std::to_string(kind), at);
    EXPECT_NE(go, nullptr);
    if (!go) return nullptr;
    auto* e = go->GetComponent<EnemyController>();
    e->EnsureStarted();
    GameManager::AllEnemy.emplace_back(go);
    e->isShield = e->isInstance = false;
    e->HealthMaxEnemy = e->currentHealthMax = health;
    e->critWp = 0.f;
    return e;
}

} // namespace hero_testing
