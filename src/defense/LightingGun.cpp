#include "defense/LightingGun.h"

#include "enemies/EnemyController.h"
#include "platform/core/Time.h"
#include "state/GameManager.h"

#include <cmath>
#include <vector>

void LightingGun::Refresh() {
    damage = DamageAt(level);
    DefenseTower::Refresh();
}

void LightingGun::Update() {
    curTime += engine::Time::deltaTime;
    if (curTime < kStrikeEvery) return;
    // A strike may end an enemy's life, and with it change the list: the enemies in reach are picked first.
    std::vector<engine::WeakRef<engine::GameObject>> struck;
    for (const auto& entry : GameManager::AllEnemy) {
        if (!entry) continue;
        auto* e = entry->GetComponent<EnemyController>();
        if (!e || e->isdeath) continue;
        distance = std::fabs(entry->transform().position().x - X());
        if (distance < kListReach) struck.push_back(entry);
    }
    for (const auto& entry : struck)
        if (entry)
            if (auto* e = entry->GetComponent<EnemyController>()) e->LightingHit(damage);
    curTime = 0.f;
}
