/*
 * Rebuilds the wall's skeleton in the skin for its tier, replays the animation it was showing, and
 * moves to a looping idle when that completes.
 */
#include "hero/ShieldSkillController.h"

#include "combat/WeaponTier.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"

namespace {

constexpr const char* kIdle = "idle";

} // namespace

void ShieldSkillController::Start() {
    // Scheduled before the skeleton check, so a wall that returns early below still goes after its
    // time.
    engine::Destroy(gameObject(), kLifetime);
    engine::SkeletonAnimation* sk = skeletonShield.get();
    if (!sk || !sk->valid()) {
        engine::Log::Error("shield wall \"{}\" has no skeleton; it stands unseen", gameObject()->name());
        return;
    }
    const std::string data = sk->dataName();
    // Read before Initialize, since the fresh skeleton does not keep what was playing.
    const std::string start = sk->AnimationName();
    // The skin comes with a fresh skeleton, as the wall first rises.
    sk->Initialize(data);
    sk->skeleton.SetSkin(nameSkin[static_cast<std::size_t>(WeaponTier(kSwordAndShield))]);
    if (!start.empty()) sk->state.SetAnimation(0, start, false);
    hooks_.Bind(*sk, [this](engine::TrackEntry&) { AnimComplete(); });
}

void ShieldSkillController::OnDestroy() { hooks_.Unbind(); }

void ShieldSkillController::AnimComplete() {
    engine::SkeletonAnimation* sk = skeletonShield.get();
    // A looping idle completes on each pass; the name check keeps it from being started again.
    if (sk && sk->AnimationName() != kIdle) sk->state.SetAnimation(0, kIdle, true);
}
