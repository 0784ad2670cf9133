#include "hero/CompleteAnim.h"

#include "combat/LiveEnemies.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"

#include <cmath>

void CompleteAnim::Start() {
    engine::SkeletonAnimation* sk = skeleton.get();
    if (!sk) {
        // Without a skeleton nothing would ever remove it.
        engine::Log::Error("effect \"{}\" has no skeleton; it is removed at once", gameObject()->name());
        engine::Destroy(gameObject());
        return;
    }
    hooks_.Bind(
        *sk, [this](engine::TrackEntry&) { CompleteAnimation(); },
        [this](engine::TrackEntry&, const engine::AnimationEvent& e) {
            if (e.name != "attack") return;
            if (type == kBothSides)
                HitEnemy2Ben(kReach);
            else
                HitEnemy(kReach);
        });
    if (type == kOnStart) KillAllEnemy();
}

void CompleteAnim::OnDestroy() { hooks_.Unbind(); }

void CompleteAnim::CompleteAnimation() {
    hooks_.Unbind();
    engine::Destroy(gameObject());
}

void CompleteAnim::HitEnemy2Ben(float distanceCanAttack) {
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        distance = std::fabs(go.transform().position().x - x);
        if (distance < distanceCanAttack) enemy.Hit_Player(PlayerHit(damage, 0, false, true));
    });
}

void CompleteAnim::HitEnemy(float distanceCanAttack) {
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        const float ex = go.transform().position().x;
        distance = std::fabs(ex - x);
        const bool onSide = isR ? ex >= x : ex < x;
        if (distance < distanceCanAttack && onSide) enemy.Hit_Player(PlayerHit(damage, 0, true, false));
    });
}

void CompleteAnim::KillAllEnemy() {
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        distance = std::fabs(go.transform().position().x - x);
        if (distance < kStartReach) enemy.Hit_Player(PlayerHit(damage, 0, false, true));
    });
}

void CompleteAnim::OnTriggerEnter2D(engine::Collider2D* other) {
    if (type != kTouch || !other || !other->gameObject() || !other->gameObject()->CompareTag("Enemy")) return;
    if (auto* enemy = other->gameObject()->GetComponentInParent<MeleeTarget>())
        enemy->Hit_Player(PlayerHit(damage, 2, false, true));
}
