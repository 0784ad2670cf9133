/*
 * Derives strip length and spray speed from the tower's level and box-casts that strip each frame
 * to slow what it meets. Update reads the cached distance, so Refresh has to run after a level
 * change.
 */
#include "defense/IceGun.h"

#include "enemies/EnemyController.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/ParticleSystem.h"
#include "state/GameManager.h"

#include <algorithm>

// Both caps take hold at level 34, where 3 + 0.09 * 34 is 6.06 and 3 + 0.27 * 34 is 12.18, so
// reach and spray stop growing together.
float IceGun::ReachAt(int level) { return std::min(3.f + 0.09f * static_cast<float>(level), 6.f); }
float IceGun::SprayAt(int level) { return std::min(3.f + 0.27f * static_cast<float>(level), 12.f); }

void IceGun::Refresh() {
    if (engine::ParticleSystem* spray = _par) spray->speed = SprayAt(level);
    distance = ReachAt(level);
    DefenseTower::Refresh();
}

void IceGun::Update() {
    if (GameManager::isStop || !pointRay) return;
    hit = engine::Physics2D::BoxCastAll(pointRay->transform().position(), kCastBox, 0.f, {isRight ? 1.f : -1.f, 0.f},
                                        distance, EnemyMask());
    for (const engine::RaycastHit2D& h : hit)
        if (EnemyController* e = EnemyOf(h.collider)) e->Slow();
}
