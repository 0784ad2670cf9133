/*
 * Connects the castle's health and level to the run: a fatal hit is passed to the play-scene
 * driver, and upgrades are paid from the shared diamond total.
 */
#include "defense/MyTowerController.h"

#include "enemies/RunOutcome.h"
#include "platform/core/Log.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"

#include <string>

void MyTowerController::Start() {
    HpMax = curHpMax = static_cast<float>(level) * kStartHealthPerLevel;
    checkLevelTower();
}

void MyTowerController::Update() {
    if (TextMeshDiamond) TextMeshDiamond->SetText(std::to_string(GameManager::totalDiamond));
}

void MyTowerController::GetHit(int damage) {
    if (!TakeHit(damage)) return;
    if (_UIGamePlay)
        _UIGamePlay->Lose();
    else
        engine::Log::Error("castle: fallen, but no play-scene driver to end the run");
}

void MyTowerController::OnclickTower() { ShowUpgradePanel(true); }

void MyTowerController::OnclickCloseUpgrade() { ShowUpgradePanel(false); }

void MyTowerController::OnclickUpgradeTower() {
    // The price is the current level, so going from 3 to 4 costs 3, and having exactly 3 is
    // enough.
    if (GameManager::totalDiamond < level) return;
    GameManager::totalDiamond -= level;
    ++level;
    // Must follow the level increase: the first upgrade then fills health to 2 * 100000 = 200000,
    // against 150000 at the start.
    CheckHpMax();
    checkLevelTower();
}

void MyTowerController::CheckHpMax() { FillHealth(static_cast<float>(level) * kHealthPerLevel); }
