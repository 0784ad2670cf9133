#pragma once
// The boss of planet 14: a shock wave that travels outward in three bands, a close slam all around, and
// a dash that lands it 5 units from where the hero stood and ends in a long-reach hit.
#include "enemies/BossEnemy.h"

#include <array>

class Boss44 : public BossEnemy {
  public:
    static constexpr float kSlamFrom = 2.2f;
    static constexpr float kSlamReach = 6.f;
    static constexpr float kDashHitReach = 8.f;
    static constexpr float kDashTo = 5.f;
    static constexpr float kDashSpeed = 6.f;
    static constexpr float kDashAnimSpeed = 2.5f;
    static constexpr float kNormalAnimSpeed = 1.5f;
    // The shock wave's bands, nearest first: min, max.
    static constexpr std::array<std::array<float, 2>, 3> kBands{{{2.2f, 3.2f}, {3.5f, 4.5f}, {4.5f, 5.5f}}};
    // It dies as a ragdoll: no "die".
    static constexpr std::array kPlays{"idle", "run", "run2", "attack1", "attack2", "attack3"};

    void BossMove();
    void EndMove();

  protected:
    void AnimBoss() override;
    void OnBossEvent(const std::string& animation, const std::string& event) override;
    void AfterAnimation(const std::string& animation) override;
    void WhileDead() override;

  private:
    void AnimSpeed(float scale);
    engine::TweenHandle dash_;
};
