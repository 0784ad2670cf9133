#pragma once
// The co-op beam tower: the master locks on to the first live enemy within 7 and names it in "Attack" every
// frame; every client draws the beam to its copy of that enemy, which takes the beam's hits whatever the ray
// struck. Each client's copy locks on to and beams the split halves that client made itself, which no view names.
#include "defense/CoopTowerLink.h"
#include "defense/LazeGun.h"

class EnemyController;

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
    void Aim(engine::GameObject& go);
    // The target when it is a split half of this client, else null.
    EnemyController* HalfTarget() const;
    CoopTowerLink link_;
};
