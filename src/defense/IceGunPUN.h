#pragma once
// The co-op frost tower: the master alone casts its strip and names each enemy in it that is under no status
// yet in "SlowEnemy"; every client slows its copy of that enemy.
#include "defense/CoopTowerLink.h"
#include "defense/IceGun.h"

class IceGunPUN : public IceGun {
  public:
    static constexpr int kViewId = 14;

    void Awake() override;
    void Update() override;
    void OnclickUpgrade() { link_.Buy(); }

  private:
    CoopTowerLink link_;
};
