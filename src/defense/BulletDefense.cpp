/*
 * Turns a shot's trigger contacts into damage according to its type. Type 1 hands its damage to a
 * burst object, while the others hit the enemy directly. The spent_ flag is set when a shot is
 * used up, so contacts that still arrive before its removal do nothing; a pushing shot never sets
 * it and goes on hitting.
 */
#include "defense/BulletDefense.h"

#include "combat/Explode.h"
#include "enemies/EnemyController.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tween.h"

namespace {
constexpr int kTowerHit = 20;
} // namespace

void BulletDefense::Start() { engine::Destroy(gameObject(), kLifetime); }

void BulletDefense::OnTriggerEnter2D(engine::Collider2D* other) {
    if (spent_ || !other) return;
    engine::GameObject* touched = other->gameObject();
    if (touched->CompareTag("Platform")) {
        if (type == 1) ExplodeBoom();
        return;
    }
    if (!touched->CompareTag("Enemy") && !touched->CompareTag("EnemyShield")) return;
    if (type == 1) {
        ExplodeBoom();
        return;
    }
    // The collider may sit on a child of the enemy, so the controller is looked for up the
    // parents.
    auto* enemy = touched->GetComponentInParent<EnemyController>();
    if (!enemy) {
        // Warns once per shot, and the shot flies on unspent.
        if (!loggedStranger_)
            engine::Log::Warn("tower shot: \"{}\" is tagged as an enemy but is none; passed by", touched->name());
        loggedStranger_ = true;
        return;
    }
    enemy->Hit_Player(damageBullet, kTowerHit, false, false);
    if (type == 2) {
        // An enemy at x 3 is moved to 4 by a shot going right, or to 2 by one going left, over
        // half a second.
        const float x = touched->transform().position().x;
        engine::Tween::MoveX(&touched->transform(), x + (isRight ? kPush : -kPush), kPushTime)
            .SetEase(engine::Ease::Linear);
        return;
    }
    spent_ = true;
    engine::Destroy(gameObject());
}

void BulletDefense::ExplodeBoom() {
    spent_ = true;
    // Only x comes from the shot; the burst's height is fixed at kBurstY.
    const engine::Vector3 at = transform()->position();
    if (engine::GameObject* burst = engine::Instantiate(kBurst, {at.x, kBurstY, 0.f})) {
        if (auto* blast = burst->GetComponent<Explode>()) {
            blast->dmg = damageBullet;
            blast->type = Explode::kEnemyBlast;
        } else {
            engine::Log::Error("tower shot: \"{}\" deals no damage", kBurst);
        }
    }
    engine::Destroy(gameObject());
}
