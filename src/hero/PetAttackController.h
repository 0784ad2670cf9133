#pragma once
// The assassin pet of the zodiac sign: it runs at the last live enemy listed within reach and fights it. A melee pet
// (non-zero type) strikes everything close on its facing side and leaves when its time is up; a beam pet (type 0)
// shoots a beam at its target with damage from the hero's loadout and stays for the scene.
#include "hero/SkeletonHooks.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/WeakRef.h"

#include <string>

namespace engine {
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
} // namespace engine

class PetAttackController : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;

    static constexpr float kTargetReach = 60.f;
    static constexpr float kMeleeReach = 2.2f;
    static constexpr float kRunSpeed = 4.f;
    static constexpr float kBeamTime = 0.1f;

    int type = 1; // template: 0 a beam pet, else a melee pet; 1 also closes in to strike
    float distance = 0.f;
    float currentTime = 0.f;
    float timeDestroy = 0.f;
    bool isattack = false;
    bool isAttacking = false;
    bool isRun = false;
    bool isRight = true;
    Object _target;
    const engine::Prefab* bullet = nullptr; // template: the beam of a beam pet
    Object laze;
    Object _Player;
    Object pointAttack; // template
    engine::WeakRef<engine::SkeletonAnimation> skeletonAnimationHead;
    int damage = 0;
    int typeMove = 0;
    int damagePlayer = 0, damageSkin = 0, damagePlayerGun = 0, percentDmg = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void FindTarget();
    void DestroyPet();

  private:
    void BeamDamage();
    void Approach(float dt);
    void Engage(float dt);
    // Engaged with the target: ATTACK once rested, REST looping meanwhile.
    void Strike(const char* attack, const char* rest);
    void Face();
    void Play(const std::string& name, bool loop);
    bool AttackPlaying() const;
    void MoveBy(float dx);
    void AnimationComplete(const std::string& name);
    void OnEvent(const engine::AnimationEvent& e);
    void HitAround();
    void ShootBeam();

    SkeletonHooks hooks_;
};
