#pragma once
// What the castle's towers share: a level the player raises with the run's diamonds (1 at first, never stored),
// the price on the tower's label, its "Lv" and price labels, and the upgrade button's handler. Each kind gives its
// label price, the price it charges (the two differ for some kinds) and what else follows from the level.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vec.h"
#include "platform/core/WeakRef.h"

namespace engine {
class Collider2D;
class SkeletonAnimation;
class TextMesh;
class TrackEntry;
struct AnimationEvent;
} // namespace engine

class EnemyController;

class DefenseTower : public engine::Behaviour {
  public:
    using Object = engine::WeakRef<engine::GameObject>;
    using Text = engine::WeakRef<engine::TextMesh>;

    // The box the casting towers look ahead with, and how far.
    static constexpr engine::Vector2 kCastBox{0.1f, 5.f};
    static constexpr float kCastReach = 50.f;
    // The towers that walk the enemy list see this far along x.
    static constexpr float kListReach = 8.f;
    // Tower hits are indirect: no critical roll, no combo, past the gun and melee protections.
    static constexpr int kTowerHit = 20;

    int level = 1;
    int price = 0;
    Text textMeshLevel; // scene
    Text textMeshprice; // scene

    void Start() override;
    // Pays the charged price, if the run has it, for one more level.
    void OnclickUpgrade();

    virtual int LabelPrice() const = 0;
    virtual int ChargedPrice() const = 0;
    // Damage, reach and the like from the level, then the labels.
    virtual void Refresh();

    // The physics layer the towers look for enemies on.
    static int EnemyMask();
    // The enemy of a struck collider (on its object or a parent), or nullptr: a collider without one is passed
    // by, logged once per tower.
    EnemyController* EnemyOf(engine::Collider2D* collider);
    EnemyController* EnemyOf(engine::GameObject* go);
    float X() const;

    // The animated towers' skeleton handlers: a completed animation, and an animation's event.
    virtual void AnimComplete(engine::TrackEntry& /*entry*/) {}
    virtual void ActiveSkill(engine::TrackEntry& /*entry*/, const engine::AnimationEvent& /*e*/) {}

  protected:
    // Sends SK's completions and events to the handlers above.
    void Listen(engine::SkeletonAnimation* sk);
    // NAME on track 0 of SK, unless it is the current animation already.
    static void Play(engine::SkeletonAnimation* sk, const char* name, bool loop);

  private:
    bool loggedStranger_ = false;
};
