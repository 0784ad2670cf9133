#pragma once
// The boss of the last planet: three skills with cooldowns in place of a random pick — a slam that stuns
// (14 s), a rain of falling shots (20 s) and a charge at double speed from anywhere that ends in a
// stunning slam (20 s) — and a plain facing hit while all three cool down.
#include "enemies/BossEnemy.h"

#include <array>

class Boss46 : public BossEnemy {
  public:
    static constexpr float kHitReach = 2.8f;
    static constexpr float kSlamReach = 3.2f;
    static constexpr float kChargeReach = 0.5f;
    static constexpr std::array<float, 3> kCooldowns{14.f, 20.f, 20.f};
    static constexpr int kVolleys = 5;
    static constexpr int kShotsPerVolley = 5;
    static constexpr float kVolleyEvery = 1.f;
    static constexpr float kRainY = 3.5f;
    static constexpr float kRainLeft = -11.5f;
    static constexpr float kRainRight = 17.5f;
    static constexpr std::array kPlays{"idle", "run", "run_Skill3", "attack", "skill1", "skill2", "skill3", "die"};

    int typeAtk = 0;
    bool canUseSkill1 = false, canUseSkill2 = false, canUseSkill3 = false;
    std::array<float, 3> numbercoolDown{};

    void AnimationComplete(engine::TrackEntry& entry) override;
    void CooldownTimeSkill(float dt);
    void RunToTarget();
    engine::Routine RainBulletSkill2();

  protected:
    void AnimBoss() override;
    void OnBossEvent(const std::string& animation, const std::string& event) override;
    void AfterAnimation(const std::string& animation) override;
    void CountTime(float dt) override { CooldownTimeSkill(dt); }

  private:
    // Skill N (1 to 3) starts its cooldown.
    void Cooling(int skill);
    int SlamDamage() const { return 2 * damageEnemy; }
};
