/*
 * Turns a trigger touch on an object tagged "Enemy" or "EnemyShield" into one hit on the
 * MeleeTarget found through GetComponentInParent; other touches do nothing.
 */
#include "hero/Vacham.h"

#include "hero/MeleeTarget.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void Vacham::OnTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* touched = other ? other->gameObject() : nullptr;
    if (!touched || !(touched->CompareTag("Enemy") || touched->CompareTag("EnemyShield"))) return;
    if (auto* enemy = touched->GetComponentInParent<MeleeTarget>()) enemy->Hit_Player(damage, 0, false, true);
}
