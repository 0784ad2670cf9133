#pragma once
// The cannon: when the first enemy ahead along its side is within 6, it plays its firing animation (more than 2 s
// after its last shot ended); at the animation's "attack" moment it lobs an explosive shell in a low arc to where
// that enemy stood when the animation began.
#include "defense/CastingTower.h"

#include <array>

class CannonGun : public CastingTower {
  public:
    static constexpr float kFireWithin = 6.f;
    static constexpr float kReloadTime = 2.f;
    static constexpr float kShellSpeed = 8.f;
    // The arc rises 2 / d above the muzzle for a target d away; a target at the cannon's own place would send the
    // shell up for ever, so d is held at least this.
    static constexpr float kLeastArcDistance = 0.5f;

    std::array<engine::Vector3, 2> posAttack{};
    engine::Vector3 pos{};
    bool isAttack = false;
    engine::WeakRef<engine::SkeletonAnimation> skeletonCannon; // scene

    static int DamageAt(int level) { return (level + level / 100) * 75000 + 75000; }
    static int LabelAt(int level) { return static_cast<int>(static_cast<float>(level) * 1.5f); }
    static int ChargeAt(int level) { return static_cast<int>(static_cast<float>(level) * 1.4f); }
    // The top of the arc toward a target, from the cannon and the new shell.
    static engine::Vector3 ArcTop(engine::Vector3 cannon, engine::Vector3 shell, engine::Vector3 target);

    int LabelPrice() const override { return LabelAt(level); }
    int ChargedPrice() const override { return ChargeAt(level); }
    void Refresh() override;

    void Start() override;
    void Update() override;
    void AnimComplete(engine::TrackEntry& entry) override;
    void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) override;

  protected:
    void AttackStep();
    // Makes the shell and lobs it to TARGET; the shell, or nullptr.
    engine::GameObject* Launch(engine::Vector3 target);
};
