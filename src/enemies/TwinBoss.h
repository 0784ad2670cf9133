#pragma once
// What the twin bosses share: a twin brought to zero health does not die but sinks into a heal and
// stands up 20 s after it, with half its health; only when both are down at once do both die, and that
// wins the run.
#include "enemies/BossEnemy.h"

class TwinBoss : public BossEnemy {
  public:
    static constexpr float kRevivalAfter = 20.f;
    static constexpr float kFadeAfter = 0.8f;
    static constexpr float kRevivedHealth = 0.5f;

    void DieSpecial() override;
    void RevivalA();
    // The final death of this twin.
    void DeathTrust();

  protected:
    // The other twin, or nullptr once it is gone.
    virtual TwinBoss* Twin() const = 0;
    // The twin's own steps after an attack of its own completes.
    virtual bool IsAttack(const std::string& animation) const = 0;
    void AfterAnimation(const std::string& animation) override;
};
