// The run: enemies taken into it, the spawn timers armed at its start, and its end.
#include "play/UIGamePlayController.h"

#include "enemies/EnemyController.h"
#include "enemies/EnemyKind.h"
#include "platform/core/Log.h"
#include "play/RunEnd.h"
#include "state/GameManager.h"

#include <algorithm>

float UIGamePlayController::SpawnHeight(int kind) {
    if (kind == EnemyKind::kFloater) return kSpawnY35;
    if (kind == EnemyKind::kHoverShooter) return kSpawnY13;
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

RunEnd::Run UIGamePlayController::RunFacts() const {
    RunEnd::Run run;
    run.crrStage = crrStage;
    run.countKill = countKill;
    run.countKillArena = countKillArena;
    run.coinPVP = coinPVP;
    run.gemPVP = gemPVP;
    run.countWave = countWave;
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
    if (wavesStarted_) return;
    wavesStarted_ = true;
    InstanceEnemy();
}

bool UIGamePlayController::checkListEnemyDie(int number) const {
    // Every listed enemy counts, a dying one too, until its fade (or its split) takes it off the list.
    const auto listed = std::count_if(GameManager::AllEnemy.begin(), GameManager::AllEnemy.end(),
                                      [](const auto& entry) { return static_cast<bool>(entry); });
    return listed <= number;
}
