#pragma once
// The co-op rapid-fire tower: every copy looks ahead and turns its barrel; the master alone fires, naming each
// shot's view id in "CreateBullet", and every client makes that shot.
#include "defense/CoopTowerLink.h"
#include "defense/NormalGun.h"

class NormalGunPUN : public NormalGun {
  public:
    static constexpr int kViewId = 13;

    void Awake() override;
    // Only the master fires: the shot reaches every copy through "CreateBullet".
    void attack() override;
    void OnclickUpgrade() { link_.Buy(); }

  private:
    void Fire();
    void CreateBullet(engine::Vector3 direction, float angle, int viewId);
    CoopTowerLink link_;
};
