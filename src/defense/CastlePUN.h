#pragma once
// The co-op castle (tagged "MyTower"): its health falls by the hits the master client decides and sends to all;
// either player raises its level with the shared diamonds (level × 100000 health, the single-player castle's
// looks and slots), and its fall makes the master end the match on both clients.
#include "combat/CastleTarget.h"
#include "defense/CoopCalls.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class ClippedSprite;
class SkeletonAnimation;
class TextMesh;
namespace net {
class NetworkView;
}
} // namespace engine

class CastlePUN : public engine::Behaviour, public CastleTarget {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;

    static constexpr int kViewId = 12;
    static constexpr int kSlots = 6;
    static constexpr int kHealthPerLevel = 100000;
    // The last level whose health fits an int.
    static constexpr int kLastLevel = 21474;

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

    void Awake() override;
    void Start() override;

    void GetHit(int damage) override;
    void OnClickOpen();
    void OnClickClose();
    void OnClickUpgradeCastle();

  private:
    void FullHealth();
    void Look();
    void HitRpc(int damage);
    void UpgradeCastleSuccessful(int newLevel, int sender);

    engine::net::NetworkView* view_ = nullptr;
    coop_calls::Refusals refusals_;
};
