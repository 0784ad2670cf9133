#pragma once
// The co-op lightning tower: on the master every 5 s, "CreateBullet" names each live enemy within 7; every client
// strikes its copy of it.
#include "defense/CoopTowerLink.h"
#include "defense/LightingGun.h"

class LightingGunPUN : public LightingGun {
  public:
    static constexpr int kViewId = 16;
    static constexpr float kReach = 7.f;

    void Awake() override;
    void Update() override;
    void OnclickUpgrade() { link_.Buy(); }

  private:
    CoopTowerLink link_;
};
