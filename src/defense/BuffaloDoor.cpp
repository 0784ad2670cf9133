/*
 * Runs a timed attack through the skeleton's animation callbacks. Update counts time and picks a
 * target, Attack starts the animation, ActiveSkill makes the shot at the animation's event, and
 * AnimComplete clears the timer and the isAttack flag. The wait therefore counts from the end of
 * one attack animation to the start of the next.
 */
#include "defense/BuffaloDoor.h"

#include "defense/BulletDefense.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "state/GameManager.h"

#include <cmath>

void BuffaloDoor::Refresh() {
    // Level 1 gives (1 + 0) * 70000 + 70000 = 140000; the level / 100 step is whole-number
    // division and adds nothing below level 100.
    damage = DamageAt(level);
    DefenseTower::Refresh();
}

void BuffaloDoor::Start() {
    Listen(skeletonDoor.get());
    DefenseTower::Start();
}

void BuffaloDoor::Update() {
    // Time also builds up without a target, so one found after a long wait is attacked at once.
    curTime += engine::Time::deltaTime;
    if (!_target) {
        for (const auto& entry : GameManager::AllEnemy) {
            if (!entry) continue;
            distance = std::fabs(entry->transform().position().x - X());
            if (distance < kListReach) {
                _target = entry;
                break;
            }
        }
    }
    if (_target) Attack();
}

void BuffaloDoor::Attack() {
    // isAttack stops a second start while the animation runs, since curTime stays past the limit
    // until AnimComplete.
    if (curTime >= kAttackEvery && !isAttack) {
        isAttack = true;
        Play(skeletonDoor.get(), "attack", false);
    } else if (!isAttack) {
        Play(skeletonDoor.get(), "idle", true);
    }
}

void BuffaloDoor::AnimComplete(engine::TrackEntry& entry) {
    if (entry.animationName() != "attack") return;
    curTime = 0.f;
    isAttack = false;
    Play(skeletonDoor.get(), "idle", true);
}

void BuffaloDoor::ActiveSkill(engine::TrackEntry& /*entry*/, const engine::AnimationEvent& e) {
    if (e.name != "attack" || !bullet) return;
    engine::GameObject* shot = engine::Instantiate(bullet, transform()->position());
    if (!shot) return;
    auto* b = shot->GetComponent<BulletDefense>();
    auto* body = shot->GetComponent<engine::Rigidbody2D>();
    // An equal x counts as left, and a missing target as right.
    const bool left = _target && X() >= _target->transform().position().x;
    if (left) {
        shot->transform().SetLocalScale({-1.f, 1.f, 1.f});
        if (body) body->AddForce({-kPushForce, 0.f});
    } else if (body) {
        body->AddForce({kPushForce, 0.f});
    }
    if (b) {
        b->isRight = !left;
        b->damageBullet = damage;
    }
}
