#pragma once
// The sword and shield's wall: it rises in the skin of the weapon's tier, then stands idle; its collider (tagged
// "Shield") stops the enemies' shots. It deals no damage and goes after kLifetime.
#include "combat/ArenaWall.h"
#include "hero/SkeletonHooks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class SkeletonAnimation;
}

class ShieldSkillController : public engine::Behaviour, public ArenaWall {
  public:
    engine::WeakRef<engine::SkeletonAnimation> skeletonShield; // template
    std::array<std::string, 6> nameSkin{"k1", "k2", "k3", "k4", "k5", "k6"};
    int team = 0; // the arena team of the fighter who raised it
    int WallTeam() const override { return team; }

    static constexpr std::size_t kSwordAndShield = 6;
    static constexpr float kLifetime = 15.f;

    void Start() override;
    void OnDestroy() override;
    void AnimComplete();

  private:
    SkeletonHooks hooks_;
};
