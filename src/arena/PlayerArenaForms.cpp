// The fighter's two forms (the hero's weapon and gun skeletons), the animations its flags play each frame, the
// attack chain the "chuyen" events open, the ends of actions, and the ammunition gauge.
#include "arena/PlayerArena.h"
#include "hero/BulletGauge.h"
#include "hero/EquipmentClothes.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

#include <string>

namespace {
// Seconds the trigger must be held (crrTime) before a gun's first step turns from the single
// "attack1" into the looping "attack2".
constexpr float kHeldGun = 0.4f;
constexpr int kMelee = 0, kGun = 1;
} // namespace

// Gives null when the template can't be made, so callers check the result. The form hangs under
// the fighter at zero offset and unit scale, and so follows its moves.
engine::GameObject* PlayerArena::MakeForm(const std::string& path) {
    engine::GameObject* form = engine::Instantiate(path);
    if (!form) {
        engine::Log::Error("arena fighter {}: no form \"{}\"", ViewId(), path);
        return nullptr;
    }
    form->transform().SetParent(transform(), false);
    form->transform().SetLocalPosition({});
    form->transform().SetLocalScale(engine::Vector3::one());
    return form;
}

void PlayerArena::SetskeletonData() {
    SetskeletonDataArena();
    Invoke("TinhBullet", 1.f, [this] { TinhBullet(); });
}

// Rebuilds the forms after a loadout change. The handlers come off first, because the skeleton
// they are bound to may be destroyed below; ShowForm binds them again at the end.
void PlayerArena::SetskeletonDataArena() {
    DisPlayer();
    const std::string melee = std::to_string(idWp);
    if (!playerchild[kMelee] || playerchild[kMelee]->name() != melee) {
        if (engine::GameObject* old = playerchild[kMelee].get()) engine::Destroy(old);
        playerchild[kMelee] = MakeForm("Wp/" + melee);
        // The name is the key the next call compares: with idWp 4 the form "Wp/4" is named "4" and
        // is kept until idWp changes. The gun form has no such check and is made anew each time.
        if (playerchild[kMelee]) playerchild[kMelee]->SetName(melee);
    }
    if (engine::GameObject* old = playerchild[kGun].get()) engine::Destroy(old);
    playerchild[kGun] = MakeForm("Gun/" + std::to_string(idGun));
    // A kept melee form passes through here too, since attack speed and skin can change without
    // the weapon changing.
    for (int i : {kMelee, kGun}) {
        engine::GameObject* form = playerchild[i].get();
        if (!form) continue;
        if (auto* sk = form->GetComponent<engine::SkeletonAnimation>())
            sk->timeScale = i == kMelee ? atkSpeedWp : atkSpeedGun;
        if (auto* clothes = form->GetComponent<EquipmentClothes>()) clothes->EquipmentSet(skinIDLocal);
    }
    ShowForm();
}

void PlayerArena::ShowForm() {
    // A gun form that failed to load leaves the melee form on show, even with isGun set. OnPlayer
    // repeats the same choice, so the two must stay in step.
    const bool gun = isGun && playerchild[kGun];
    if (playerchild[kGun]) playerchild[kGun]->SetActive(gun);
    if (playerchild[kMelee]) playerchild[kMelee]->SetActive(!gun);
    OnPlayer();
    FlipPlayer();
}

void PlayerArena::OnPlayer() {
    DisPlayer();
    engine::GameObject* shown = playerchild[isGun && playerchild[kGun] ? kGun : kMelee].get();
    engine::SkeletonAnimation* sk = shown ? shown->GetComponent<engine::SkeletonAnimation>() : nullptr;
    // Set even when null, so that SetAnim and FlipPlayer do nothing rather than drive the hidden
    // form's skeleton.
    skeletonAnimationHead = sk;
    if (!sk) return;
    hooks_.Bind(
        *sk, [this](engine::TrackEntry& entry) { AnimationComplete(entry.animationName()); },
        [this](engine::TrackEntry& entry, const engine::AnimationEvent& e) {
            // Stored before ActiveSkill runs, because ContinueCombo reads it to know which
            // animation's "chuyen" it is counting.
            eventAnimation_ = entry.animationName();
            ActiveSkill(e.name, eventAnimation_);
        });
}

void PlayerArena::DisPlayer() { hooks_.Unbind(); }

void PlayerArena::ChangeSDA() {
    if (systemBullet) systemBullet->SetActive(isGun);
    ShowForm();
    // Raised before SetAnim: a form without "swap" finishes inside that call, and CheckFinish must
    // find the flag there to clear it. While set, it keeps StateBlock from playing idle, run or an
    // attack over the draw.
    if (isGun) isSwap = true;
    SetAnim(isGun ? "swap" : "attack1", false);
}

void PlayerArena::SetAnim(const std::string& nameAnim, bool loop) {
    engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    if (!sk) return;
    // A one-shot that has run to its end no longer plays: asked again, it starts again.
    const engine::TrackEntry* current = sk->state.GetCurrent(0);
    // StateBlock asks for the same animation frame after frame; without this return it would
    // restart each time and never get past its start.
    if (current && current->animationName() == nameAnim && !current->isComplete()) return;
    const engine::SkeletonData* data = sk->skeleton.data();
    if (!data || !data->FindAnimation(nameAnim)) {
        // A form without the animation ends the action at once rather than never.
        AnimationComplete(nameAnim);
        return;
    }
    sk->state.SetAnimation(0, nameAnim, loop);
}

void PlayerArena::FlipPlayer() {
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->skeleton.flipX = !isright;
}

// Getting up takes two completions: "fall" starts "up", and "up" clears isNga. CheckFinish follows
// both times, but while isNga is set it returns early, so "up" is not replaced by "idle".
void PlayerArena::AnimationComplete(const std::string& animationName) {
    if (animationName == "up") {
        isFocus1 = isNga = false;
        crrTime = 0.f;
        CancelInvoke("EndNga");
    } else if (animationName == "fall" && !isDeath) {
        SetAnim("up", false);
        crrTime = 0.f;
    }
    // "idle" and "run" end no action. Leaving them out also stops a loop: CheckFinish asks for
    // "idle", and a form without it would come straight back here.
    if (animationName != "run" && animationName != "idle") CheckFinish();
}

void PlayerArena::CheckFinish() {
    // Must come before the flags are cleared, since Acting() reads them.
    if (Acting()) finishedFrom_ = actionFrom_;
    actionFrom_ = -1;
    chuyenCounted_.clear();
    chuyenSeen_.clear();
    isAttack = false;
    requestedStep_ = -1;
    // A knocked-down fighter loses its attack and jump but keeps its combo step and pose; the full
    // reset below waits until "up" has cleared isNga.
    if (isNga) {
        isJumping = isAttacking = isJump = isSkill1 = isSkill2 = isJumpAtk = false;
        return;
    }
    if (isDeath) return;
    numberAttack = countSkill = 0;
    isComplete = true;
    isAttacking = isJumping = chuyen = isJump = isSkill1 = isSkill2 = isSkill3 = false;
    isMove = isSwap = isChangeSDA = isFocus1 = isJumpAtk = false;
    hovering_ = false;
    SetAnim("idle", true);
}

// Picks the frame's animation from the flags: attack goes before jump, and both before skills. Run
// is -1 at rest, 0 facing left and another value facing right. A skill plays only when its flag is
// the only one of the three set.
void PlayerArena::StateBlock() {
    const bool free = !isSwap && !isNga && !isFocus1 && !isSock;
    const bool skill = isSkill1 || isSkill2 || isSkill3;
    if (Run == -1) {
        if (!isAttack && !isJump && !skill && free) SetAnim("idle", true);
    } else if (!skill && free) {
        if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->skeleton.flipX = Run == 0;
        if (!isAttack && !isJump) SetAnim("run", true);
    }
    if (isAttack) {
        if (!skill && !isAttacking && free) {
            FlipPlayer();
            AttackStep();
        }
    } else if (isJump && !skill && !isSwap && !isNga && !isFocus1 && isComplete) {
        SetAnim("jump", false);
        // Closes this branch after one pass, so Lift is not called again each frame; CheckFinish
        // opens it again.
        isComplete = false;
        Lift();
    }
    if (!isAttack && !isJump && !isSwap) {
        if (isSkill1 && !isSkill2 && !isSkill3) SetAnim("skill1", false);
        if (isSkill2 && !isSkill1 && !isSkill3) SetAnim("skill2", false);
        if (isSkill3 && !isSkill1 && !isSkill2) SetAnim("skill3", false);
    }
}

// numberAttack picks the step and isComplete false marks a request still to be played. With
// numberAttack 1, chuyen set and isComplete false, "attack2" starts and isComplete turns true;
// later frames then change nothing until isComplete is false again.
void PlayerArena::AttackStep() {
    // A request that arrives while its step already runs is for the step after it: it waits for the next
    // "chuyen" (a copy plays the owner's steps a little later than the owner, and the owner asks for the next
    // step at its own "chuyen").
    const auto running = [this](const char* name) {
        const engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
        const engine::TrackEntry* current = sk ? sk->state.GetCurrent(0) : nullptr;
        return current && current->animationName() == name && !current->isComplete();
    };
    const auto chained = [this, &running](const char* name) {
        if (chuyen && !isComplete) {
            if (running(name)) return;
            SetAnim(name, false);
            isComplete = true;
        } else if (!isComplete) {
            SetAnim("attack1", false);
        }
    };
    const auto fallBack = [this] {
        if (!isComplete) SetAnim("attack1", false);
    };
    if (isGun) {
        if (numberAttack == 2) return chained("attack3");
        if (numberAttack == 1) return chained("attack2");
        // Guns chain three steps and melee four; past the last one, a waiting request starts again
        // at "attack1".
        if (chuyen || numberAttack >= 3) return fallBack();
        isComplete = true;
        if (isJump || isJumping) return;
        if (idGun == 6) {
            SetAnim(crrTime >= kHeldGun ? "attack2" : "attack1", crrTime >= kHeldGun);
        } else if (crrTime < kHeldGun) {
            SetAnim("attack1", false);
        } else if (!isFocus1) {
            // Makes `free` false in StateBlock, so this step is not entered again and idle or run
            // cannot cut the held fire until isFocus1 is cleared.
            isFocus1 = true;
            SetAnim("attack2", true);
        }
        return;
    }
    if (numberAttack == 0) {
        if (chuyen) return fallBack();
        if (isJump && isJumping) {
            // Set before SetAnim, so that a form without "jumpatt1" has it cleared by CheckFinish
            // instead of hanging in the air.
            hovering_ = true;
            SetAnim("jumpatt1", false);
            isComplete = true;
        } else if (!isJump && !isJumping) {
            if (running("attack1")) return;
            SetAnim("attack1", false);
            isComplete = true;
        } else {
            // Only one of isJump and isJumping is set, as after Dive: the request is used up
            // without an animation.
            isComplete = true;
        }
        return;
    }
    if (numberAttack == 1) return chained("attack2");
    if (numberAttack == 2) return chained("attack3");
    if (numberAttack == 3) return chained("attack4");
    fallBack();
}

// Without this, AttackStep would find "attack1" still running and the new request would start no
// swing of its own.
void PlayerArena::EndLeftoverStep() {
    const engine::SkeletonAnimation* sk = skeletonAnimationHead.get();
    const engine::TrackEntry* current = sk ? sk->state.GetCurrent(0) : nullptr;
    if (current && current->animationName() == "attack1" && !current->isComplete()) SetAnim("idle", true);
}

void PlayerArena::ContinueCombo() {
    chuyen = true;
    const bool counted = !chuyenCounted_.empty() && chuyenCounted_ == eventAnimation_;
    chuyenCounted_.clear();
    chuyenSeen_ = eventAnimation_;
    // If an update has already counted the "chuyen" of "attack1", numberAttack is 1 and stays 1
    // here. The mark is cleared either way, so the next "chuyen" counts as usual.
    if (!counted) ++numberAttack;
}

void PlayerArena::Dive() {
    isJumping = false;
    hovering_ = false;
}

// Re-arms itself with the cdGun of the moment, so a changed gun's interval applies from the next
// redraw on.
void PlayerArena::TinhBullet() {
    Checkbangdan();
    Invoke("TinhBullet", cdGun, [this] { TinhBullet(); });
}

void PlayerArena::Checkbangdan() {
    litBullets = BulletGauge::Lit(countBullet, maxBulletGun);
    // BulletGauge::kIcons must not exceed the 16 slots of bulletGunAll, as the index is not
    // checked. Empty slots are skipped.
    for (int i = 0; i < BulletGauge::kIcons; ++i)
        if (engine::GameObject* icon = bulletGunAll[static_cast<size_t>(i)].get()) icon->SetActive(i < litBullets);
}
