#pragma once
// The bubble of the zodiac shield on the hero: while it lasts the hero's hits go to it; when it ends it bursts on
// the enemies around it, the harder the more of it is left, and goes once its "boom" has played.
#include "hero/SkeletonHooks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

namespace engine {
class SkeletonAnimation;
}

class ShieldController : public engine::Behaviour {
  public:
    static constexpr float kReach = 2.5f;

    engine::WeakRef<engine::SkeletonAnimation> skeShield; // template
    float hpShield = 0.f;
    float maxhpShield = 0.f;
    engine::WeakRef<engine::GameObject> _Player;
    int dmgShield = 0;

    void Awake() override;
    void OnDestroy() override;
    // Half the starting health plus a two-hundredth of what is left, as an indirect hit on every live enemy
    // closer than kReach; the power is over from here.
    void Explode();

  private:
    void AnimationComplete(const std::string& name);
    SkeletonHooks hooks_;
};
