#pragma once
// The boss of planet 13: a close hit that pushes the hero back, a close hit, and an attack that lays
// eggs; each egg stays on the ground for the rest of the stage and bites a hero who stands next to it.
#include "enemies/BossEnemy.h"

#include <array>

class Boss43 : public BossEnemy {
  public:
    static constexpr float kHitReach = 2.6f;
    static constexpr float kPush = 2.f;
    static constexpr std::array kPlays{"idle", "run", "attack1", "attack2", "attack3", "die"};

    Template Egg = nullptr; // scene

    void InstanceEgg();

  protected:
    void AnimBoss() override;
    void OnBossEvent(const std::string& animation, const std::string& event) override;
    void AfterAnimation(const std::string& animation) override;
};
