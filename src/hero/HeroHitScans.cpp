/*
 * Finds what a hero's attack reaches and applies the hit. Each scan walks the live enemies, and
 * the hit scans then walk the listed columns; both use InReach, which compares x positions only
 * and leaves the last measured distance in hero.distance. Melee hits outside a skill go on to
 * CheckEffWhenAttack, which may add the weapon's status. The crit window is separate: a global
 * flag that a delayed call on the hero clears.
 */
#include "hero/HeroHitScans.h"

#include "combat/ColumnTarget.h"
#include "combat/LiveEnemies.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "hero/PlayerController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/WeakRef.h"
#include "platform/tween/Tween.h"
#include "state/GameManager.h"
#include "state/WeaponKind.h"

#include <cmath>
#include <vector>

namespace {

using Entries = std::vector<engine::WeakRef<engine::GameObject>>;

enum class Side { Front, Behind };

float HeroX(const PlayerController& hero) { return hero.transform()->position().x; }

// Facing right, an entry at the hero's own x counts as in front and as behind; facing left, as neither.
bool OnSide(const PlayerController& hero, Side side, float x) {
    const float heroX = HeroX(hero);
    if (side == Side::Front) return hero.isright ? x >= heroX : x < heroX;
    return hero.isright ? x <= heroX : x > heroX;
}

// Overwrites hero.distance for each object tested, in reach or not, so after a scan it holds the
// distance of the last one looked at. The reach is exclusive: at reach 2, an enemy exactly 2 away
// is not hit.
bool InReach(PlayerController& hero, Side side, const engine::GameObject& go, float reach) {
    const float x = go.transform().position().x;
    hero.distance = std::fabs(HeroX(hero) - x);
    return hero.distance < reach && OnSide(hero, side, x);
}

void HitEnemies(PlayerController& hero, Side side, float reach, int way, int damage, bool isSkill) {
    // Fixed once before the walk, so every enemy of one scan gets the same flag.
    const bool isG = side == Side::Front && hero.isGun;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        if (!InReach(hero, side, go, reach)) return;
        enemy.Hit_Player(PlayerHit(damage, way, isG, isSkill, &hero));
        // The status roll comes after the hit and is made separately for each enemy; during any of
        // the three skills it is left out.
        if (!hero.isSkill1 && !hero.isSkill2 && !hero.isSkill3) HeroHitScans::CheckEffWhenAttack(hero, enemy);
    });
}

void HitColumns(PlayerController& hero, Side side, float reach, bool isGun, bool isSkill) {
    // Walks a copy, so a getHit that changes AllColumn cannot upset the loop.
    const Entries entries = GameManager::AllColumn;
    for (const auto& entry : entries) {
        engine::GameObject* go = entry.get();
        // The entries are weak references, so a column that has since been destroyed comes back
        // null and is passed over.
        if (!go || !InReach(hero, side, *go, reach)) continue;
        if (ColumnTarget* column = go->GetComponent<ColumnTarget>())
            column->getHit(isGun, isSkill);
        else
            engine::Log::Error("hit scan: \"{}\" is listed as a column but is none; passed by", go->name());
    }
}

} // namespace

void HeroHitScans::HitEnemyBefore(PlayerController& hero, float distanceCanAttack, int way, int damage, bool isSkill) {
    HitEnemies(hero, Side::Front, distanceCanAttack, way, damage, isSkill);
    HitColumns(hero, Side::Front, distanceCanAttack, hero.isGun, isSkill);
}

void HeroHitScans::HitEnemyAfter(PlayerController& hero, float distanceCanAttack, int way, int damage, bool isSkill) {
    HitEnemies(hero, Side::Behind, distanceCanAttack, way, damage, isSkill);
    HitColumns(hero, Side::Behind, distanceCanAttack, hero.isGun, isSkill);
}

// Hits with direction 0 and the gun flag set whatever hero.isGun says, and rolls no weapon status.
void HeroHitScans::HitEnemyGun(PlayerController& hero, float distanceCanAttack, int damage) {
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        if (InReach(hero, Side::Front, go, distanceCanAttack))
            enemy.Hit_Player(PlayerHit(damage, 0, true, false, &hero));
    });
    HitColumns(hero, Side::Front, distanceCanAttack, true, true);
}

void HeroHitScans::DayEnemy(PlayerController& hero, float distanceDay, int type) {
    const float toward = hero.isright ? 1.f : -1.f;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget&) {
        if (!InReach(hero, Side::Front, go, distanceDay)) return;
        // With the hero at 10 facing right and an enemy at 12, type 0 moves it to 12.5 and another
        // type to 13. Type 0 also moves an enemy standing closer than kDayPull outward. The target
        // is fixed now, so it does not follow a hero who moves during the tween.
        const float x = type == 0 ? HeroX(hero) + toward * kDayPull : go.transform().position().x + toward * kDayPush;
        engine::Tween::MoveX(&go.transform(), x, kDayTime).SetEase(engine::Ease::Linear);
    });
}

void HeroHitScans::CheckEffWhenAttack(PlayerController& hero, MeleeTarget& ene) {
    if (hero.isGun) return;
    // The roll passes only when it is below maxEff: at 30, a roll of 29 goes on and a roll of 30
    // stops. A maxEff of 0 gives no status.
    if (engine::Random::Range(0, 100) >= hero.maxEff) return;
    switch (hero.idWp) {
    case WeaponKind::kNunchaku:
    case WeaponKind::kGiantSword:
    case WeaponKind::kHammer:
    case WeaponKind::kWhipSword:
        ene.Sock();
        break;
    case WeaponKind::kSword:
    case WeaponKind::kScythe:
    case WeaponKind::kMace:
        ene.Slow();
        break;
    case WeaponKind::kDoubleBlade:
        ene.Fire(hero.damagePlayerWp);
        break;
    case WeaponKind::kShuriken:
    case WeaponKind::kShieldAndSword:
    case WeaponKind::kLongSword:
        ene.Ice();
        break;
    default:
        break;
    }
}

void HeroHitScans::DmgAfterCrit(PlayerController& hero) {
    GameManager::isCR = true;
    // Drops the pending close first. With calls at 0 s and 2 s the window closes at 5 s; without
    // this the first timer would close it at 3 s.
    hero.CancelInvoke("EndCrit");
    hero.Invoke("EndCrit", kCritWindow, [] { EndCrit(); });
}

void HeroHitScans::EndCrit() { GameManager::isCR = false; }
