/*
 * Each frame the boss chases, opens its gate and picks an animation from the distance and the last
 * random draw. The damage comes later, from events raised inside that animation. When an attack
 * completes, the pause restarts and the next draw is made. cAtk lasts for one animation and tells
 * the first combo hit from the later ones.
 */
#include "enemies/Boss42.h"

#include "combat/BulletController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

constexpr engine::Vector3 kMuzzle{0.88f, 0.94f, 0.f};
constexpr int kShotShare = 6;
constexpr int kAttackRolls = 12;

} // namespace

void Boss42::AnimBoss() {
    Chase();
    if (OpenGate() && PauseOver()) {
        isAttacking = true;
        if (randomAtk <= 4) {
            // The latch keeps the first choice: distance is measured anew each frame, and a hero
            // crossing 2 units mid-attack would otherwise swap attack1 and attack2.
            if (!isAtking) {
                SetAnim(distance > kCloseReach ? "attack1" : "attack2", false);
                isAtking = true;
            }
        } else {
            SetAnim(randomAtk <= 7 ? "attack3" : "attack4", false);
        }
    }
    Release();
}

void Boss42::AfterAnimation(const std::string& animation) {
    if (animation == "attack1" || animation == "attack2" || animation == "attack3" || animation == "attack4") {
        currentTime = 0.f;
        DrawAttack(kAttackRolls);
    }
    cAtk = 0;
}

void Boss42::OnBossEvent(const std::string& animation, const std::string& event) {
    if (event == "attack") {
        if (animation == "attack1")
            ShootBullet();
        else if (animation == "attack2")
            AtkPlayer(kHitReach);
        else if (animation == "attack3")
            ComboHit();
    } else if (event == "attack1") {
        ComboHit();
    } else if (event == "attackS") {
        if (!player) return;
        const bool heroRight = HeroRight();
        // A hero behind the boss is not pulled. Facing right at x 4, the boss draws the hero to
        // 5.5.
        if (heroRight == isRight) SlideX(&player->transform(), X() + (isRight ? kHeldOff : -kHeldOff), kPullSeconds);
    } else if (event == "footstep") {
        if (player) SlideX(transform(), HeroX() + (isRight ? -kHeldOff : kHeldOff), kStepSeconds);
    }
}

void Boss42::ComboHit() {
    // The counter rises on a miss too, so a combo gets one chance at 6 units and 2.2 after that.
    AtkPlayer(cAtk == 0 ? kFirstHitReach : kHitReach);
    ++cAtk;
}

void Boss42::ShootBullet() {
    if (!bullet) {
        engine::Log::Warn("boss 42: no shot template; no shot");
        return;
    }
    const engine::Vector3 at =
        transform()->position() + (isRight ? kMuzzle : engine::Vector3{-kMuzzle.x, kMuzzle.y, 0.f});
    engine::GameObject* go = engine::Instantiate(bullet, at);
    if (!go) return;
    if (auto* body = go->GetComponent<engine::Rigidbody2D>()) body->AddForce({isRight ? kShotForce : -kShotForce, 0.f});
    if (auto* shot = go->GetComponent<BulletController>()) {
        shot->damageBullet = damageEnemy / kShotShare;
        shot->_tar = gameObject();
    }
}
