#pragma once
// The co-op cannon: the master alone looks ahead, keeps the reload time and plays the firing animation; at its
// firing moment it names the shell in "SetWayBullet", and every client lobs that shell to the same spot. The
// other clients' cannons stay idle.
#include "defense/CannonGun.h"
#include "defense/CoopTowerLink.h"

class CannonGunPUN : public CannonGun {
  public:
    static constexpr int kViewId = 18;

    void Awake() override;
    void Update() override;
    void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) override;
    void OnclickUpgrade() { link_.Buy(); }

  private:
    void SetWayBullet(engine::Vector3 target, int viewId);
    CoopTowerLink link_;
};
