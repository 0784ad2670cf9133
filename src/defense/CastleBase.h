#pragma once
// What the single-player and the co-op castle keep alike: health and its bar, the level with its price, look and
// open tower slots, and the upgrade panel. Each castle decides when it is hit, healed and raised.
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class ClippedSprite;
class SkeletonAnimation;
class TextMesh;
} // namespace engine

class CastleBase {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;

    static constexpr int kSlots = 6;

    float HpMax = 0.f;
    float curHpMax = 0.f;
    engine::WeakRef<engine::ClippedSprite> clipHP; // scene
    bool isExplode = false;
    int level = 1;
    int price = 0;
    Text textMeshPrice;                                       // scene
    Text textMeshLevelTower;                                  // scene
    Text textMeshLevelTowerBtn;                               // scene
    Object systemUpgrade;                                     // scene
    std::array<Object, kSlots> systemGun;                     // scene
    std::array<Object, kSlots> systemBtn;                     // scene
    engine::WeakRef<engine::SkeletonAnimation> skeletonTower; // scene
    std::array<std::string, 7> nameSkin{"lv1", "lv1", "lv2", "lv2", "lv3", "lv3_2", "lv4"};

    // The look index of a level, which is also the number of open slots.
    static int LookIndex(int level);

    // The labels, the look and the slots of the current level.
    void checkLevelTower();

  protected:
    // Full health of FULL, the bar full.
    void FillHealth(float full);
    // The health and the bar lose DAMAGE; true on the hit that first takes the health to 0 or below.
    bool TakeHit(int damage);
    void ShowUpgradePanel(bool shown);
};
