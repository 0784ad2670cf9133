#pragma once
// The castle of single-player defense (tagged "MyTower"): its health and bar, the loss of the run when it falls,
// and the castle levels it sells for the run's diamonds. The level picks its look and opens one tower slot every
// 5 levels (six from level 30 on). Nothing of it is saved: every run starts with a level-1 castle.
#include "combat/CastleTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class ClippedSprite;
class SkeletonAnimation;
class TextMesh;
} // namespace engine

class RunOutcome;

class MyTowerController : public engine::Behaviour, public CastleTarget {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;

    static constexpr int kSlots = 6;
    static constexpr float kStartHealthPerLevel = 150000.f;
    static constexpr float kHealthPerLevel = 100000.f;

    float HpMax = 0.f;
    float curHpMax = 0.f;
    engine::WeakRef<engine::ClippedSprite> clipHP; // scene
    bool isExplode = false;
    int level = 1;
    int price = 0;
    Text TextMeshDiamond;                                     // scene
    Text textMeshPrice;                                       // scene
    Text textMeshLevelTower;                                  // scene
    Text textMeshLevelTowerBtn;                               // scene
    Object systemUpgrade;                                     // scene
    std::array<Object, kSlots> systemGun;                     // scene
    std::array<Object, kSlots> systemBtn;                     // scene
    engine::WeakRef<engine::SkeletonAnimation> skeletonTower; // scene
    RunOutcome* _UIGamePlay = nullptr;                        // scene: the play-scene driver
    std::array<std::string, 7> nameSkin{"lv1", "lv1", "lv2", "lv2", "lv3", "lv3_2", "lv4"};

    // The look index of a level, which is also the number of open slots.
    static int LookIndex(int level);

    void Start() override;
    void Update() override;

    void GetHit(int damage) override;
    void OnclickTower();
    void OnclickCloseUpgrade();
    void OnclickUpgradeTower();
    void OnclickUpgradeGun() {}

    void checkLevelTower();
    void CheckHpMax();

  private:
    void SetBar(float x);
};
