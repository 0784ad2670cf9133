/*
 * Deals a skill hit to an enemy when one of its tagged colliders enters the zone.
 */
#include "combat/Vacham.h"

#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider2D.h"

void Vacham::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* touched = other ? other->gameObject() : nullptr;
    if (!touched || !(touched->CompareTag("Enemy") || touched->CompareTag("EnemyShield"))) return;
    // The touched collider may sit on a child of the enemy, so the search goes up through the
    // parents.
    auto* enemy = touched->GetComponentInParent<MeleeTarget>();
    if (!enemy) {
        if (!loggedStranger_)
            engine::Log::Warn("zone \"{}\": \"{}\" is tagged as an enemy but is none; passed by", gameObject()->name(),
                              touched->name());
        loggedStranger_ = true;
        return;
    }
    // Code 0 is below kFirstRolled, so this hit can roll a critical.
    enemy->Hit_Player(PlayerHit(damage, 0, false, true));
}
