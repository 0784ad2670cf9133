// Press handlers of the on-screen controls: movement, jump, the attack and gun presses, the gun
// release, and the switch between the melee and the gun skeleton.
#include "hero/PlayerController.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/physics/Rigidbody2D.h"
#include "shell/AudioController.h"
#include "state/GameManager.h"
#include "state/GunKind.h"

void PlayerController::MoveLeft() { OnMoveJoy({-1.f, 0.f}); }

void PlayerController::MoveRight() { OnMoveJoy({1.f, 0.f}); }

void PlayerController::OnMoveJoy(engine::Vector2 _vec) {
    if (lightThumb) lightThumb->SetActive(true);
    const bool free = !(isSkill1 || isSkill2 || isSkill33 || isNga || isFocus1 || isSock);
    // Firing the gatling keeps the facing while the hero walks.
    const bool keepFacing = idGun == GunKind::kGatling && isGun && (isAttack || isGunning);
    if (_vec.x < 0.f && free) {
        Run = 0;
        if (!keepFacing) isright = false;
        Gun6();
    } else if (_vec.x > 0.f && free) {
        Run = 1;
        if (!keepFacing) isright = true;
        Gun6();
    }
    if (_vec.x == 1.f) {
        if (lightleft) lightleft->SetActive(false);
        if (lightright) lightright->SetActive(true);
    } else {
        if (lightleft) lightleft->SetActive(_vec.x == -1.f);
        if (lightright) lightright->SetActive(false);
    }
}

void PlayerController::OnStopPlayer() {
    Run = -1;
    if (lightThumb) lightThumb->SetActive(false);
    if (lightleft) lightleft->SetActive(false);
    if (lightright) lightright->SetActive(false);
}

void PlayerController::OnclickJump() {
    if (isAttack || isSkill1 || isSkill2 || isSkill3 || isNga || isJump || isSock || isMachine) return;
    if (AudioController* audio = AudioController::Instance()) audio->SoundJump();
    isJump = true;
    isJumping = false;
    // A jump right after the last one ended gets a window of its own.
    StopCoroutine("CanAttackJump");
    StartCoroutine(CanAttackJump(), "CanAttackJump");
}

engine::Routine PlayerController::CanAttackJump() {
    co_await engine::Wait(0.05f);
    isJumping = true;
    co_await engine::Wait(0.3f);
    isJumping = false;
}

void PlayerController::OnclickAttack() {
    // A stunned hero keeps the skeleton it has out: switching would start an attack on the spot.
    const bool blocked = isSkill1 || isSkill2 || isSkill3 || isNga || isDeath || isAtk4 || (isGun && isSock);
    if (!blocked) {
        if (isGun) {
            isGun = false;
            isChangeSDA = true;
            ChangeSDA();
        }
        isAttack = true;
        isMachine = false;
        isComplete = false;
        SetHorizontalVelocity(0.f);
    }
    if (GameManager::Tutorial == 0 && !GameManager::isArena && tu && btnGun) {
        tu->transform().SetParent(&btnGun->transform(), false);
        tu->transform().SetLocalPosition({0.f, 0.f, -2.f});
    }
}

void PlayerController::OnclickGun() {
    const bool blocked = isSkill1 || isSkill2 || isSkill3 || isNga || isDeath || (!isGun && isSock);
    if (!blocked) {
        if (!isGun) {
            isGun = true;
            isChangeSDA = true;
            ChangeSDA();
        }
        isAttack = true;
        if (GunKind::IsHeld(idGun)) isFocus = true;
        if (idGun == GunKind::kMachine) isMachine = true;
        isComplete = false;
        // The gatling fires on the move.
        if (idGun != GunKind::kGatling) SetHorizontalVelocity(0.f);
    }
    if (GameManager::Tutorial == 0 && GameManager::TutorialNoSave == 5 && !GameManager::isArena && tu && allSkill[0]) {
        tu->transform().SetParent(&allSkill[0]->transform(), false);
        tu->transform().SetLocalPosition({0.f, 0.f, -2.f});
    }
}

void PlayerController::Gun6() {
    if (!isGun) return;
    if (idGun == GunKind::kMegaBuster && crrTime >= 0.4f) {
        crrTimeReleased = crrTime;
        SetAnim("attack3", false);
        // Hold the pose until the release animation has fired its shot, so the idle cannot cut it short.
        isFocus1 = true;
    }
    ReleaseHold();
}

void PlayerController::ChangeSDA() {
    // Putting the gun away lets it go without a shot, or a hold effect would stay and the charge grow on.
    if (!isGun) {
        ReleaseHold();
        crrTimeReleased = 0.f;
    }
    if (systemBullet) systemBullet->SetActive(isGun);
    if (playerchild[1]) playerchild[1]->SetActive(isGun);
    if (playerchild[0]) playerchild[0]->SetActive(!isGun);
    // The skeleton that held a jump attack or a charge is put away with its action.
    RestoreGravity();
    if (!isGun) EndCharge();
    DisPlayer();
    OnPlayer();
    // A slow follows the hero to the skeleton it draws.
    if (isSlow) SlowSkeletonOut();
    FlipPlayer();
    isAttack = false;
    engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    if (isGun) isSwap = true;
    const char* first = isGun ? "swap" : "attack1";
    if (!sk) return;
    if (!HasAnimation(first)) {
        AnimationComplete(first);
        return;
    }
    sk->state.SetAnimation(0, first, false);
}
