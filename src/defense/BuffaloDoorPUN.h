#pragma once
// The co-op ram gate: the master alone keeps its timer, takes its target (the first enemy within 7, dead or
// alive) and plays its attack; at the attack's moment it names the shot in "CreateBullet", and every client sends
// that shot toward its own target's side (+x where it has none).
#include "defense/BuffaloDoor.h"
#include "defense/CoopTowerLink.h"

class BuffaloDoorPUN : public BuffaloDoor {
  public:
    static constexpr int kViewId = 17;
    static constexpr float kReach = 7.f;

    void Awake() override;
    void Update() override;
    void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) override;
    void OnclickUpgrade() { link_.Buy(); }

  private:
    void CreateBullet(engine::Vector3 at, int viewId);
    CoopTowerLink link_;
};
