#pragma once
// The co-op fighter's bullets, pellets, hammer, note, whip blades and skill blades, and the long sword's flying
// blades. Every client makes its own copy from the fighter's call and gives it the view id the sender sent; a
// copy acts on its own client only and always goes by a local removal. The fighters' rules run up to code 10
// (which hits as 7 and 8 do); the whip blade (30) lives until the fighter takes it away; other codes do nothing.
#include "combat/BulletController.h"

namespace engine::net {
class NetworkView;
}

class BulletPlayerPUN2 : public BulletController {
  public:
    static constexpr int kLastFighterCode = 10;

    // The network view id of the object (it gets a view when it has none).
    void SetViewID(int viewId);
    int ViewID() const;

    void Awake() override;

  protected:
    bool IsFighterShot() const override { return type <= kLastFighterCode; }
    bool IsEnemyShot() const override { return false; }

  private:
    engine::net::NetworkView& View();

    engine::net::NetworkView* view_ = nullptr;
};
