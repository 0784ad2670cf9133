#pragma once
// The boss of planet 11: close hits and a lunge, and every 30 s of fighting a bombard skill: it leaps to
// the left end of the arena, shielded, throws seeds that grow into columns, waits 10 s and charges
// across the arena, eating (and healing from) every column the hero has not broken.
#include "enemies/BossEnemy.h"

#include <array>

namespace engine {
class Collider2D;
}

class Boss41 : public BossEnemy {
  public:
    static constexpr float kSkillEvery = 30.f;
    static constexpr float kChargeWait = 10.f;
    static constexpr float kChargeSpeed = 3.5f;
    static constexpr float kSeedSpeed = 12.f;
    static constexpr float kLungeSpeed = 5.f;
    static constexpr float kLunge = 2.f;
    static constexpr std::array kPlays{"idle",    "run",       "attack1",   "attack2",   "jump", "up",
                                       "attack3", "attack4_1", "attack4_2", "attack4_3", "die"};

    float currentTimeA = 0.f;
    int _countBullet = 0;
    std::array<engine::Vector3, 2> posAtk{};
    engine::TweenHandle _tw;

    using EnemyController::Hit_Player;
    void Hit_Player(const Hit& hit) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    // One seed thrown from the boss's hand toward a random spot of the ground.
    void ShowBullet();

  protected:
    void AnimBoss() override;
    void OnBossEvent(const std::string& animation, const std::string& event) override;
    void AfterAnimation(const std::string& animation) override;
    bool IgnoredCompletion(const std::string& animation) const override { return animation == "attack4_2"; }
    void WhileStopped() override;
    void WhileDead() override;
    void CountTime(float dt) override;

  private:
    engine::Routine WaitCharge();
    void StartCharge();
};
