// Animation playback and what the skeleton reports back: completions end an action, events drive the
// lunges and the last boss's combo; the ground ends a fall; the waiting routines of the AI.
#include "enemies/EnemyController.h"

#include "enemies/EnemyKind.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/tween/Tween.h"

namespace {

using namespace EnemyKind;

// The floating boss lies on the ground after its volley, then rises back.
constexpr int kVolleyEvery = 6;
constexpr float kLyingY = -2.f;
constexpr float kFloatingY = -1.f;
constexpr float kSinkSeconds = 1.f;
constexpr float kLyingSeconds = 8.f;
constexpr float kHuntAgainSeconds = 15.f;
constexpr float kEndDownSeconds = 3.f;

bool IsAttack(const std::string& name) {
    return name == "attack1" || name == "attack2" || name == "attack3" || name == "attack4";
}

} // namespace

void EnemyController::SetAnim(const std::string& nameAnim, bool loop) {
    engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    if (!sk) return;
    // This boss has "fall" played in place of "die", so its completion reaches Split. The branch
    // sits before the name test below, so each such call starts "fall" from its beginning.
    if (nameAnim == "die" && typeOfEnemy == kBossKorvath) {
        sk->state.SetAnimation(0, "fall", false);
        return;
    }
    if (sk->AnimationName() != nameAnim) sk->state.SetAnimation(0, nameAnim, loop);
}

void EnemyController::AnimationComplete(engine::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    // Looping animations complete at every round; going on here would clear the action flags and
    // stop the enemy in the middle of a run.
    if (name == "idle" || name == "run") return;
    if (IsAttack(name)) {
        if (name == "attack1" && typeOfEnemy == kWitch) {
            isSkill = false;
            StartCoroutine(afterSkill(), "afterSkill");
        }
        currentTime = 0.f;
        DrawRandomAtk();
        if (typeOfEnemy == kCharger && name == "attack2") isShield = false;
        if (typeOfEnemy == kFloater && name == "attack2") LieDown();
    }
    if (name == "up") isFall = isInstance = isShield = false;
    if (name == "fall") Split();
    next = false;
    isMove = false;
    countAttack = 0;
    // The witch is left out because her flag is set by afterSkill: another animation ending after
    // the 15 s wait would otherwise take the skill away before she used it.
    if (typeOfEnemy != kWitch) isSkill = false;
    countBullet = 0;
    isAttacking = isAtking = isJump = isattack = ishurt = false;
    isComplete = true;
    countbulletBoss7 = 0;
    // A dead body keeps its horizontal speed, so one thrown by the killing hit flies on.
    if (!isdeath) SetHorizontalVelocity(0.f);
}

void EnemyController::DrawRandomAtk() {
    switch (typeOfEnemy) {
    case kCharger:
    case kFlameBoss:
    case kStunBoss:
    case kRanger:
    case kBeamBoss:
        randomAtk = engine::Random::Range(0, 8);
        break;
    case kFloater:
        ++countAtk;
        // Completed attacks 1 to 5 give 0, the sixth gives 6, the seventh 0 again.
        randomAtk = countAtk % kVolleyEvery == 0 ? 6 : 0;
        break;
    default:
        randomAtk = engine::Random::Range(0, 12);
        break;
    }
}

// Borrows the "die" animation as a lying pose while isdeath stays false. The completion of "die"
// does not touch isDown, so the boss stays down until AfterMet raises it.
void EnemyController::LieDown() {
    isDown = true;
    SetAnim("die", false);
    engine::Tween::MoveY(transform(), kLyingY, kSinkSeconds).SetEase(engine::Ease::Linear);
    StartCoroutine(AfterMet(), "AfterMet");
}

void EnemyController::ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) {
    // An animation still playing at death can go on sending events; they must not strike any more.
    if (isdeath) return;
    OnEvent(entry.animationName(), e.name);
}

void EnemyController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Platform")) return;
    // Only the first touch of the ground in a fall starts the routine; countFall keeps a bounce
    // from starting a second one.
    if (isFall && countFall == 0 && !isdeath) {
        isFly = false;
        countFall = 1;
        StartCoroutine(AfterNga(), "AfterNga");
    } else {
        isFly = false;
    }
}

void EnemyController::StopWhenDead() {
    // Each frame's step calls this, so the latch limits the stopping to one time.
    if (stopped_) return;
    stopped_ = true;
    moveTween_.Kill();
    for (const char* routine : {"afterSkill", "AfterMet", "AfterNga"})
        StopCoroutine(routine);
}

engine::Routine EnemyController::afterSkill() {
    co_await engine::Wait(kHuntAgainSeconds);
    if (!isdeath) isSkill = true;
}

engine::Routine EnemyController::AfterMet() {
    // The wait starts together with the sinking: 1 s down, about 7 s on the ground, then 1 s back
    // up.
    co_await engine::Wait(kLyingSeconds);
    if (isdeath) co_return;
    // Restarts the attack wait, so the time spent lying does not count towards the next attack.
    currentTime = 0.f;
    isDown = false;
    SetAnim("idle", true);
    engine::Tween::MoveY(transform(), kFloatingY, kSinkSeconds).SetEase(engine::Ease::Linear);
}

engine::Routine EnemyController::EndDown() {
    co_await engine::Wait(kEndDownSeconds);
    isDown = false;
}

engine::Routine EnemyController::AfterNga() {
    co_await engine::Wait(engine::Random::Range(0.6f, 1.1f));
    // Death during the first wait must not make the body stand up. After that, isFall is cleared
    // by the 0.5 s wait or by the completion of "up", whichever comes first.
    if (isdeath) co_return;
    SetAnim("up", false);
    co_await engine::Wait(0.5f);
    isFall = false;
}
