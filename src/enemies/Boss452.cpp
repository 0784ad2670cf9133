/*
 * Keeps 2.5 units away from the hero: farther off but in reach it attacks, nearer it runs between
 * the ends of the arena. It has its own gate in place of OpenGate, and isRun holds off both Chase
 * and attacks during the flight. A bomb thrown on the attack2 event flies as a tween and on
 * landing gives way to burning ground.
 */
#include "enemies/Boss452.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

namespace {

constexpr engine::Vector3 kThrowFrom{0.3f, 1.5f, 0.f};
constexpr int kBombRolls = 8;

} // namespace

TwinBoss* Boss452::Twin() const { return Boss45 ? Boss45->GetComponent<TwinBoss>() : nullptr; }

bool Boss452::IsAttack(const std::string& animation) const { return animation == "attack1" || animation == "attack2"; }

void Boss452::AnimBoss() {
    Chase();
    if (distance > kKeepOff && distance < distanceAttack && _target && !ishurt && !isFall && !isFly && !isRun &&
        isComplete) {
        TakeStance();
        if (PauseOver()) {
            isAttacking = true;
            SetAnim(randomAtk < kBombRolls ? "attack2" : "attack1", false);
        }
    } else if (distance < kKeepOff && _target && !ishurt && !isFall && !isFly && !isAttacking && isComplete) {
        isRun = true;
        const float x = X();
        // Between -11 and 18 typeMove keeps its value, so the hero's side plays no part: at 18.5
        // the boss turns left and keeps that direction until it is past -11.
        if (x > kTurnRight) typeMove = 0;
        if (x < kTurnLeft) typeMove = 1;
        SetHorizontalVelocity(typeMove == 1 ? speedA : -speedA);
        if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->skeleton.flipX = typeMove == 1;
        SetAnim("run", true);
    } else if (distance > kKeepOff && _target) {
        // The attack branch needs isRun clear, so the first frame out of the hero's range just
        // ends the run and a later one may attack.
        isRun = false;
    }
    Release();
}

void Boss452::OnBossEvent(const std::string& animation, const std::string& event) {
    if (event != "attack") return;
    if (animation == "attack1")
        AtkPlayer(kHitReach);
    else if (animation == "attack2")
        ShowbulletBoss();
}

// The bomb aims at the hero's x at the moment of the throw and does not follow a hero who moves
// on.
void Boss452::ShowbulletBoss() {
    if (!bullet) {
        engine::Log::Warn("boss 45: no fire bomb template; no bomb");
        return;
    }
    const engine::Vector3 from =
        transform()->position() + engine::Vector3{isRight ? kThrowFrom.x : -kThrowFrom.x, kThrowFrom.y, 0.f};
    engine::GameObject* go = engine::Instantiate(bullet, from);
    if (!go) return;
    bl1 = go;
    // The spin has no end of its own; at 0.25 s a turn the bomb makes two in its 0.5 s flight.
    engine::Tween::Rotate(&go->transform(), 360.f, kSpinSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    // Each bomb lands as itself, whatever was thrown after it.
    engine::Tween::Jump(&go->transform(), {HeroX(), kGroundY, 0.f}, kBombHeight, 1, kBombSeconds)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::WeakRef<Boss452>(this), bomb = Object(go)] {
            // The boss may be gone by landing time; its bomb is then removed without leaving fire.
            if (self)
                self->FirePlayer(bomb);
            else if (bomb)
                engine::Destroy(bomb.get());
        });
}

void Boss452::FirePlayer(const Object& bomb) {
    if (!bomb) return;
    InstanceFireBurn(bomb->transform().position());
    engine::Destroy(bomb.get());
}

void Boss452::InstanceFireBurn(engine::Vector3 point) {
    if (!bullet2) {
        engine::Log::Warn("boss 45: no burning ground template");
        return;
    }
    engine::Instantiate(bullet2, point);
}
