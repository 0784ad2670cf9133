/*
 * Runs a laid egg by its horizontal gap to the hero, which decides each frame between idling and
 * biting. The skeleton does the rest: the "attack" event deals the damage, and the completion of
 * that animation restarts the wait held in curTime. Start must therefore hook up both callbacks,
 * or a bite would neither hurt nor begin a new wait.
 */
#include "enemies/EggController.h"

#include "combat/HeroTarget.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Time.h"

#include <cmath>

void EggController::Start() {
    _Player = engine::GameObject::FindWithTag("Player");
    if (engine::SkeletonAnimation* sk = skeletonEgg.get()) {
        sk->state.OnComplete([this](engine::TrackEntry& entry) { CompleteAnimation(entry); });
        sk->state.OnEvent(
            [this](engine::TrackEntry& entry, const engine::AnimationEvent& e) { ActiveSkill(entry, e); });
    }
}

void EggController::Update() {
    curTime += engine::Time::deltaTime;
    if (!_Player) {
        _Player = engine::GameObject::FindWithTag("Player");
        SetAnim("idle", true);
        return;
    }
    const float x = transform()->position().x;
    const float heroX = _Player->transform().position().x;
    distance = std::fabs(x - heroX);
    if (distance < kReach) {
        isattack = true;
        if (engine::SkeletonAnimation* sk = skeletonEgg.get()) sk->skeleton.flipX = heroX > x;
        if (curTime > kBiteEvery)
            SetAnim("attack", false);
        else
            SetAnim("idle", true);
    } else if (!isattack) {
        // isattack holds this back once the hero steps out of reach, so a bite under way plays to
        // its completion instead of being cut off by "idle".
        SetAnim("idle", true);
    }
}

void EggController::SetAnim(const std::string& name, bool loop) {
    engine::SkeletonAnimation* sk = skeletonEgg.get();
    if (sk && sk->AnimationName() != name) sk->state.SetAnimation(0, name, loop);
}

void EggController::CompleteAnimation(engine::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    if (name == "idle") return;
    if (name == "attack") curTime = 0.f;
    SetAnim("idle", true);
    isattack = false;
}

void EggController::ActiveSkill(engine::TrackEntry&, const engine::AnimationEvent& e) {
    // Reach is tested again at the moment of the bite: a hero 1.3 away when it began and 1.5 away
    // now goes unhurt.
    if (e.name != "attack" || !(distance < kReach) || !_Player) return;
    if (auto* hero = _Player->GetComponent<HeroTarget>()) hero->getHit_Enemy(damage, nullptr);
}
