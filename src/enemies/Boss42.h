#pragma once
// The boss of planet 12: a straight shot from afar, a close hit, and two combos whose first hit reaches
// far; a pull drags the hero in front of it and a step brings it up to the hero. Its art faces +x.
#include "enemies/BossEnemy.h"

#include <array>

class Boss42 : public BossEnemy {
  public:
    static constexpr float kCloseReach = 2.f;
    static constexpr float kFirstHitReach = 6.f;
    static constexpr float kHitReach = 2.2f;
    static constexpr float kHeldOff = 1.5f;
    static constexpr float kPullSeconds = 0.1f;
    static constexpr float kStepSeconds = 0.25f;
    static constexpr float kShotForce = 300.f;
    static constexpr std::array kPlays{"idle", "run", "attack1", "attack2", "attack3", "attack4", "die"};

    int cAtk = 0;

    void ShootBullet();

  protected:
    void AnimBoss() override;
    void OnBossEvent(const std::string& animation, const std::string& event) override;
    void AfterAnimation(const std::string& animation) override;

  private:
    void ComboHit();
};
