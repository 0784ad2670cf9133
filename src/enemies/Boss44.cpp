/*
 * Runs three attacks from one draw: a banded wave or a slam, chosen by distance, and a dash. The
 * dash goes through BossMove, a tween and EndMove into attack1, whose completion ends it. isSkill
 * marks that whole span and keeps the chase and the gate closed, because the shared reset clears
 * isMove but leaves isSkill alone.
 */
#include "enemies/Boss44.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int kAttackRolls = 12;
// The dash keeps to the boss's side of the hero unless that side has no room.
constexpr float kRoomRight = 14.f;
constexpr float kRoomLeft = -8.f;

} // namespace

void Boss44::AnimBoss() {
    Chase();
    if (OpenGate() && PauseOver()) {
        isAttacking = true;
        if (randomAtk <= 5) {
            if (!isAtking && distance > kSlamFrom) {
                SetAnim("attack2", false);
                isAtking = true;
            } else if (!isAtking) {
                SetAnim("attack3", false);
                isAtking = true;
            }
        } else if (!isMove) {
            isMove = true;
            SetAnim("run2", true);
            if (_target) posPlayer = _target->transform().position();
            BossMove();
        }
    }
    Release();
}

void Boss44::BossMove() {
    isSkill = true;
    AnimSpeed(kDashAnimSpeed);
    const float h = posPlayer.x;
    const float b = X();
    // With the hero at 6 and the boss at 10 the dash goes to 11; a boss at 15 has no room on the
    // right, so a hero at 12 sends it to 7.
    const bool right = h < b ? b <= kRoomRight : b < kRoomLeft;
    FaceRight(right);
    // Speed-based, so 6 is units per second: a dash of 8 units takes about 1.3 s.
    dash_ = engine::Tween::MoveX(transform(), right ? h + kDashTo : h - kDashTo, kDashSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .OnComplete([this] { EndMove(); });
}

void Boss44::EndMove() {
    // A boss killed on its dash strikes nobody.
    if (isdeath) return;
    AnimSpeed(kNormalAnimSpeed);
    FlipEnemy();
    SetAnim("attack1", false);
}

// Without this the tween would go on sliding the dead boss.
void Boss44::WhileDead() { dash_.Kill(); }

void Boss44::AnimSpeed(float scale) {
    if (engine::SkeletonAnimation* sk = skeletonAnimationHead.get()) sk->timeScale = scale;
}

void Boss44::AfterAnimation(const std::string& animation) {
    if (animation == "attack1") isSkill = false;
    if (animation == "attack1" || animation == "attack2" || animation == "attack3") {
        currentTime = 0.f;
        DrawAttack(kAttackRolls);
    }
}

void Boss44::OnBossEvent(const std::string& animation, const std::string& event) {
    if (event != "attack") return;
    if (animation == "attack1") {
        AtkPlayer(kDashHitReach);
    } else if (animation == "attack2") {
        // countAttack picks the band for each event and returns to 0 in the reset. A hero who
        // stays at 4 is in reach of the second event alone, one at 3.3 of none.
        if (countAttack < static_cast<int>(kBands.size())) {
            const auto& band = kBands[static_cast<std::size_t>(countAttack)];
            AtkPlayer2(band[1], band[0]);
        }
        ++countAttack;
    } else if (animation == "attack3") {
        AtkPlayer3(kSlamReach, damageEnemy, false);
    }
}
