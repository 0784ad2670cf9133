// Each copy's frame: the respawn countdown, the side's range, running and jumping on the owner, following the
// owner's streamed position on the others; the owner's presses and the requests every copy plays.
#include "arena/ArenaController.h"
#include "arena/PlayerArena.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/net/NetworkView.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
constexpr float kEase = 10.f;
constexpr float kDepthPerX = 0.01f;
// A lunge is one physics step's push on a body of mass 1, worn off by the ground.
constexpr float kPushStep = 0.02f, kLungeDrag = 8.f;
} // namespace

// The owner's copy stops here altogether once the arena has ended. Otherwise the states are
// settled first, then the position, whether by input or by following.
void PlayerArena::Update() {
    const bool mine = IsMine();
    if (mine) {
        if (const ArenaController* arena = ArenaController::Find(); arena && arena->isEnd) return;
        timeHoiSinh = std::max(0.f, timeHoiSinh - engine::Time::deltaTime);
    }
    const float dt = engine::Time::deltaTime;
    if (!isDeath && !isNga) StateBlock();
    if (isFocus && !isNga) TinhTime(dt);
    if (mine)
        Move(dt);
    else
        FollowOwner(dt);
    engine::Vector3 p = transform()->position();
    // Clamping comes after both ways of moving, so neither a run, a lunge nor a streamed target
    // can carry the fighter out of its side's range. Depth follows x: an x of 10 gives z 0.1.
    const float lo = team != 0 ? kRedMinX : kBlueMinX, hi = team != 0 ? kRedMaxX : kBlueMaxX;
    transform()->SetPosition({std::clamp(p.x, lo, hi), p.y, p.x * kDepthPerX});
}

// Run is 1 for right, 0 for left and -1 for standing. The states tested here stop the run but not
// the lunge, which is added separately so that an attack can still carry the fighter forward.
void PlayerArena::Move(float dt) {
    float vx = 0.f;
    if (!isDeath && !isNga && !isSkill1 && !isSkill2 && !isSkill3 && !isSwap && !isFocus1 && !isSock && !isAttack) {
        if (Run == 1) vx = speed;
        if (Run == 0) vx = -speed;
    }
    engine::Vector3 p = transform()->position();
    p.x += (vx + lungeSpeed_) * dt;
    // At a step of 0.02 the lunge keeps 0.84 of its speed. The floor of 0 keeps a frame longer
    // than 0.125 seconds from turning it backwards.
    lungeSpeed_ *= std::max(0.f, 1.f - kLungeDrag * dt);
    if (hovering_) {
        verticalSpeed_ = 0.f;
    } else if (airborne_) {
        verticalSpeed_ -= kGravity * dt;
        p.y += verticalSpeed_ * dt;
        // Landing puts the body exactly on groundY_, so no overshoot is left for the next jump to
        // start from.
        if (p.y <= groundY_) {
            p.y = groundY_;
            airborne_ = false;
            verticalSpeed_ = 0.f;
            CheckFinish();
        }
    }
    transform()->SetPosition(p);
    if (body_) body_->SetVelocity({vx, airborne_ ? verticalSpeed_ : 0.f});
}

void PlayerArena::Lift() {
    // The owner's body rises; the others follow its streamed position.
    if (!IsMine() || airborne_) return;
    airborne_ = true;
    verticalSpeed_ = kJumpSpeed;
}

// Small gaps are eased: at a step of 0.02 a fifth of the gap closes, and the cap of 1 prevents
// overshooting in long frames. A gap beyond kSnapBeyond on either axis, as after a respawn, is
// jumped at once.
void PlayerArena::FollowOwner(float dt) {
    if (!hasTarget_) return;
    const engine::Vector3 p = transform()->position();
    const engine::Vector2 gap{target_.x - p.x, target_.y - p.y};
    if (std::abs(gap.x) > kSnapBeyond || std::abs(gap.y) > kSnapBeyond) {
        transform()->SetPosition({target_.x, target_.y, p.z});
    } else {
        const float k = std::min(1.f, kEase * dt);
        transform()->SetPosition({p.x + gap.x * k, p.y + gap.y * k, p.z});
    }
    if (body_) body_->SetVelocity({});
}

// An x of exactly 0 counts as right. Moving also releases a held charge through Gun6, unless
// isFocus1 already refuses the move.
void PlayerArena::OnMoveJoy(float x, float) {
    if (const ArenaController* arena = ArenaController::Find(); arena && arena->isEnd) return;
    if (isDeath) return;
    if (!isSkill1 && !isSkill2 && !isSkill3 && !isNga && !isFocus1 && !isSock) {
        isright = x >= 0.f;
        Run = x < 0.f ? 0 : 1;
        Gun6();
    }
}

void PlayerArena::OnStopPlayer() { Run = -1; }

// A force of 300 becomes 6 units per second, added to whatever lunge is still running.
void PlayerArena::DayPlayer(float forceDay) { lungeSpeed_ += (isright ? forceDay : -forceDay) * kPushStep; }

// The press changes no fighter state but requestedStep_; the attack itself starts in ReleaseAttack
// on every copy.
void PlayerArena::OnclickAttack() {
    if (isSkill1 || isSkill2 || isSkill3 || isNga || isJumpAtk || isDeath) return;
    // A held button sends once per step of the chain: again only when a "chuyen" has opened the next one, or
    // to change the form.
    if (isAttack && !isGun && requestedStep_ == numberAttack) return;
    requestedStep_ = numberAttack;
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("ReleaseAttack", engine::net::RpcTarget::All);
}

void PlayerArena::OnclickGun() {
    if (isSkill1 || isSkill2 || isSkill3 || isNga || isDeath) return;
    if (isAttack && isGun && requestedStep_ == numberAttack) return;
    requestedStep_ = numberAttack;
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("FireBullet", engine::net::RpcTarget::All);
}

// The guards of the press are repeated because this copy may have been knocked down or killed
// while the request travelled.
void PlayerArena::ReleaseAttack() {
    if (isSkill1 || isSkill2 || isSkill3 || isNga || isJumpAtk || isDeath) return;
    if (isGun) {
        isGun = false;
        isChangeSDA = true;
        ChangeSDA();
    }
    isComplete = false;
    isAttack = true;
}

void PlayerArena::FireBullet() {
    if (isSkill1 || isSkill2 || isSkill3 || isNga || isDeath) return;
    if (!isGun) {
        isGun = true;
        isChangeSDA = true;
        ChangeSDA();
    }
    isAttack = true;
    // These two guns charge while held: isFocus lets Update run TinhTime, and Gun6 ends it.
    if (idGun == 5 || idGun == 6) isFocus = true;
    isComplete = false;
}

void PlayerArena::OnclickJump() {
    isAttack = false;
    if (isSkill1 || isSkill2 || isSkill3 || isNga || isJump || isSock) return;
    isJump = true;
    isJumping = false;
    Invoke("CanAttackJump", 0.05f, [this] {
        isJumping = true;
        Invoke("CanAttackJump", 0.3f, [this] { isJumping = false; });
    });
}

// The number becomes part of the RPC name, so anything outside 1 to 3 is stopped here. The
// sender's form travels along, so that the copies do not decide by their own isGun.
void PlayerArena::SendSkill(int skill) {
    if (skill < 1 || skill > 3) return;
    if (auto* view = gameObject()->GetComponent<engine::net::NetworkView>())
        view->RPC("OnclickSkill" + std::to_string(skill), engine::net::RpcTarget::All, {isGun});
}

// skill must be 1 to 3, as it indexes the flags. Another running skill refuses this one, and a
// stun refuses all but skill 3. Skills are played in the melee form, so a gun is put away first.
void PlayerArena::OnclickSkill(int skill, bool gunForm) {
    bool* flags[] = {&isSkill1, &isSkill2, &isSkill3};
    for (int other = 1; other <= 3; ++other)
        if (other != skill && *flags[other - 1]) return;
    if (isAttack || isNga || isJump || (isSock && skill != 3)) return;
    if (gunForm) {
        isGun = false;
        ChangeSDA();
    }
    if (body_) body_->SetVelocity({});
    *flags[skill - 1] = true;
    if (IsMine()) ++skillsUsed;
}
