// The AI of the bosses run by the enemy itself (the first bosses and the last boss, BossKorvath), the
// charger's charge, the kamikaze run and the lunges.
#include "enemies/EnemyController.h"

#include "enemies/EnemyKind.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tween.h"
#include "state/GameManager.h"

namespace {

constexpr float kGate = 1.5f;
constexpr float kComboGate = 0.5f;
constexpr float kChargeSpeed = 5.f;
constexpr float kChargePast = 5.f;
constexpr float kChargeAnimSpeed = 4.f;
constexpr float kStrikeAnimSpeed = 1.5f;
constexpr float kKamikazeSpeed = 3.f;
constexpr float kKamikazeSpread = 0.8f;

} // namespace

// Works in three steps: run at the target, take the stance and strike within distanceAttack, and
// clear isattack once the target is beyond distanceAttackNone, which lets the run start again.
// isMove switches off all three, so they do not disturb a charge.
void EnemyController::BossAI() {
    if (!isattack && !isAttacking && !isRun && !isMove && !isDown && Free(_target)) RunStep(*_target);
    if (distance < distanceAttack && Free(_target) && !isMove && !isDown) {
        StanceStep();
        if (currentTime > kGate) {
            isAttacking = true;
            StartBossAttack();
        } else if (currentTime < kGate) {
            SetAnim("idle", true);
        }
    }
    if (distance > distanceAttackNone && _target && !isAttacking && !isMove && !isDown) isattack = false;
}

void EnemyController::StartBossAttack() {
    // The value is read in bands: up to 3, 4 to 7, and the rest. A charger with 5 charges; with 2
    // it plays "attack3".
    const int r = randomAtk;
    switch (typeOfEnemy) {
    case EnemyKind::kCharger:
        if (r >= 4 && r <= 7)
            Charge();
        else
            SetAnim("attack3", false);
        break;
    case EnemyKind::kStunBoss:
        if (r <= 3)
            DistancePick(3.f, "attack2", "attack1");
        else
            SetAnim("attack3", false);
        break;
    case EnemyKind::kRanger:
        if (r <= 3)
            DistancePick(2.6f, "attack1", "attack3");
        else
            SetAnim(r <= 7 ? "attack2" : "attack3", false);
        break;
    default:
        SetAnim(r <= 3 ? "attack1" : (r <= 7 ? "attack2" : "attack3"), false);
        break;
    }
}

// isAtking works as a latch: once a swing is picked, further calls do nothing until it is cleared,
// so a target crossing reach does not swap the animation. At exactly reach the nearer one plays.
void EnemyController::DistancePick(float reach, const std::string& farther, const std::string& nearer) {
    if (isAtking) return;
    SetAnim(distance > reach ? farther : nearer, false);
    isAtking = true;
}

void EnemyController::Charge() {
    if (isMove || !_target) return;
    isMove = true;
    SetAnim("run", true);
    // Stored once, so the charge is worked out from where the target stood and does not follow it.
    posPlayer = _target->transform().position();
    Boss1Move();
}

void EnemyController::Boss1Move() {
    isSkill = true;
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->timeScale = kChargeAnimSpeed;
    const float x = X();
    bool right;
    if (posPlayer.x < x)
        right = x <= 14.f;
    else
        right = x < -8.f;
    FaceRight(right);
    const float to = right ? posPlayer.x + kChargePast : posPlayer.x - kChargePast;
    // The callback uses this enemy, so the tween must not outlive it; moveTween_ keeps the handle
    // by which it can be stopped.
    moveTween_ = engine::Tween::MoveX(transform(), to, kChargeSpeed)
                     .SetSpeedBased()
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([this] { EndBoss1Move(); });
}

void EnemyController::EndBoss1Move() {
    // A boss that died on the way strikes nobody.
    if (isdeath) return;
    // While isShield is set, Hit_Player skips its damage part, so the boss loses no health to hits
    // during the strike.
    isShield = true;
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->timeScale = kStrikeAnimSpeed;
    FlipEnemy();
    SetAnim("attack2", false);
}

void EnemyController::BossKorvath() {
    if (!isattack && !isAttacking && !ishurt && !isFall && !isFly && !isRun && !isJump && _target) RunStep(*_target);
    if (distance < distanceAttack && _target && !ishurt && !isFall && !isFly) {
        StanceStep();
        if (currentTime > kComboGate) {
            isAttacking = true;
            // The combo opens with "attack1". After Combo has run, countAttack 1, 2 and 3 give
            // "attack2", "attack3" and "attack4"; a count of 4 goes back to "attack1" unless
            // isComplete is set.
            if (countAttack == 0 && !next)
                SetAnim("attack1", false);
            else if (next && countAttack >= 1 && countAttack <= 3)
                SetAnim("attack" + std::to_string(countAttack + 1), false);
            else if (!isComplete)
                SetAnim("attack1", false);
        } else if (currentTime < kComboGate) {
            SetAnim("idle", true);
        }
    }
    if (distance > distanceAttackNone && _target && !isAttacking) isattack = false;
}

// Showblood starts this when health falls to 60 percent or less. isKillyourself is set after a
// target is found, so a later hit can try again if there was none.
void EnemyController::Killyourself() {
    const Object& runAt = GameManager::isDefense ? _target : player;
    if (!runAt) {
        engine::Log::Warn("enemy kind {}: nobody to run at; no kamikaze run", typeOfEnemy);
        return;
    }
    isKillyourself = true;
    posPlayer = runAt->transform().position();
    SetAnim(engine::Random::Range(0, 2) == 0 ? "run2" : "run3", true);
    moveTween_ =
        engine::Tween::MoveX(transform(), posPlayer.x + engine::Random::Range(-kKamikazeSpread, kKamikazeSpread),
                             kKamikazeSpeed)
            .SetSpeedBased()
            .SetEase(engine::Ease::Linear)
            .OnComplete([this] { EndRun(); });
    CancelInvoke("Killyourself");
}

// For the kamikaze, the "attack" event of "attack2" leads to SelfExplode, so this animation sets
// off the blast.
void EnemyController::EndRun() {
    if (isdeath) return;
    isShield = true;
    SetAnim("attack2", false);
}

// isMove is set even without a rigid body, and it holds BossAI back until it is cleared.
void EnemyController::MoveEnemy(float forceMove) {
    isMove = true;
    if (engine::Rigidbody2D* body = rigi.get()) body->AddForce({isRight ? forceMove : -forceMove, 0.f});
}
