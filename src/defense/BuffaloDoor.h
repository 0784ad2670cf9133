#pragma once
// BuffaloDoor is the ram gate tower; see docs/GLOSSARY.md.
// The ram gate: it takes the first enemy within 8 on the list, dead or alive, as its target until that object is
// gone, and every 5 s plays its attack, whose "attack" moment fires a pushing shot toward the target's side.
#include "defense/DefenseTower.h"
#include "platform/core/Resources.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
} // namespace engine

class BuffaloDoor : public DefenseTower {
  public:
    static constexpr float kAttackEvery = 5.f;
    static constexpr float kPushForce = 300.f;

    engine::WeakRef<engine::SkeletonAnimation> skeletonDoor; // scene
    float curTime = 0.f;
    float distance = 0.f;
    bool isAttack = false;
    const engine::Prefab* bullet = nullptr; // scene
    Object _target;
    int damage = 0;

    static int DamageAt(int level) { return (level + level / 100) * 70000 + 70000; }
    static int LabelAt(int level) { return 3 * level; }

    int LabelPrice() const override { return LabelAt(level); }
    int ChargedPrice() const override { return LabelAt(level); }
    void Refresh() override;
    void SetDamageLevel() { Refresh(); }

    void Start() override;
    void Update() override;
    void Attack();
    void AnimComplete(engine::TrackEntry& entry) override;
    void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) override;
};
