#pragma once
// An egg a boss laid: it lies where it was laid for the rest of the stage, takes no hits, and bites a
// hero within reach, at most once every 4 s (the wait counts from its laying and from the end of each
// bite, also while the hero is away).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/WeakRef.h"

#include <array>
#include <string>

namespace engine {
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
} // namespace engine

class EggController : public engine::Behaviour {
  public:
    static constexpr float kReach = 1.4f;
    static constexpr float kBiteEvery = 4.f;
    static constexpr std::array kPlays{"idle", "attack"};

    engine::WeakRef<engine::SkeletonAnimation> skeletonEgg; // scene
    engine::WeakRef<engine::GameObject> _Player;
    float distance = 0.f;
    float curTime = 0.f;
    bool isattack = false;
    int damage = 0;

    void Start() override;
    void Update() override;
    void SetAnim(const std::string& name, bool loop);

  private:
    void CompleteAnimation(engine::TrackEntry& entry);
    void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e);
};
