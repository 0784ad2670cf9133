#pragma once
// One of the whip's two skill-3 swords: it strikes every enemy within kReach on its side on each "attack" of its
// skeleton (the first also stuns) and goes at the third end of its animation. Made in pairs at one point, one
// facing each way, they share the enemies between them: one at their very x belongs to the right-hand sword.
#include "hero/SkeletonHooks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/WeakRef.h"

namespace engine {
class SkeletonAnimation;
}

class Skill3WhipSword : public engine::Behaviour {
  public:
    int numbertime = 0;
    int count = 0;
    int dmg = 0;                                             // creator
    bool isRight = false;                                    // creator
    engine::WeakRef<engine::SkeletonAnimation> skeletonWhip; // template

    static constexpr float kReach = 6.5f;
    static constexpr int kLastCompletion = 2;

    void Start() override;
    void OnDestroy() override;
    // TYPE 0 also stuns what it hits.
    void HitEnemy(int type);

  private:
    void CompleteAnimation();

    SkeletonHooks hooks_;
};
