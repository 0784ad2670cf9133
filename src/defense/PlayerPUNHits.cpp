// The co-op fighter's hits on its client's enemies: the scans by the horizontal distance on one side, and the
// weapon's status roll after a plain hit; the animation events run the shared weapon table on its own actions.
#include "defense/PlayerPUN.h"

#include "combat/ColumnTarget.h"
#include "combat/LiveEnemies.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "hero/WeaponHitTable.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Random.h"
#include "state/GameManager.h"
#include "state/WeaponKind.h"

#include <cmath>
#include <vector>

namespace {

enum class Side { Front, Behind };

// Facing right, an enemy at the fighter's own x counts as in front and as behind; facing left, as neither.
bool InReach(PlayerPUN& f, Side side, const engine::GameObject& go, float reach) {
    const float own = f.transform()->position().x, x = go.transform().position().x;
    f.distance = std::fabs(own - x);
    const bool onSide = side == Side::Front ? (f.isright ? x >= own : x < own) : (f.isright ? x <= own : x > own);
    return f.distance < reach && onSide;
}

void Scan(PlayerPUN& f, Side side, float reach, int way, int damage, bool isSkill) {
    const bool isG = side == Side::Front && f.isGun;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        if (!InReach(f, side, go, reach)) return;
        enemy.Hit_Player(PlayerHit(damage, way, isG, isSkill, &f));
        if (!f.isSkill1 && !f.isSkill2 && !f.isSkill3) f.CheckEffWhenAttack(enemy);
    });
    const std::vector<engine::WeakRef<engine::GameObject>> columns = GameManager::AllColumn;
    for (const auto& entry : columns)
        if (engine::GameObject* go = entry.get(); go && InReach(f, side, *go, reach))
            if (auto* column = go->GetComponent<ColumnTarget>()) column->getHit(f.isGun, isSkill);
}

} // namespace

void PlayerPUN::ActiveSkill(engine::TrackEntry& entry, const engine::AnimationEvent& e) {
    WeaponHitTable::Run(e.name, entry.animationName(), isGun, idWp, idGun, punHits_);
}

void PlayerPUN::HitEnemyBefore(float distanceCanAttack, int way, int damage, bool isSkill) {
    Scan(*this, Side::Front, distanceCanAttack, way, damage, isSkill);
}

void PlayerPUN::HitEnemyAfter(float distanceCanAttack, int way, int damage, bool isSkill) {
    Scan(*this, Side::Behind, distanceCanAttack, way, damage, isSkill);
}

void PlayerPUN::CheckEffWhenAttack(MeleeTarget& ene) {
    if (isGun) return;
    if (engine::Random::Range(0, 100) >= maxEff) return;
    // The whip and the mace put nothing on here, unlike the hero's.
    using namespace WeaponKind;
    switch (idWp) {
    case kSword:
    case kScythe:
        ene.Slow();
        break;
    case kDoubleBlade:
        ene.Fire(damagePlayerWp);
        break;
    case kShuriken:
    case kShieldAndSword:
    case kLongSword:
        ene.Ice();
        break;
    case kNunchaku:
    case kGiantSword:
    case kHammer:
        ene.Sock();
        break;
    default:
        break;
    }
}
