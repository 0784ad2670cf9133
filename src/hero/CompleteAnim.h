#pragma once
// A skill's effect on its own skeleton: it hits the live enemies when its animation fires "attack" and removes
// itself when the animation first completes. The kind says how it hits: 9 also strikes everything within 2 once
// when it starts (the hammer's blast), 100 hits on both sides, 5 also hurts whatever enemy touches it, any other
// kind hits on one side only (isR: the right, enemies at or past its x; else the left). Reach is along x only.
// With a network view or an arena fighter as `_parent` it is an arena fighter's: on the client where `_parent` is
// set it hits the listed fighters of another side than its owner's instead, and a network one's owner removes it
// on every client.
#include "combat/ShotBlast.h"
#include "hero/SkeletonHooks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

namespace engine {
class SkeletonAnimation;
class Collider2D;
namespace net {
class NetworkView;
}
} // namespace engine

class ArenaHitTarget;

class CompleteAnim : public engine::Behaviour, public ShotBlast {
  public:
    int type = 0;                                        // template
    engine::WeakRef<engine::SkeletonAnimation> skeleton; // template
    bool isR = false;                                    // creator or template
    int damage = 0;                                      // creator
    float distance = 0.f;
    engine::WeakRef<engine::GameObject> _parent; // the arena fighter that made it

    static constexpr int kOnStart = 9;
    static constexpr int kBothSides = 100;
    static constexpr int kTouch = 5;
    static constexpr float kReach = 6.f;
    static constexpr float kStartReach = 2.f;

    void SetShotDamage(int shotDamage) override { damage = shotDamage; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    void HitEnemy2Ben(float distanceCanAttack);
    void HitEnemy(float distanceCanAttack);
    void KillAllEnemy();

  private:
    void CompleteAnimation();
    // The arena: each listed opponent of the owner within reach, on the owner's side test.
    bool HitFighters(float distanceCanAttack, bool bothSides);
    const ArenaHitTarget* Owner() const;

    engine::net::NetworkView* view_ = nullptr;

    SkeletonHooks hooks_;
};
