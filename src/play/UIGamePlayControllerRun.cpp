// The run: enemies taken into it, the spawn timers armed at its start, and its end.
#include "play/UIGamePlayController.h"

#include "enemies/EnemyController.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/pool/ObjectPool.h"
#include "play/RunEnd.h"
#include "state/GameManager.h"

#include <string>

namespace {

constexpr int kBossSoloOffset = 129;
constexpr int kFloatingBossStage = 164;

} // namespace

float UIGamePlayController::SpawnHeight(int kind) {
    if (kind == 35) return kSpawnY35;
    if (kind == 13) return kSpawnY13;
    return kSpawnY;
}

EnemyController* UIGamePlayController::PrepareEnemy(engine::GameObject* spawned) {
    if (!spawned) return nullptr;
    auto* e = spawned->GetComponent<EnemyController>();
    if (!e) {
        engine::Log::Error("play scene: \"{}\" is no enemy; not taken into the run", spawned->name());
        return nullptr;
    }
    // Anything that walks the live enemies may hit this one from now on.
    e->EnsureStarted();
    e->EnemyKilled.Add([this](EnemyController& sender) { OnDeath(sender); }, this);
    GameManager::AllEnemy.emplace_back(spawned);
    enemy = spawned;
    return e;
}

void UIGamePlayController::InstanceEnemy() {
    if (!loggedNoPacing_) engine::Log::Info("stage {}: its waves are not sent yet", crrStage);
    loggedNoPacing_ = true;
}

void UIGamePlayController::InstanceEnemyEndless() {
    if (!loggedNoPacing_) engine::Log::Info("\"Black Hole\": its batches are not sent yet");
    loggedNoPacing_ = true;
}

void UIGamePlayController::InstanceBossSoLo() {
    Enemy = crrStage - kBossSoloOffset;
    const float x = static_cast<float>(engine::Random::Range(-11, 18));
    PosInstance = {x, crrStage == kFloatingBossStage ? kSpawnY35 : kSpawnY, 0.f};
    const std::string path = "Enemy/" + std::to_string(Enemy);
    PrepareEnemy(pool ? pool->Spawn(path, PosInstance) : engine::Instantiate(path, PosInstance));
}

RunEnd::Run UIGamePlayController::RunFacts() const {
    RunEnd::Run run;
    run.crrStage = crrStage;
    run.countKill = countKill;
    run.countKillArena = countKillArena;
    run.pointMid = pointMid ? &pointMid->transform() : nullptr;
    run.systemJoytick = systemJoytick.get();
    return run;
}

void UIGamePlayController::Win() {
    RunEnd::Win(*this, checkWin, checkLose, [this] { return RunFacts(); });
}

void UIGamePlayController::Lose() {
    RunEnd::Lose(*this, checkWin, checkLose, [this] { return RunFacts(); });
}

void UIGamePlayController::StartInstanceStage1() {
    ShowJoytick();
    InstanceEnemy();
}

bool UIGamePlayController::checkListEnemyDie(int number) const {
    int alive = 0;
    for (const auto& entry : GameManager::AllEnemy) {
        if (!entry) continue;
        const auto* e = entry->GetComponent<EnemyController>();
        if (e && !e->isdeath) ++alive;
    }
    return alive <= number;
}
