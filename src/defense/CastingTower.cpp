/*
 * Keeps a tower's shot clock and casts a box from its ray point toward its side.
 */
#include "defense/CastingTower.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "state/GameManager.h"

#include <cmath>

bool CastingTower::LookAhead() {
    current_time += engine::Time::deltaTime;
    if (GameManager::isStop || !pointRay) return false;
    const engine::Vector2 origin = pointRay->transform().position();
    hit = engine::Physics2D::BoxCast(origin, kCastBox, 0.f, {isRight ? 1.f : -1.f, 0.f}, kCastReach, EnemyMask());
    // A miss leaves the older distance in place, so test hit before using it.
    if (hit) distance = std::fabs(hit.transform()->position().x - origin.x);
    return true;
}
