#pragma once
// The first of the twin bosses of planet 15, a close fighter that knocks the hero back and stuns. It
// brings the second twin into the arena when it starts.
#include "enemies/TwinBoss.h"

#include <array>

class Boss452;

class Boss45 : public TwinBoss {
  public:
    static constexpr const char* kTwinTemplate = "Enemy/452";
    static constexpr float kHitReach = 2.4f;
    static constexpr float kKnockFrom = 2.2f;
    static constexpr float kKnock = 1.3f;
    static constexpr float kStunReach = 2.f;
    static constexpr float kLunge = 1.f;
    static constexpr float kLungeSeconds = 0.2f;
    static constexpr float kStepPast = 0.5f;
    static constexpr float kStepSeconds = 0.25f;
    static constexpr std::array kPlays{"idle", "run",   "attack1", "attack2", "attack3",
                                       "heal", "heal2", "repawn",  "die"};

    Object boss452;

  protected:
    void StartUp() override;
    void AnimBoss() override;
    void OnBossEvent(const std::string& animation, const std::string& event) override;
    TwinBoss* Twin() const override;
    bool IsAttack(const std::string& animation) const override;
};
