/*
 * Alternates ordinary attacks, let through by the gate and pause tests, with a long skill that
 * falls due when currentTimeA reaches kSkillEvery. The skill is a chain in which AfterAnimation
 * starts each step as the last one ends: jump, up, attack3 with its thrown seeds, a wait, then a
 * charge across the field. isSkill stays set for the whole chain, which halts the skill's clock
 * and keeps a second one from starting.
 */
#include "enemies/Boss41.h"

#include "combat/BulletController.h"
#include "enemies/Rocket.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace {

constexpr float kLandingY = -1.9f;
constexpr int kLandingFrom = -2, kLandingTo = 18; // [from, to)
constexpr float kArcRise = 0.6f;
constexpr engine::Vector3 kThrowEven{0.75f, 2.4f, 0.f};
constexpr engine::Vector3 kThrowOdd{1.2f, 2.7f, 0.f};
constexpr int kAttackRolls = 8;

} // namespace

void Boss41::CountTime(float dt) {
    if (!isSkill) currentTimeA += dt;
}

void Boss41::WhileStopped() { _tw.Kill(); }

void Boss41::WhileDead() {
    _tw.Kill();
    // A charge still waiting must not begin after death.
    StopCoroutine("WaitCharge");
}

void Boss41::AnimBoss() {
    Chase(false);
    if (currentTimeA >= kSkillEvery) {
        // A due skill lets a running attack finish instead of cutting it off. The return also
        // keeps new ordinary attacks from starting meanwhile.
        if (isSkill || isAttacking || isFire) return;
        // The shield raised here lasts through jump, up and attack3, and AfterAnimation lowers it
        // before the wait.
        isSkill = isattack = isShield = true;
        SetHorizontalVelocity(0.f);
        SetAnim("jump", false);
        return;
    }
    if (OpenGate() && PauseOver()) {
        isAttacking = true;
        SetAnim(randomAtk <= 5 ? "attack1" : "attack2", false);
    }
    Release(false);
}

void Boss41::AfterAnimation(const std::string& animation) {
    if (animation == "attack1" || animation == "attack2") {
        currentTime = 0.f;
        DrawAttack(kAttackRolls);
    } else if (animation == "jump") {
        currentTimeA = 0.f;
        // The boss reappears at the left edge facing right, because the later charge runs to
        // kFieldRight.
        isRight = true;
        FaceRight(true);
        const engine::Vector3 p = transform()->position();
        transform()->SetPosition({kFieldLeft, p.y, p.z});
        SetAnim("up", false);
    } else if (animation == "up") {
        SetAnim("attack3", false);
    } else if (animation == "attack3") {
        isShield = false;
        SetAnim("idle", true);
        StartCoroutine(WaitCharge(), "WaitCharge");
    } else if (animation == "attack4_1") {
        StartCharge();
    } else if (animation == "attack4_3") {
        currentTimeA = 0.f;
        isSkill = false;
    }
    _countBullet = 0;
}

engine::Routine Boss41::WaitCharge() {
    co_await engine::Wait(kChargeWait);
    if (isdeath) co_return;
    SetAnim("attack4_1", false);
}

void Boss41::StartCharge() {
    SetAnim("attack4_2", true);
    // Kept in _tw so that a stop or death can end the charge. Being speed-based, it takes
    // kChargeSpeed as units per second, not as a duration.
    _tw = engine::Tween::MoveX(transform(), kFieldRight, kChargeSpeed)
              .SetSpeedBased()
              .SetEase(engine::Ease::Linear)
              .OnComplete([this] {
                  if (!isdeath) SetAnim("attack4_3", false);
              });
}

void Boss41::OnBossEvent(const std::string& animation, const std::string& event) {
    if (event == "attack") {
        if (animation == "attack3")
            ShowBullet();
        else
            attackPlayer();
    } else if (event == "footstep") {
        // Clamped, so a step near the field's edge is shortened.
        const float to = std::clamp(X() + (isRight ? kLunge : -kLunge), kFieldLeft, kFieldRight);
        engine::Tween::MoveX(transform(), to, kLungeSpeed).SetSpeedBased().SetEase(engine::Ease::Linear);
    }
}

void Boss41::ShowBullet() {
    const engine::Vector3 p = transform()->position();
    const engine::Vector3 from = p + (_countBullet % 2 == 0 ? kThrowEven : kThrowOdd);
    ++_countBullet;
    if (!bullet) {
        engine::Log::Warn("boss 41: no seed template; no column this throw");
        return;
    }
    engine::GameObject* seed = engine::Instantiate(bullet, from);
    if (!seed) return;
    posAtk[1] = {static_cast<float>(engine::Random::Range(kLandingFrom, kLandingTo)), kLandingY, 0.f};
    const float d = engine::Vector2::Distance({posAtk[1].x, posAtk[1].y}, {p.x, p.y});
    // The seed climbs to a point one unit left of its landing, higher the farther it flies. With
    // the boss at (0, -1.9), an even throw and a landing at x 10, the distance is 10 and the throw
    // starts at y 0.5, so the peak is (9, 6.5).
    posAtk[0] = {posAtk[1].x - 1.f, from.y + kArcRise * d, 0.f};
    engine::PathOptions path;
    path.resolution = 10;
    path.orientToPath = true;
    path.lookAhead = 0.01f;
    engine::Tween::Path(&seed->transform(), {posAtk[0], posAtk[1]}, kSeedSpeed, path)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
    if (auto* shot = seed->GetComponent<BulletController>()) shot->_tar = gameObject();
}

void Boss41::Hit_Player(const Hit& hit) {
    EnemyController::Hit_Player(hit);
    // The base call may have dealt the last blow, so the charge ends at once.
    if (isdeath) _tw.Kill();
}

void Boss41::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* touched = other ? other->gameObject() : nullptr;
    if (!touched || !touched->CompareTag("Rocket")) return;
    BuffHP();
    // BuffHP has already run by now, so an object with the tag but no Rocket component still
    // triggers it.
    if (auto* column = touched->GetComponent<Rocket>()) column->SetDie();
}
