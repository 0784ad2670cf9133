#include "combat/LiveEnemies.h"

#include "combat/MeleeTarget.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/WeakRef.h"
#include "state/GameManager.h"

#include <vector>

void ForLiveEnemies(const std::function<void(engine::GameObject&, MeleeTarget&)>& visit) {
    const std::vector<engine::WeakRef<engine::GameObject>> entries = GameManager::AllEnemy;
    for (const auto& entry : entries) {
        // Read at each step: an earlier hit of this walk may have destroyed or killed the entry.
        engine::GameObject* go = entry.get();
        if (!go) continue;
        MeleeTarget* enemy = go->GetComponent<MeleeTarget>();
        if (!enemy) {
            engine::Log::Error("hit scan: \"{}\" is listed as an enemy but is none; passed by", go->name());
            continue;
        }
        if (!enemy->Dead()) visit(*go, *enemy);
    }
}
