#pragma once
// What the bosses with classes of their own share: the per-frame step (depth, target, the stop of a run
// that is over, the attack clock) that hands each frame to the boss's own AI step, the chase, the attack
// stance and its release, the reset after an animation completes, and the three hit tests. The boss
// classes replace the enemy's own AI, completion and event handling with theirs; set-up, damage intake,
// death, fade-out and the killed event stay the enemy's.
#include "enemies/EnemyController.h"

#include <string>

namespace engine {
class Transform;
}

class BossEnemy : public EnemyController {
  public:
    static constexpr float kGate = 1.5f;
    // Bosses stand in arenas small enough that the hero is always in sight.
    static constexpr float kFieldLeft = -12.f;
    static constexpr float kFieldRight = 18.f;

    void Update() override;
    // Completions of "idle", "run" and the names IgnoredCompletion lists change nothing; any other runs the
    // boss's own steps (AfterAnimation), then the reset.
    void AnimationComplete(engine::TrackEntry& entry) override;
    // A dead boss acts on no event.
    void ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) final;

    // Facing hit: within REACH on the side the boss faces, for damageEnemy. True when it hit.
    bool AtkPlayer(float reach);
    // Band hit: as the facing hit, for MIN <= distance <= MAX.
    bool AtkPlayer2(float max, float min);
    // Area hit: within REACH on either side, for DAMAGE; STUN also stuns the hero.
    bool AtkPlayer3(float reach, int damage, bool stun);

  protected:
    // The enemy's start-up; then the boss's body stops standing in the hero's way, so the two can meet.
    void StartUp() override;
    // The boss's AI step, run every frame it is alive and the run goes on.
    virtual void AnimBoss() = 0;
    // The boss's own event handling; the animation that raised it and the event's name.
    virtual void OnBossEvent(const std::string& animation, const std::string& event) = 0;
    // The boss's own steps when ANIMATION completes, before the reset.
    virtual void AfterAnimation(const std::string& animation) = 0;
    virtual bool IgnoredCompletion(const std::string&) const { return false; }
    // Runs each frame while the run is stopped, after the boss idles.
    virtual void WhileStopped() {}
    // Runs each frame the boss lies dead: whatever it had under way ends with it.
    virtual void WhileDead() {}
    // Each frame's time, while the boss is alive and the run goes on, before its AI step.
    virtual void CountTime(float) {}

    // Chase: runs at the target when nothing holds the boss. ATKINGBLOCKS: isAtking holds it too.
    void Chase(bool atkingBlocks = true);
    // The attack gate's conditions (target in reach and the boss free); when open, the stance is taken.
    bool OpenGate();
    // Past the pause since the last attack: true once it is over, "idle" while it runs, neither at exactly
    // its end.
    bool PauseOver();
    // Release: leaves the stance once the target is beyond distanceAttackNone and no attack holds it.
    void Release(bool clearAtking = true);
    // Stance without a gate: stops, and turns to the target unless an attack is under way.
    void TakeStance();
    void DrawAttack(int range);
    bool HeroRight() const;
    float HeroX() const;
    // A linear tween of T's x to X in SECONDS.
    static engine::TweenHandle SlideX(engine::Transform* t, float x, float seconds);

  private:
    void ResetAfterAnimation();
    bool FacingHit(bool inReach);
};
