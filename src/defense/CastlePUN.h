#pragma once
// The co-op castle (tagged "MyTower"): its health falls by the hits the master client decides and sends to all;
// either player raises its level with the shared diamonds (level × 100000 health, the single-player castle's
// looks and slots), and its fall makes the master end the match on both clients.
#include "combat/CastleTarget.h"
#include "defense/CastleBase.h"
#include "defense/CoopCalls.h"
#include "platform/core/Behaviour.h"

namespace engine::net {
class NetworkView;
} // namespace engine::net

class CastlePUN : public engine::Behaviour, public CastleTarget, public CastleBase {
  public:
    static constexpr int kViewId = 12;
    static constexpr int kHealthPerLevel = 100000;
    // The last level whose health fits an int.
    static constexpr int kLastLevel = 21474;

    void Awake() override;
    void Start() override;

    void GetHit(int damage) override;
    void OnClickOpen();
    void OnClickClose();
    void OnClickUpgradeCastle();

  private:
    void FullHealth();
    void HitRpc(int damage);
    void UpgradeCastleSuccessful(int newLevel, int sender);

    engine::net::NetworkView* view_ = nullptr;
    coop_calls::Refusals refusals_;
};
