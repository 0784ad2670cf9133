#pragma once
// The co-op beam tower: the master locks on to the first live enemy within 7 and names it in "Attack" every
// frame; every client draws the beam to its copy of that enemy, which takes the beam's hits whatever the ray
// struck.
#include "defense/CoopTowerLink.h"
#include "defense/LazeGun.h"

class LaserGunPUN : public LazeGun {
  public:
    static constexpr int kViewId = 15;
    static constexpr float kReach = 7.f;

    void Awake() override;
    void Update() override;
    void OnclickUpgrade() { link_.Buy(); }

  protected:
    void Strike(engine::Collider2D* struck, int hits) override;

  private:
    void AttackRpc(int viewId);
    CoopTowerLink link_;
};
