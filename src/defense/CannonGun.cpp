/*
 * Fires a shell along a curved path when a target is near enough and the reload time has passed.
 * AttackStep stores the aim and starts the animation, ActiveSkill launches the shell at the
 * animation's event, and AnimComplete starts the reload anew.
 */
#include "defense/CannonGun.h"

#include "defense/BulletDefense.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/tween/Tween.h"

#include <algorithm>

namespace {
constexpr int kPathResolution = 10;
constexpr float kLookAhead = 0.1f;
} // namespace

// The top lies midway in x and 2 / d above the shell's start, so near targets get a higher arc: d
// = 4 raises it by 0.5, d = 1 by 2. The lower bound on d limits that rise.
engine::Vector3 CannonGun::ArcTop(engine::Vector3 cannon, engine::Vector3 shell, engine::Vector3 target) {
    const float d = std::max(engine::Vector3::Distance(target, cannon), kLeastArcDistance);
    return {(target.x + cannon.x) * 0.5f, 2.f / d + shell.y, 0.f};
}

void CannonGun::Refresh() {
    damage = DamageAt(level);
    DefenseTower::Refresh();
}

void CannonGun::Start() {
    Listen(skeletonCannon.get());
    DefenseTower::Start();
}

void CannonGun::Update() {
    if (LookAhead() && hit && distance < kFireWithin) AttackStep();
}

void CannonGun::AttackStep() {
    if (current_time > kReloadTime) {
        if (isAttack) return;
        isAttack = true;
        // The aim is fixed as the animation starts, so the shell goes where the target stood then,
        // even if it has since moved or gone.
        pos = hit.transform()->position();
        Play(skeletonCannon.get(), "attack", false);
    } else if (!isAttack) {
        Play(skeletonCannon.get(), "idle", true);
    }
}

void CannonGun::AnimComplete(engine::TrackEntry& entry) {
    if (entry.animationName() != "attack") return;
    current_time = 0.f;
    isAttack = false;
    Play(skeletonCannon.get(), "idle", true);
}

void CannonGun::ActiveSkill(engine::TrackEntry& /*entry*/, const engine::AnimationEvent& e) {
    if (e.name == "attack") Launch(pos);
}

engine::GameObject* CannonGun::Launch(engine::Vector3 target) {
    if (!bullet || !pointAttack) return nullptr;
    engine::GameObject* shell = engine::Instantiate(bullet, pointAttack->transform().position());
    if (!shell) return nullptr;
    posAttack[1] = target;
    // The path passes through its points in order, so the arc's top must come before the target.
    posAttack[0] = ArcTop(transform()->position(), shell->transform().position(), target);
    engine::PathOptions options;
    options.resolution = kPathResolution;
    options.orientToPath = true;
    options.lookAhead = kLookAhead;
    // With SetSpeedBased the number is a speed and not a duration, so a longer path takes more
    // time.
    engine::Tween::Path(&shell->transform(), {posAttack[0], posAttack[1]}, kShellSpeed, options)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear);
    if (auto* b = shell->GetComponent<BulletDefense>()) b->damageBullet = damage;
    return shell;
}
