// Statuses: burn, shock, ice and slow, one at a time. Each shows its effect on the enemy and ends through the
// single delayed call "End", which a later status or the death re-arms or runs at once.
#include "enemies/EnemyController.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "state/GameManager.h"

namespace {

constexpr int kBurnTicks = 6;
constexpr float kBurnPeriod = 0.5f;
constexpr float kBurnTime = 3.f;
constexpr float kSockTime = 2.f;
constexpr float kIceTime = 3.f;
constexpr float kSlowTime = 3.f;
constexpr float kEndAnimationSpeed = 1.5f;
constexpr int kBurnTick = 10, kIndirect = 20;

void SetAnimationSpeed(EnemyController& enemy, float timeScale) {
    if (engine::SkeletonAnimation* sk = enemy.skeletonAnimationHead.get()) sk->timeScale = timeScale;
}

} // namespace

// The effect of the status that starts now, in place of any left over: no effect outlives its status.
void EnemyController::ShowStatus(const char* path, engine::Vector3 local) {
    if (engine::GameObject* old = eff.get()) engine::Destroy(old);
    eff = engine::Instantiate(path, {}, 0.f, transform());
    if (engine::GameObject* shown = eff.get()) shown->transform().SetLocalPosition(local);
}

void EnemyController::Fire(int dmg) {
    if (isdeath || isFire || isInstance) return;
    isFire = true;
    countFire = 0;
    dmgFire = dmg / 5;
    Firerun();
    ShowStatus("Eff/EffFire", {0.f, 0.f, 0.f});
    EndHurt(kBurnTime);
}

void EnemyController::Firerun() {
    ++countFire;
    Hit_Player(dmgFire, kBurnTick, false, false);
    if (countFire < kBurnTicks) {
        Invoke("Firerun", kBurnPeriod, [this] { Firerun(); });
    } else {
        isFire = false;
        CancelInvoke("Firerun");
    }
}

void EnemyController::Sock() {
    if (isdeath || isKillyourself || isFire || isDown || isSkill || isInstance) return;
    isFire = true;
    ishurt = true;
    SetAnimationSpeed(*this, 0.f);
    speed = 0.f;
    ShowStatus("Eff/EffSock", {0.06f, 0.8f, 0.f});
    EndHurt(kSockTime);
}

void EnemyController::Ice() {
    if (isdeath || isKillyourself || isFire || isDown || isSkill || isInstance) return;
    isFire = true;
    ishurt = true;
    SetAnimationSpeed(*this, 0.f);
    speed = 0.f;
    ShowStatus("Eff/EffIce", {0.06f, 0.35f, 0.f});
    EndHurt(kIceTime);
}

void EnemyController::Slow() {
    if (isdeath || isFire || isDown || isSkill || isInstance) return;
    isFire = true;
    // The defense towers (single-player and co-op) slow whole crowds: there the slow shows nothing and leaves the
    // animation alone.
    if (!GameManager::isDefense && !GameManager::isDefenseMultiplayer) {
        ShowStatus("Eff/EffSlow", {0.06f, 0.3f, 0.f});
        SetAnimationSpeed(*this, 1.f);
    }
    speed = crrSpeed * 2.f / 3.f;
    EndHurt(kSlowTime);
}

void EnemyController::LightingHit(int damage) {
    Hit_Player(damage, kIndirect, false, false);
    engine::Instantiate("Lighting", transform()->position());
}

void EnemyController::EndHurt(float time) {
    CancelInvoke("End");
    Invoke("End", time, [this] { End(); });
}

void EnemyController::End() {
    isComplete = true;
    ishurt = isAttacking = isFire = isJump = false;
    if (engine::GameObject* shown = eff.get()) engine::Destroy(shown);
    eff.reset();
    SetAnimationSpeed(*this, kEndAnimationSpeed);
    speed = crrSpeed;
    if (isSkill || isdeath || isShield) return;
    // The idle cuts short an attack whose completion would have ended a lunge: end it here, or the AI waits
    // for it for ever while the push slides the enemy away.
    if (isMove) {
        isMove = false;
        SetHorizontalVelocity(0.f);
    }
    SetAnim("idle", true);
}
