#pragma once
// Boss452 is the second class of boss kind 45; see docs/GLOSSARY.md.
// The second twin boss: it keeps its distance, runs from a hero who comes close (turning only at the
// ends of the arena), hits from afar and throws a spinning fire bomb that leaves burning ground.
#include "enemies/TwinBoss.h"

#include <array>

class Boss452 : public TwinBoss {
  public:
    static constexpr float kKeepOff = 2.5f;
    static constexpr float kHitReach = 4.6f;
    static constexpr float kTurnRight = 18.f;
    static constexpr float kTurnLeft = -11.f;
    static constexpr float kBombHeight = 3.f;
    static constexpr float kBombSeconds = 0.5f;
    static constexpr float kSpinSeconds = 0.25f;
    static constexpr float kGroundY = -2.f;
    static constexpr std::array kPlays{"idle", "run", "attack1", "attack2", "heal", "heal2", "repawn", "die"};

    Object Boss45;
    Object bl1;

    void ShowbulletBoss();
    // Where BOMB lands: the burning ground in its place.
    void FirePlayer(const Object& bomb);
    void InstanceFireBurn(engine::Vector3 point);

  protected:
    void AnimBoss() override;
    void OnBossEvent(const std::string& animation, const std::string& event) override;
    TwinBoss* Twin() const override;
    bool IsAttack(const std::string& animation) const override;
};
