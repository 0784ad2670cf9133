/*
 * Turns the gun towards the enemy ahead and fires physics-driven bullets at it. Update levels the
 * gun when nothing is hit, and inside firing range calls attack every frame, leaving current_time
 * to space the shots. The turn is only for show: attack works out its own direction from the
 * muzzle, so a shot does not wait for the gun to line up.
 */
#include "defense/NormalGun.h"

#include "defense/BulletDefense.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

#include <cmath>

namespace {
constexpr float kAimTilt = 5.f;
} // namespace

// The integer division adds one extra step per full hundred levels: 99 gives 2500000, 100 gives
// 2550000.
int NormalGun::DamageAt(int level) { return (level + level / 100) * 25000 + 25000; }
int NormalGun::LabelAt(int level) { return static_cast<int>(static_cast<float>(level) * 1.2f); }
int NormalGun::ChargeAt(int level) { return static_cast<int>(static_cast<float>(level) * 1.1f); }

float NormalGun::LookAtPos(engine::Vector2 from, engine::Vector2 aim) {
    return std::atan2(aim.y - from.y, aim.x - from.x) * engine::Mathf::Rad2Deg + kAimTilt;
}

// For a gun facing left: the vector is reversed and the tilt negated, so a target level with the
// gun gives -5 degrees here where LookAtPos gives 5 for one on the right.
float NormalGun::LookAtPos90(engine::Vector2 from, engine::Vector2 aim) {
    return std::atan2(from.y - aim.y, from.x - aim.x) * engine::Mathf::Rad2Deg - kAimTilt;
}

void NormalGun::Refresh() {
    damage = DamageAt(level);
    DefenseTower::Refresh();
}

void NormalGun::TurnTo(float degrees) {
    // Closes a fraction of the remaining angle each frame, so the turn slows as it nears the goal,
    // and takes the shorter way round.
    transform()->SetRotation(
        engine::Mathf::LerpAngle(transform()->rotation(), degrees, engine::Time::deltaTime * kTurnRate));
}

void NormalGun::Update() {
    if (!LookAhead()) return;
    if (!hit) {
        TurnTo(0.f);
        return;
    }
    // An enemy seen but still too far off leaves the gun at its present angle.
    if (distance >= kFireWithin) return;
    const engine::Vector3 target = hit.transform()->position();
    attack();
    const engine::Vector2 aim{target.x, target.y + 1.f};
    const engine::Vector2 at = transform()->position();
    TurnTo(isRight ? LookAtPos(at, aim) : LookAtPos90(at, aim));
}

void NormalGun::attack() {
    if (current_time <= kShotEvery || !bullet || !pointAttack || !hit) return;
    const engine::Vector3 muzzle = pointAttack->transform().position();
    const engine::Vector3 target = hit.transform()->position();
    engine::Vector2 direction{target.x - muzzle.x, target.y + 0.5f - muzzle.y};
    const float angle = std::atan2(direction.y, direction.x) * engine::Mathf::Rad2Deg;
    engine::GameObject* shot = engine::Instantiate(bullet, muzzle, angle);
    // Returning before the timer is reset means a shot that could not be made is tried again on
    // the next call.
    if (!shot) return;
    // Normalized so that distance does not change the push on the bullet.
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>()) body->AddForce(direction.normalized() * kShotForce);
    if (auto* b = shot->GetComponent<BulletDefense>()) b->damageBullet = damage;
    current_time = 0.f;
}
