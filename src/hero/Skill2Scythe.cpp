/*
 * Hands its damage to both contact zones, switching on a zone's colliders only after that; a
 * missing zone is skipped.
 */
#include "hero/Skill2Scythe.h"

#include "combat/Vacham.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void Skill2Scythe::Start() {
    for (Vacham* zone : {vacham1.get(), vacham2.get()}) {
        if (!zone) continue;
        zone->damage = damage;
        for (engine::Collider2D* box : zone->gameObject()->GetComponents<engine::Collider2D>())
            box->SetEnabled(true);
    }
}
