#pragma once
// The castle of single-player defense (tagged "MyTower"): its health and bar, the loss of the run when it falls,
// and the castle levels it sells for the run's diamonds. The level picks its look and opens one tower slot every
// 5 levels (six from level 30 on). Nothing of it is saved: every run starts with a level-1 castle.
#include "combat/CastleTarget.h"
#include "defense/CastleBase.h"
#include "platform/core/Behaviour.h"

class RunOutcome;

class MyTowerController : public engine::Behaviour, public CastleTarget, public CastleBase {
  public:
    static constexpr float kStartHealthPerLevel = 150000.f;
    static constexpr float kHealthPerLevel = 100000.f;

    Text TextMeshDiamond;              // scene
    RunOutcome* _UIGamePlay = nullptr; // scene: the play-scene driver

    void Start() override;
    void Update() override;

    void GetHit(int damage) override;
    void OnclickTower();
    void OnclickCloseUpgrade();
    void OnclickUpgradeTower();
    void OnclickUpgradeGun() {}

    void CheckHpMax();
};
