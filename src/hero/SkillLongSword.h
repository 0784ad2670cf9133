#pragma once
// The blade's long sword: summoned over the hero, it strikes around itself on its own "attack" events and lets
// six blades fly, one a second from kFirstShot after the summons, each leaving the slot it hung in. It takes the
// skin of the blade's tier once, when it is made ready: the scene's hero does that as it takes the sword, so the
// first summons plays its "start2" on the skeleton it keeps.
#include "hero/SkeletonHooks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Resources.h"
#include "platform/core/WeakRef.h"
#include "state/WeaponKind.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class SkeletonAnimation;
class Sprite;
class TrackEntry;
} // namespace engine

class SkillLongSword : public engine::Behaviour {
  public:
    std::vector<std::string> slot;                                // scene, in firing order
    engine::WeakRef<engine::SkeletonAnimation> skeletonLongSword; // scene
    std::array<std::string, 7> nameSkin{"Blade 1", "Blade 2", "Blade 3", "Blade 4", "Blade 5", "Blade 6", "Blade 6"};
    std::array<std::string, 7> nameImgSword{"Blade1", "Blade2", "Blade3", "Blade4", "Blade5", "Blade6", "Blade6"};
    const engine::Prefab* bullet = nullptr; // scene: one flying blade
    engine::WeakRef<engine::Sprite> look;   // scene: its picture, in the tier's blade
    int dmg = 0;
    int id = 0;
    int count = 0;

    static constexpr std::size_t kBlade = WeaponKind::kLongSword;
    static constexpr int kBlades = 6;
    static constexpr float kFirstShot = 2.f;
    static constexpr float kShotGap = 1.f;
    static constexpr float kReach = 3.f;
    static constexpr float kThrow = 1000.f;

    void Start() override;
    void OnDestroy() override;
    // The tier's skin on a fresh skeleton and the callbacks; only the first call does anything.
    void Prepare();
    void ChayStart(int dam);
    void ShotSword();
    // One blade from where the sword stands, as it faces, carrying 2 × dmg as a skill hit.
    engine::GameObject* MakeBlade();
    // Set in the co-op match: each blade is announced to every player instead of made here.
    std::function<void()> announceBlade;

  private:
    void AnimationComplete(const engine::TrackEntry& entry);
    void ActiveSkill();
    void SetSlotAlpha(const std::string& name, float alpha);

    bool prepared_ = false;
    SkeletonHooks hooks_;
};
