#pragma once
// A column on the ground of the bombard boss's arena, grown from one of its seeds. It blocks nothing and
// hurts nobody; the boss's charge eats it to heal. Melee hits break it (its hp counts them); gun and
// skill hits only strike a spark off it. It stays listed among the columns until its "die" has played.
#include "combat/ColumnTarget.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class SkeletonAnimation;
class TrackEntry;
} // namespace engine

class Rocket : public engine::Behaviour, public ColumnTarget {
  public:
    static constexpr std::array kPlays{"idle", "die"};

    int hp = 6;
    bool isExplode = false;
    engine::WeakRef<engine::SkeletonAnimation> skeleton; // scene
    engine::WeakRef<engine::GameObject> player;

    void Start() override;
    void getHit(bool isGun, bool isSkill) override;
    void SetDie();
    void SetAnim(const std::string& name, bool loop);
    // The spark on the hero's side of the column, OFFSET from it (mirrored when the hero is on its left).
    void InstanceShield(engine::Vector3 offset);

  private:
    void AnimComplete(engine::TrackEntry& entry);
};
