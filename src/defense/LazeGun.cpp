/*
 * Drives a locked beam from level values to hits. Update either hands a held target to Attack or
 * hides the beam and searches the enemy list, so a fresh lock fires from the next frame. Attack
 * turns the target's position into a direction, and ShootBeamInDir casts the ray, places the
 * visuals and passes whole hits to Strike. Strike is virtual so that a subclass can choose who
 * takes them.
 */
#include "defense/LazeGun.h"

#include "enemies/EnemyController.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/LineRenderer.h"
#include "platform/ui/ParticleSystem.h"
#include "state/GameManager.h"

#include <algorithm>
#include <cmath>

namespace {

// How far the drawn end is pulled back from the struck point, towards the tower.
constexpr float kEndBack = 0.2f;

void Face(engine::GameObject& go, engine::Vector2 toward) {
    const engine::Vector2 at = go.transform().position();
    go.transform().SetRotation(std::atan2(toward.y - at.y, toward.x - at.x) * engine::Mathf::Rad2Deg);
}

} // namespace

// Reaches its cap at level 16: 0.05 * 16 + 0.2 = 1.
float LazeGun::WidthAt(int level) { return std::min(0.05f * static_cast<float>(level) + 0.2f, 1.f); }

void LazeGun::Awake() {
    if (beam) line = beam->GetComponent<engine::LineRenderer>();
}

void LazeGun::Refresh() {
    SetLine();
    SetDamageLevel();
}

void LazeGun::SetLine() {
    const float w = WidthAt(level);
    if (engine::LineRenderer* l = line.get()) l->startWidth = l->endWidth = w;
    if (engine::ParticleSystem* hat = _hat) hat->size = w;
}

void LazeGun::SetDamageLevel() {
    damage = DamageAt(level);
    DefenseTower::Refresh();
}

void LazeGun::ShowBeam(bool on) {
    for (const Object* part : {&beamStart, &beamEnd, &beam})
        if (*part) (*part)->SetActive(on);
}

void LazeGun::Update() {
    if (_target) {
        Attack();
        return;
    }
    ShowBeam(false);
    hitsOwed_ = 0.f;
    // The first enemy in list order within reach wins, not the nearest.
    for (const auto& entry : GameManager::AllEnemy) {
        if (!entry) continue;
        auto* e = entry->GetComponent<EnemyController>();
        if (!e || e->isdeath) continue;
        distance = std::fabs(entry->transform().position().x - X());
        if (distance < kLockWithin) {
            _target = entry;
            break;
        }
    }
}

// Needs _target to be set, as Update ensures. A dead target is dropped here, and the next Update
// hides the beam.
void LazeGun::Attack() {
    auto* e = _target->GetComponent<EnemyController>();
    if (!e || e->isdeath) {
        _target = {};
        return;
    }
    ShowBeam(true);
    const engine::Vector3 target = _target->transform().position();
    const engine::Vector2 start = transform()->position();
    // Aims half a unit above the target's origin.
    ShootBeamInDir(start, {target.x - start.x, target.y + 0.5f - start.y});
}

void LazeGun::Strike(engine::Collider2D* struck, int hits) {
    if (EnemyController* e = EnemyOf(struck))
        for (int i = 0; i < hits; ++i)
            e->Hit_Player(damage, kTowerHit, false, false);
}

void LazeGun::ShootBeamInDir(engine::Vector2 start, engine::Vector2 direction) {
    engine::LineRenderer* l = line.get();
    if (l) l->SetPosition(0, start);
    if (beamStart) beamStart->transform().SetPosition(start);
    engine::Vector2 end = start + direction * kRayReach;
    // Hits build up by time, not by frame: from zero, a 0.04 s frame owes 2.4, so two land and 0.4
    // carries over. At a deltaTime of 0 nothing is added.
    hitsOwed_ += engine::Time::deltaTime * kHitsPerSecond;
    if (const engine::RaycastHit2D hit = engine::Physics2D::Raycast(start, direction, kRayReach, EnemyMask())) {
        end = hit.point - direction.normalized() * kEndBack;
        int hits = 0;
        for (; hitsOwed_ >= 1.f; hitsOwed_ -= 1.f)
            ++hits;
        if (hits > 0) Strike(hit.collider, hits);
    }
    // When the ray misses, the loop above has not run; the whole hits are discarded here, or they
    // would pile up and land in one burst on the next enemy struck.
    hitsOwed_ = std::fmod(hitsOwed_, 1.f);
    if (beamEnd) beamEnd->transform().SetPosition(end);
    if (beamStart && beamEnd) {
        Face(*beamStart, end);
        Face(*beamEnd, start);
    }
    if (!l) return;
    l->SetPosition(1, end);
    // Repeats the texture by length so it does not stretch: a beam 6 long at a scale of 3 shows it
    // twice.
    l->textureScale = {engine::Vector2::Distance(end, start) / textureLengthScale, 1.f};
    l->textureOffset.x -= engine::Time::deltaTime * textureScrollSpeed;
}
