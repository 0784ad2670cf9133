// The per-frame state machine: the action flags become velocity and skeleton animations.
#include "hero/PlayerController.h"

#include "platform/anim/SkeletonAfterimage.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"
#include "state/GameManager.h"
#include "state/GunKind.h"
#include "state/WeaponKind.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <spdlog/fmt/fmt.h>

namespace {

// How far an enemy barrier lets the hero stray from it.
constexpr float kBarrierReach = 2.6f;
// Seconds of holding after which a hold gun switches to its hold animation.
constexpr float kHoldStart = 0.4f;

} // namespace

float PlayerController::ShadowY() { return GameManager::isDefense ? -2.85f : -2.55f; }

void PlayerController::Update() {
    // Only x follows the hero; the height is fixed, so the shadow stays on the ground during a
    // jump.
    if (Shadow) Shadow->transform().SetPosition({transform()->position().x, ShadowY(), 0.f});
    ClampToStage();
    if (isDeath) {
        // A hero that dies hanging in a jump attack must still fall.
        RestoreGravity();
        Tail();
        return;
    }
    if (textMeshBullet) textMeshBullet->SetText(BulletText());
    // The order matters: Movement sets velocity and facing first and tells whether an attack may
    // run, and the jump and skill steps then act on the flags as the attack step left them.
    if (Movement()) AttackStep();
    JumpStep();
    SkillStep();
    Tail();
}

// Formats only when the count or the maximum has changed. The float is compared by its bits, an
// exact test that even a NaN passes against itself. The returned reference is to a member that the
// next change overwrites.
const std::string& PlayerController::BulletText() {
    const std::pair<int, uint32_t> of{countBullet, std::bit_cast<uint32_t>(maxBulletGun)};
    if (bulletTextOf_ != of) {
        bulletText_ = fmt::format("{} / {}", countBullet, maxBulletGun);
        bulletTextOf_ = of;
    }
    return bulletText_;
}

// The barrier narrows the stage: at 0 the hero is kept between -2.6 and 2.6. Near an edge it
// limits one side only: at 16 the lower bound is 13.4 and the upper stays kMaxX, at -10 the upper
// bound is -7.4.
void PlayerController::ClampToStage() {
    float lo = kMinX, hi = kMaxX;
    if (GameManager::isBlock) {
        const float b = posShield.x;
        if (b < -9.f) {
            hi = b + kBarrierReach;
        } else if (b > 15.f) {
            lo = b - kBarrierReach;
        } else {
            lo = b - kBarrierReach;
            hi = b + kBarrierReach;
        }
    }
    engine::Vector3 p = transform()->position();
    const float x = std::clamp(p.x, lo, hi);
    if (x != p.x) {
        p.x = x;
        transform()->SetPosition(p);
    }
}

// Returns whether the attack step runs this frame.
bool PlayerController::Movement() {
    // Run is -1 for standing, 0 for left and 1 for right, as OnMoveJoy and OnStopPlayer set it.
    if (Run == -1) {
        if (isAttack) return true;
        // The velocity is cleared only when nothing else is going on, so letting go of the stick
        // in mid-jump does not stop the sideways flight.
        if (!(isJump || isSkill2 || isSkill1 || isSkill3 || isSwap || isNga || isFocus1 || isSock)) {
            SetSpecialShown(false);
            SetAnim("idle", true);
            isMoveAttack = false;
            SetHorizontalVelocity(0.f);
        }
        return false;
    }
    if (Run != 0 && Run != 1) return isAttack;
    // Tests isSkill33, not isSkill3: the hammer's third skill leaves isSkill33 false, so that hero
    // can walk during it. The run animation is held back further down so it does not replace the
    // skill's.
    if (isSkill2 || isSkill1 || isSkill33 || isSwap || isNga || isFocus1 || isSock) return isAttack;

    const bool right = Run == 1;
    const float d = right ? 1.f : -1.f;
    // Read later by GunAttackStep, which then picks one of the attack_run animations; standing
    // idle clears it.
    if (idGun == GunKind::kGatling) isMoveAttack = true;
    if (WeaponKind::ShowsSpecialInAction(idWp)) SetSpecialShown(false);
    if (idWp == WeaponKind::kGiantSword && !isJump && special) special->SetActive(true);
    if (lsword && lsword->activeInHierarchy())
        if (auto* sword = lsword->GetComponent<engine::SkeletonAnimation>()) sword->skeleton.flipX = !right;

    if (idGun == GunKind::kGatling && isGun) {
        // The gatling gets its velocity before the attack check, so it walks while firing. In the
        // other branch an attack returns before any velocity is set.
        SetHorizontalVelocity(d * speed);
        if (isAttack) return true;
        if (!isGunning) FaceRun(right);
    } else {
        FaceRun(right);
        if (isAttack) return true;
        if (isMachine) {
            // The machine gun roots the hero: it turns but stands.
            SetAnim("idle", true);
            return false;
        }
        SetHorizontalVelocity(d * speed);
    }
    if (!isJump && !isSkill3) SetAnim("run", true);
    return false;
}

void PlayerController::AttackStep() {
    // Movement can return isAttack while a skill, swap or stun is on, so those states are ruled
    // out again here.
    if (!isAttack || isSkill1 || isSkill2 || isSkill3 || isSwap || isNga || isFocus1 || isSock) return;
    if (isGun)
        GunAttackStep();
    else
        MeleeAttackStep();
}

void PlayerController::GunAttackStep() {
    if (idGun == GunKind::kGatling) isGunning = true;
    FlipPlayer();
    // numberAttack picks the step of the combo. Play sets isComplete, so on the next frame the
    // step drops to Fallback, which then does nothing, and the animation is not started over.
    if (numberAttack == 2) {
        if (chuyen && !isComplete)
            Play("attack3");
        else
            Fallback();
        return;
    }
    if (numberAttack == 1) {
        if (chuyen && !isComplete)
            Play("attack2");
        else
            Fallback();
        return;
    }
    if (numberAttack != 0 || chuyen) {
        Fallback();
        return;
    }
    // The first shot of the action; none in the air.
    if (isJump || isJumping) {
        // Marks the action complete without an animation, so a gun press in the air fires nothing.
        isComplete = true;
        return;
    }
    if (idGun == GunKind::kGuitar) {
        // A hold shorter than 0.4 seconds plays the single attack; from 0.4 on the looping pose
        // takes over.
        if (crrTime < kHoldStart) {
            Play("attack1");
        } else {
            SetAnim("attack2", true);
            isComplete = true;
        }
        return;
    }
    // Returns before the hold test below, so holding this gun never leads to ShowCharge.
    if (idGun == GunKind::kElectric) {
        Play("attack1");
        return;
    }
    if (crrTime >= kHoldStart) {
        ShowCharge();
        return;
    }
    if (idGun == GunKind::kSoccer) {
        // Without a shot left, an action that already fired is just completed, while a fresh press
        // shows idle2. An rdAtk of 74 still plays attack1; 75 and up plays attack2.
        if (countBullet >= 1) {
            Play(rdAtk > 74 ? "attack2" : "attack1");
            isAttackinging = true;
        } else if (isAttackinging) {
            isComplete = true;
        } else {
            Play("idle2");
        }
        return;
    }
    if (isMoveAttack) {
        // A flipped skeleton faces left, so Run 0 with a flip or Run 1 without one means walking
        // forwards. Facing right with Run 0 is walking backwards and plays attack_run_down.
        const bool towardsFacing = (Run == 0 && Flipped()) || (Run == 1 && !Flipped());
        Play(towardsFacing ? "attack_run_up" : "attack_run_down");
        return;
    }
    Play("attack1");
}

void PlayerController::ShowCharge() {
    if (isFocus1) {
        isComplete = true;
        return;
    }
    // Keeps AttackStep and the walking part of Movement out until it is cleared, so the charge
    // pose is not replaced.
    isFocus1 = true;
    SetAnim("attack2", true);
    // The pose loops and each loop ends the action, so the next press comes back here: the charge
    // keeps the one effect it has.
    if (!effQL && effQuenlor) {
        const engine::Vector3 at = transform()->position() + engine::Vector3{isright ? 0.475f : -0.475f, 0.67f, 0.f};
        engine::GameObject* eff = engine::Instantiate(effQuenlor, at);
        if (eff) eff->transform().SetParent(transform(), true);
        effQL = eff;
    }
    isComplete = true;
}

void PlayerController::EndCharge() {
    if (effQL) engine::Destroy(effQL.get());
    // The handle is emptied at once, so ShowCharge can create a new effect without waiting for the
    // old one to be gone.
    effQL.reset();
}

void PlayerController::MeleeAttackStep() {
    FlipPlayer();
    if (WeaponKind::ShowsSpecialInAction(idWp)) SetSpecialShown(true);
    if (idWp == WeaponKind::kGiantSword) SetSpecialShown(false);
    switch (numberAttack) {
    case 0:
        if (chuyen) {
            Fallback();
        } else if (isJump) {
            // isJumping is the window CanAttackJump opens, from 0.05 to 0.35 seconds after the
            // jump press. An attack outside it is completed without an animation.
            if (isJumping) {
                // The jump attack hangs in the air until its dive.
                if (rigi) {
                    rigi->SetVelocity({0.f, 0.f});
                    // Gravity stays off until RestoreGravity; a death or a skeleton switch in
                    // mid-air calls it, or the hero would hang there.
                    rigi->SetGravityScale(0.f);
                }
                Play("jumpatt1");
            } else {
                isComplete = true;
            }
        } else if (!isJumping) {
            Play("attack1");
        } else {
            isComplete = true;
        }
        break;
    case 1:
        if (chuyen && !isComplete)
            Play("attack2");
        else
            Fallback();
        break;
    case 2:
        if (chuyen && !isComplete)
            Play("attack3");
        else
            Fallback();
        break;
    case 3:
        if (chuyen && !isComplete) {
            // While this is set OnclickAttack refuses further presses, so the scythe's fourth blow
            // is not interrupted by a new attack.
            if (idWp == WeaponKind::kScythe) isAtk4 = true;
            Play("attack4");
        } else {
            Fallback();
        }
        break;
    default:
        Fallback();
        break;
    }
}

void PlayerController::JumpStep() {
    if (!isJump || isSkill1) return;
    // isJump stays set while another action blocks it, so the hero takes off on the first free
    // frame.
    if (isSkill2 || isSkill3 || isAttack || isSwap || isNga || isFocus1 || !isComplete) return;
    SetAnim("jump", false);
    // Acts as a latch: with isComplete false the test above fails next frame, so the upward force
    // is added once and not on every frame.
    isComplete = false;
    if (rigi) rigi->AddForce({0.f, 350.f});
}

void PlayerController::SkillStep() {
    if (isAttack || isJump || isSwap) return;
    const char* name = nullptr;
    // Exactly one skill flag must be set; with two at once no name is chosen and nothing plays.
    if (isSkill1 && !isSkill2 && !isSkill3)
        name = "skill1";
    else if (isSkill2 && !isSkill1 && !isSkill3)
        name = "skill2";
    else if (isSkill3 && !isSkill1 && !isSkill2)
        name = "skill3";
    if (!name) return;
    if (WeaponKind::ShowsSpecialInAction(idWp)) SetSpecialShown(true);
    if (idWp == WeaponKind::kGiantSword) SetSpecialShown(false);
    SetAnim(name, false);
}

void PlayerController::Tail() {
    if (isFocus && !isNga) TinhTime();
    // Set every frame on the skeleton that is out, so after a switch the afterimage appears on the
    // new one as well.
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get())
        if (auto* after = sk->GetComponent<engine::SkeletonAfterimage>()) after->SetEnabled(isZorbin);
    const bool nearSoul = SoulLsword && SoulLsword->activeInHierarchy() &&
                          std::fabs(transform()->position().x - SoulLsword->transform().position().x) < 5.f;
    // Worked out afresh from curDamagePlayerWp, so the bonus never builds up over frames: 101
    // gives 151 near the sword and 101 again away from it.
    damagePlayerWp = nearSoul ? curDamagePlayerWp * 3 / 2 : curDamagePlayerWp;
}

void PlayerController::TinhTime() {
    crrTime += engine::Time::deltaTime;
    // The bar slides from -1 (empty) to 0 (full) over two seconds: after 1 second it stands at
    // -0.5, and longer holds keep it at 0.
    if (idGun == GunKind::kMegaBuster) SetChargeBar(crrTime < 2.f ? crrTime * 0.5f - 1.f : 0.f);
}

void PlayerController::EndTime() {
    crrTime = 0.f;
    SetChargeBar(-1.f);
}

void PlayerController::SetChargeBar(float x) {
    if (clipPowerGun6) clipPowerGun6->SetClipRect(x, 0.f, 1.f, 1.f);
}

void PlayerController::Play(const std::string& nameAnim) {
    SetAnim(nameAnim, false);
    // Set as soon as the animation starts, not when it ends, so the steps that test isComplete do
    // not start it again next frame.
    isComplete = true;
}

void PlayerController::Fallback() {
    if (!isComplete) SetAnim("attack1", false);
}

void PlayerController::SetSpecialShown(bool shown) {
    if (WeaponKind::HasSpecial(idWp) && special) special->SetActive(shown);
}

void PlayerController::FaceRun(bool right) {
    // Turns the picture only; isright is set by OnMoveJoy and is left alone here.
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->skeleton.flipX = !right;
}

bool PlayerController::Flipped() const {
    const engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    return sk && sk->skeleton.flipX;
}

void PlayerController::SetHorizontalVelocity(float vx) {
    // The vertical speed is passed through unchanged, so walking or stopping does not disturb a
    // jump or a fall.
    if (rigi) rigi->SetVelocity({vx, rigi->velocity().y});
}
