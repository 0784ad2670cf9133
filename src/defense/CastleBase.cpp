/*
 * Keeps a castle's health, level display and tower slots in step with its level. Derived castles
 * set the level first and then call checkLevelTower, which rebuilds everything that depends on it.
 */
#include "defense/CastleBase.h"

#include "platform/anim/SkeletonAnimation.h"
#include "platform/ui/ClippedSprite.h"
#include "platform/ui/TextMesh.h"

namespace {
constexpr int kLevelPerSlot = 5;
constexpr int kAllSlotsFrom = 35;
} // namespace

// Levels 30 to 34 already give 6 by division; from 35 on the quotient would be 7 or more, past the
// last skin, so it is held at 6.
int CastleBase::LookIndex(int level) { return level < kAllSlotsFrom ? level / kLevelPerSlot : kSlots; }

void CastleBase::checkLevelTower() {
    price = level;
    if (textMeshPrice) textMeshPrice->SetText(std::to_string(level));
    if (textMeshLevelTowerBtn) textMeshLevelTowerBtn->SetText("Lv " + std::to_string(level));
    if (textMeshLevelTower) textMeshLevelTower->SetText("Tower level " + std::to_string(level));
    const int look = LookIndex(level);
    if (engine::SkeletonAnimation* sk = skeletonTower.get()) {
        // Re-initialised with the new skin, so the look changes at once.
        const std::string data = sk->dataName();
        sk->Initialize(data);
        sk->skeleton.SetSkin(nameSkin[static_cast<std::size_t>(look)]);
        sk->state.SetAnimation(0, "idle", true);
    }
    for (int i = 0; i < kSlots; ++i) {
        const bool open = i < look;
        if (const Object& gun = systemGun[static_cast<std::size_t>(i)]) gun->SetActive(open);
        if (const Object& btn = systemBtn[static_cast<std::size_t>(i)]) btn->SetActive(open);
    }
}

void CastleBase::FillHealth(float full) {
    HpMax = curHpMax = full;
    if (engine::ClippedSprite* bar = clipHP.get()) bar->SetClipRect(0.f, 0.f, 1.f, 1.f);
}

bool CastleBase::TakeHit(int damage) {
    curHpMax -= static_cast<float>(damage);
    // The bar slides left by the share lost: 25000 damage of 100000 moves x by -0.25.
    if (engine::ClippedSprite* bar = clipHP.get())
        bar->SetClipRect(bar->clipRect().x - static_cast<float>(damage) / HpMax, 0.f, 1.f, 1.f);
    // isExplode latches, so further hits at or below zero return false and the fall is reported
    // once.
    if (curHpMax <= 0.f && !isExplode) {
        isExplode = true;
        return true;
    }
    return false;
}

void CastleBase::ShowUpgradePanel(bool shown) {
    if (systemUpgrade) systemUpgrade->SetActive(shown);
}
