/*
 * Ends the shield in two steps. Explode deals the burst damage and clears the running-power flag
 * at once, while the bubble stays until the completion callback reports the end of "boom", which
 * ends the owner's effect and destroys the object.
 */
#include "hero/ShieldController.h"

#include "combat/LiveEnemies.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "hero/ZodiacPowers.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "state/GameManager.h"

#include <cmath>

namespace {

constexpr const char* kBoom = "boom";
constexpr int kIndirect = 20;

} // namespace

void ShieldController::Awake() {
    if (engine::SkeletonAnimation* sk = skeShield.get())
        hooks_.Bind(*sk, [this](engine::TrackEntry& entry) { AnimationComplete(entry.animationName()); });
}

void ShieldController::OnDestroy() { hooks_.Unbind(); }

// With a maximum of 1000, a full bubble gives 1000 * (0.5 + 50) / 100 = 505 and an empty one 500.
void ShieldController::Explode() {
    // A bubble that never held anything (a sign at level 0 from a damaged save) bursts for nothing.
    dmgShield = maxhpShield > 0.f ? static_cast<int>(maxhpShield * (hpShield / (2.f * maxhpShield) + 50.f) / 100.f) : 0;
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        if (std::fabs(go.transform().position().x - x) < kReach)
            enemy.Hit_Player(PlayerHit(dmgShield, kIndirect, false, false));
    });
    GameManager::isZodiac = false;
    engine::SkeletonAnimation* sk = skeShield.get();
    if (!sk) {
        // With no skeleton no completion would ever come, so the ending is run by hand.
        AnimationComplete(kBoom);
        return;
    }
    if (sk->AnimationName() != kBoom) sk->state.SetAnimation(0, kBoom, false);
}

void ShieldController::AnimationComplete(const std::string& name) {
    // The hook reports the end of other animations too; only the burst may remove the bubble.
    if (name != kBoom) return;
    if (ZodiacOwner* owner = _Player ? _Player->GetComponent<ZodiacOwner>() : nullptr)
        ZodiacPowers::OffZodiacEff(*owner);
    engine::Destroy(gameObject());
}
