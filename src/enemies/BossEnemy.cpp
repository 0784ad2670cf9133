/*
 * Drives a boss through one frame: depth, target and distance, then death, then a stopped run, and
 * last the clocks and the boss's own AnimBoss. Animation events come back through ActiveSkill and
 * lead to the hit tests, and completions through AnimationComplete to the reset. Chase, OpenGate
 * and Release read the shared flags to decide whether the boss is free. currentTime measures the
 * pause between attacks; the reset leaves it alone, so the boss classes must set it back
 * themselves.
 */
#include "enemies/BossEnemy.h"

#include "combat/HeroTarget.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "state/GameManager.h"

#include <cmath>

void BossEnemy::StartUp() {
    EnemyController::StartUp();
    engine::Collider2D* body = GetComponent<engine::Collider2D>();
    if (!body || !player) return;
    // Trigger colliders are left out, so their contacts with the boss go on as before.
    for (engine::Collider2D* hero : player->GetComponentsInChildren<engine::Collider2D>())
        if (!hero->isTrigger()) engine::Physics2D::IgnoreCollision(body, hero);
}

void BossEnemy::Update() {
    const engine::Vector3 p = transform()->position();
    // Depth follows x, so bosses side by side get different depths: x 5 gives z -0.05.
    transform()->SetPosition({p.x, p.y, p.x / -100.f});
    if (!_target)
        FindPlayer();
    else
        distance = std::fabs(X() - _target->transform().position().x);
    if (isdeath) {
        StopWhenDead();
        WhileDead();
        return;
    }
    if (GameManager::isStop) {
        SetAnim("idle", true);
        if (engine::Rigidbody2D* body = rigi.get()) body->SetVelocity({0.f, 0.f});
        WhileStopped();
        return;
    }
    currentTime += engine::Time::deltaTime;
    CountTime(engine::Time::deltaTime);
    // CountTime runs the boss's own code, so death is tested again before the AI step.
    if (!isdeath) AnimBoss();
}

void BossEnemy::AnimationComplete(engine::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    if (name == "idle" || name == "run" || IgnoredCompletion(name)) return;
    // The boss's steps come first because the reset wipes countAttack and flags they may need.
    AfterAnimation(name);
    ResetAfterAnimation();
}

// isSkill and isRun are left alone; a boss that sets one must clear it itself, or Chase stays
// blocked.
void BossEnemy::ResetAfterAnimation() {
    countAttack = 0;
    isMove = isAttacking = isAtking = isJump = isattack = ishurt = false;
    isComplete = true;
    countBullet = 0;
    if (!isdeath) SetHorizontalVelocity(0.f);
}

void BossEnemy::ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) {
    if (isdeath) return;
    OnBossEvent(entry.animationName(), e.name);
}

void BossEnemy::Chase(bool atkingBlocks) {
    if (isattack || ishurt || isAttacking || (atkingBlocks && isAtking) || isFall || isFly || isRun || isMove ||
        isDown || isSkill || !isComplete || !_target)
        return;
    RunStep(*_target);
}

// isAttacking does not close the gate, so a caller may pass through again on later frames of the
// same attack.
bool BossEnemy::OpenGate() {
    if (!(distance < distanceAttack) || !_target || ishurt || isFall || isFly || isMove || isDown || isSkill ||
        !isComplete)
        return false;
    TakeStance();
    return true;
}

void BossEnemy::TakeStance() {
    isattack = true;
    SetHorizontalVelocity(0.f);
    // There is no turn in mid-attack, so a hero who slips behind escapes the facing hits.
    if (!isAttacking) FlipEnemy();
}

bool BossEnemy::PauseOver() {
    if (currentTime > kGate) return true;
    if (currentTime < kGate) SetAnim("idle", true);
    return false;
}

void BossEnemy::Release(bool clearAtking) {
    if (!(distance > distanceAttackNone) || !_target || isAttacking || isMove || isDown || isSkill) return;
    isAttacking = false;
    isattack = false;
    if (clearAtking) isAtking = false;
}

void BossEnemy::DrawAttack(int range) { randomAtk = engine::Random::Range(0, range); }

float BossEnemy::HeroX() const { return player ? player->transform().position().x : X(); }

// Equal x counts as right, and so does having no hero, since HeroX then returns the boss's own x.
bool BossEnemy::HeroRight() const { return HeroX() >= X(); }

bool BossEnemy::AtkPlayer(float reach) { return FacingHit(distance < reach); }

bool BossEnemy::AtkPlayer2(float max, float min) { return FacingHit(distance >= min && distance <= max); }

bool BossEnemy::FacingHit(bool inReach) {
    // The distance dates from the last Update that measured it, while the hero's side is read now.
    if (!player || !inReach || HeroRight() != isRight) return false;
    HitHero(damageEnemy);
    return true;
}

bool BossEnemy::AtkPlayer3(float reach, int damage, bool stun) {
    if (!player || !(distance < reach)) return false;
    HitHero(damage);
    if (stun)
        if (HeroTarget* hero = Hero()) hero->Sock();
    return true;
}

engine::TweenHandle BossEnemy::SlideX(engine::Transform* t, float x, float seconds) {
    return engine::Tween::MoveX(t, x, seconds).SetEase(engine::Ease::Linear);
}
