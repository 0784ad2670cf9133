// How an action runs on the skeleton and ends: animation starts, facing, the skeleton's events and
// completions, landing.
#include "hero/PlayerController.h"

#include "hero/WeaponHitTable.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GunKind.h"
#include "state/WeaponKind.h"

namespace {

// Gravity of the hero's body while it is not hanging in a jump attack.
constexpr float kGravity = 2.f;

} // namespace

bool PlayerController::HasAnimation(const std::string& nameAnim) {
    const engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    const engine::SkeletonData* data = sk ? sk->skeleton.data() : nullptr;
    if (data && data->FindAnimation(nameAnim)) return true;
    if (missingLogged_.insert(nameAnim).second)
        engine::Log::Error("hero: skeleton \"{}\" has no animation \"{}\"; the action ends", sk ? sk->dataName() : "",
                           nameAnim);
    return false;
}

void PlayerController::SetAnim(const std::string& nameAnim, bool loop) {
    engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    if (!sk) return;
    // A one-shot that has run to its end holds its last frame but no longer plays: a held button
    // starts it again.
    const engine::TrackEntry* current = sk->state.GetCurrent(0);
    if (current && current->animationName() == nameAnim && !current->isComplete()) return;
    if (!HasAnimation(nameAnim)) {
        AnimationComplete(nameAnim);
        return;
    }
    sk->state.SetAnimation(0, nameAnim, loop);
}

void PlayerController::FlipPlayer() {
    const bool gunFiring = idGun == GunKind::kGatling && isGun && isAttack;
    if (!gunFiring)
        if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->skeleton.flipX = !isright;
    if (lsword && lsword->activeInHierarchy())
        if (auto* sword = lsword->GetComponent<engine::SkeletonAnimation>()) sword->skeleton.flipX = !isright;
}

void PlayerController::CheckFinish() {
    isAttackinging = false;
    if (isNga) return;
    // The whip's second skill cut short before its recall: its blades would otherwise lie there for good.
    if (isSkill2 && idWp == WeaponKind::kWhipSword && countSkill == 1) DestroyBullet();
    numberAttack = 0;
    countSkill = 0;
    isComplete = true;
    isAttack = chuyen = isJump = isJumping = isMove = isSwap = isChangeSDA = isFocus1 = isAtk4 = false;
    isSkill1 = isSkill2 = isSkill3 = isSkill33 = false;
    // A jump attack whose dive never came must not leave the hero hanging.
    RestoreGravity();
    if (idGun == GunKind::kGatling && isGun) {
        CancelInvoke("GunlingFalse");
        Invoke("GunlingFalse", 0.1f, [this] { GunlingFalse(); });
    }
}

void PlayerController::AnimationComplete(const std::string& animationName) {
    if (animationName == "up") {
        isFocus1 = false;
        isNga = false;
        crrTime = 0.f;
        CancelInvoke("EndNga");
    }
    if (animationName == "fall" && !isDeath) {
        SetAnim("up", false);
        crrTime = 0.f;
    }
    if (animationName != "run" && animationName != "idle") {
        CheckFinish();
        if (isGun) {
            if (idGun == GunKind::kSoccer && (animationName == "attack1" || animationName == "attack2"))
                rdAtk = engine::Random::Range(0, 100);
        } else if (idWp == WeaponKind::kLongSword && animationName == "skill1") {
            SetAnim("idle", true);
        }
    } else {
        isGunning = false;
    }
}

void PlayerController::ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) {
    WeaponHitTable::Run(e.name, entry.animationName(), isGun, idWp, idGun, hits_);
}

void PlayerController::Dive() {
    isJumping = false;
    if (rigi) {
        rigi->SetGravityScale(kGravity);
        rigi->AddForce({0.f, -200.f});
    }
}

void PlayerController::EndNga() { isNga = false; }

void PlayerController::GunlingFalse() { isGunning = false; }

void PlayerController::MovePlayer(float a) {
    if (isMove) return;
    if (rigi) rigi->AddForce({isright ? a : -a, 0.f});
    isMove = true;
}

void PlayerController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.collider || !collision.collider->CompareTag("Platform")) return;
    if (rigi) rigi->SetGravityScale(kGravity);
    CheckFinish();
}

void PlayerController::RestoreGravity() {
    if (rigi && rigi->gravityScale() == 0.f) rigi->SetGravityScale(kGravity);
}
