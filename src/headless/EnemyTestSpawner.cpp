#include "headless/EnemyTestSpawner.h"

#include "content/scenes/PlayStage.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/pool/ObjectPool.h"
#include "play/UIGamePlayController.h"
#include "state/GameManager.h"

#include <algorithm>
#include <memory>
#include <string>

void EnemyTestSpawner::Start() {
    engine::Destroy(gameObject());
    float x = kAhead;
    if (engine::GameObject* hero = engine::GameObject::FindWithTag("Player")) x += hero->transform().position().x;
    // Inside the range random spawns use.
    x = std::clamp(x, -11.f, 17.f);
    const engine::Vector3 at{x, UIGamePlayController::SpawnHeight(kind), 0.f};
    const std::string path = "Enemy/" + std::to_string(kind);
    if (auto* driver = engine::FindObjectOfType<UIGamePlayController>()) {
        driver->PrepareEnemy(driver->pool ? driver->pool->Spawn(path, at) : engine::Instantiate(path, at));
        return;
    }
    engine::Log::Warn("enemy {}: no play-scene driver; nobody hears of its death", kind);
    engine::GameObject* go = engine::Instantiate(path, at);
    if (auto* enemy = go ? go->GetComponent<EnemyController>() : nullptr) {
        enemy->EnsureStarted();
        GameManager::AllEnemy.emplace_back(go);
    }
}

namespace headless {

bool SpawnEnemyForTest(int kind) {
    content::RegisterPlayTemplates();
    const std::string path = "Enemy/" + std::to_string(kind);
    if (!engine::Resources::Exists(path)) {
        engine::Log::Error("no enemy of kind {} to place", kind);
        return false;
    }
    auto id = std::make_shared<int>(0);
    *id = engine::SceneManager::AddSceneLoaded([kind, id](const std::string& scene) {
        if (scene != "GamePlay") return;
        engine::SceneManager::RemoveSceneLoaded(*id);
        engine::GameObject::Create("EnemyTestSpawner")->AddComponent<EnemyTestSpawner>()->kind = kind;
    });
    return true;
}

} // namespace headless
