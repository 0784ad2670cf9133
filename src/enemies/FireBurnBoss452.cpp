/*
 * Burns a nearby hero at intervals until its lifetime ends.
 */
#include "enemies/FireBurnBoss452.h"

#include "combat/HeroTarget.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Time.h"

#include <cmath>

void FireBurnBoss452::Start() {
    _target = engine::GameObject::FindWithTag("Player");
    engine::Destroy(gameObject(), kLifetime);
}

void FireBurnBoss452::Update() {
    curTime += engine::Time::deltaTime;
    if (curTime < kCheckEvery) return;
    // Only the x distance counts, so a hero jumping above the fire still burns.
    if (_target && std::fabs(transform()->position().x - _target->transform().position().x) <= kReach)
        if (auto* hero = _target->GetComponent<HeroTarget>()) hero->FireBurn();
    // Time past the second is dropped, not carried over.
    curTime = 0.f;
}
