/*
 * Chooses attacks by cooldown, not by draw. Each completed animation other than idle and run sets
 * typeAtk to the first ready skill, or to 0 for the plain hit; AnimBoss then plays it, and events
 * deal the damage. The canUseSkill flags read the other way round: true means still cooling.
 */
#include "enemies/Boss46.h"

#include "combat/BulletController.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

// Called from CountTime, so cooldowns stand still while the run is stopped. The timers start at
// zero, which leaves the skills ready from the first frame.
void Boss46::CooldownTimeSkill(float dt) {
    bool* cooling[] = {&canUseSkill1, &canUseSkill2, &canUseSkill3};
    for (std::size_t i = 0; i < numbercoolDown.size(); ++i) {
        numbercoolDown[i] -= dt;
        if (numbercoolDown[i] <= 0.f) *cooling[i] = false;
    }
}

void Boss46::Cooling(int skill) {
    const auto i = static_cast<std::size_t>(skill - 1);
    numbercoolDown[i] = kCooldowns[i];
    bool* cooling[] = {&canUseSkill1, &canUseSkill2, &canUseSkill3};
    *cooling[i] = true;
}

void Boss46::AnimBoss() {
    Chase();
    // The charge skips the gate and the pause, so it begins at any distance. Returning here also
    // keeps Release from dropping isattack, which holds Chase off.
    if (typeAtk == 3) {
        isattack = true;
        RunToTarget();
        return;
    }
    if (OpenGate() && PauseOver()) {
        isAttacking = true;
        if (typeAtk == 2) {
            // As long as the gate stays open this is repeated each frame, so the 20 s count from
            // the last such frame.
            Cooling(2);
            SetAnim("skill2", false);
        } else if (typeAtk == 1) {
            Cooling(1);
            SetAnim("skill1", false);
        } else {
            SetAnim("attack", false);
        }
    }
    Release();
}

void Boss46::RunToTarget() {
    if (distance < kChargeReach && _target && !ishurt && isComplete && !isFall && !isFly && !isMove && !isDown &&
        !isSkill) {
        SetHorizontalVelocity(0.f);
        if (!isAttacking) FlipEnemy();
        isAttacking = true;
        SetAnim("skill3", false);
        Cooling(3);
    } else if (!isAttacking && _target) {
        const bool right = X() < _target->transform().position().x;
        SetHorizontalVelocity(right ? 2.f * speed : -2.f * speed);
        FaceRight(right);
        SetAnim("run_Skill3", true);
    }
}

void Boss46::AnimationComplete(engine::TrackEntry& entry) {
    BossEnemy::AnimationComplete(entry);
    const std::string& name = entry.animationName();
    if (name == "idle" || name == "run") return;
    // typeAtk starts at 0, so the first attack is the plain one; after it a ready skill 1 goes
    // before 2, and 2 before 3.
    typeAtk = !canUseSkill1 ? 1 : (!canUseSkill2 ? 2 : (!canUseSkill3 ? 3 : 0));
}

void Boss46::AfterAnimation(const std::string& animation) {
    if (animation == "attack" || animation == "skill1" || animation == "skill2" || animation == "skill3")
        currentTime = 0.f;
}

void Boss46::OnBossEvent(const std::string& animation, const std::string& event) {
    if (event != "attack") return;
    if (animation == "attack")
        AtkPlayer(kHitReach);
    else if (animation == "skill1" || animation == "skill3")
        AtkPlayer3(kSlamReach, SlamDamage(), true);
    else if (animation == "skill2")
        StartCoroutine(RainBulletSkill2());
}

// The wait comes first, so the volleys fall about 1 to 5 s after the event, up to 25 shots in all,
// each at its own random x.
engine::Routine Boss46::RainBulletSkill2() {
    for (int volley = 0; volley < kVolleys; ++volley) {
        co_await engine::Wait(kVolleyEvery);
        if (!bullet) {
            engine::Log::Warn("boss 46: no rain template; no rain");
            co_return;
        }
        for (int i = 0; i < kShotsPerVolley; ++i) {
            engine::GameObject* go =
                engine::Instantiate(bullet, {engine::Random::Range(kRainLeft, kRainRight), kRainY, 0.f});
            if (!go) continue;
            if (auto* shot = go->GetComponent<BulletController>()) {
                shot->damageBullet = SlamDamage();
                shot->_tar = gameObject();
            }
        }
    }
}
