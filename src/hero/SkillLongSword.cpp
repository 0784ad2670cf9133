/*
 * Runs two lines of attack from one summons. ChayStart sets the damage, shows the hanging blades
 * and starts "start2"; from then on the skeleton's "attack" events strike nearby enemies, while a
 * chain of timed ShotSword calls lets the blades go. Both use the dmg of the latest summons.
 * Prepare has to come first, as it picks the tier, builds the skeleton and binds the handlers.
 */
#include "hero/SkillLongSword.h"

#include "combat/BulletController.h"
#include "combat/LiveEnemies.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "combat/WeaponTier.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Sprite.h"

#include <cmath>

namespace {

constexpr const char* kStart = "start2";
constexpr const char* kIdle = "idle";
// Names the timed call, so that CancelInvoke can find the calls Invoke queued.
constexpr const char* kShot = "ShotSword";
// Where a blade leaves from (above and behind the sword) and how it leans, for a sword facing right.
constexpr engine::Vector3 kBladeOffset{-1.3f, 1.7f, 0.f};
constexpr float kBladeLean = 75.f;
constexpr engine::Vector2 kBladeDirection{1.f, -0.36f};

} // namespace

void SkillLongSword::Start() { Prepare(); }

void SkillLongSword::Prepare() {
    // Start and ChayStart both come here in either order. A second Initialize would throw away a
    // "start2" already playing.
    if (prepared_) return;
    prepared_ = true;
    // Kept for MakeBlade, so flying blades wear the tier found here even if the weapon's tier
    // changes later.
    id = WeaponTier(kBlade);
    if (engine::Sprite* picture = look.get()) picture->SetSprite(nameImgSword[static_cast<std::size_t>(id)]);
    engine::SkeletonAnimation* sk = skeletonLongSword.get();
    if (!sk || !sk->valid()) {
        engine::Log::Error("long sword without a skeleton; it strikes nothing and shows no blades leaving");
        return;
    }
    sk->Initialize(sk->dataName());
    sk->skeleton.SetSkin(nameSkin[static_cast<std::size_t>(id)]);
    hooks_.Bind(
        *sk, [this](engine::TrackEntry& entry) { AnimationComplete(entry); },
        [this](engine::TrackEntry&, const engine::AnimationEvent& e) {
            if (e.name == "attack") ActiveSkill();
        });
}

void SkillLongSword::OnDestroy() { hooks_.Unbind(); }

void SkillLongSword::ChayStart(int dam) {
    Prepare();
    dmg = dam;
    count = 0;
    // The last volley left the slots it fired from at alpha 0; they are shown again for this one.
    for (const std::string& name : slot)
        SetSlotAlpha(name, 1.f);
    if (engine::SkeletonAnimation* sk = skeletonLongSword.get(); sk && sk->AnimationName() != kStart)
        sk->state.SetAnimation(0, kStart, false);
    Invoke(kShot, kFirstShot, [this] { ShotSword(); });
}

void SkillLongSword::AnimationComplete(const engine::TrackEntry& entry) {
    engine::SkeletonAnimation* sk = skeletonLongSword.get();
    // Only the end of "start2" leads to idle; idle's own loops end here too and change nothing.
    if (sk && entry.animationName() == kStart && sk->AnimationName() != kIdle) sk->state.SetAnimation(0, kIdle, true);
}

void SkillLongSword::ActiveSkill() {
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        if (std::fabs(go.transform().position().x - x) < kReach) enemy.Hit_Player(PlayerHit(dmg, 2, false, true));
    });
}

void SkillLongSword::SetSlotAlpha(const std::string& name, float alpha) {
    engine::SkeletonAnimation* sk = skeletonLongSword.get();
    engine::Slot* s = sk ? sk->skeleton.FindSlot(name) : nullptr;
    if (s)
        s->color.a = alpha;
    else
        engine::Log::Error("long sword: no blade slot \"{}\"", name);
}

// Each call fires one blade and queues the next. After a single summons blades leave at 2, 3, 4,
// 5, 6 and 7 seconds, and the call at 8 finds count at 6 and stops.
void SkillLongSword::ShotSword() {
    // The seventh call ends the chain, and every chain a later summons started next to it.
    if (count >= kBlades) {
        CancelInvoke(kShot);
        return;
    }
    // The slot list may hold fewer than six names; the remaining blades still fly, with no slot to
    // hide.
    if (static_cast<std::size_t>(count) < slot.size()) SetSlotAlpha(slot[static_cast<std::size_t>(count)], 0.f);
    if (announceBlade)
        announceBlade();
    else
        MakeBlade();
    ++count;
    Invoke(kShot, kShotGap, [this] { ShotSword(); });
}

engine::GameObject* SkillLongSword::MakeBlade() {
    const engine::SkeletonAnimation* sk = skeletonLongSword.get();
    // A flipped skeleton means the sword faces left; without a skeleton it counts as facing right.
    const bool m = sk && sk->skeleton.flipX;
    const float side = m ? -1.f : 1.f;
    // For a sword at x 10 the blade starts at 8.7 when facing right and at 11.3 when facing left,
    // 1.7 higher in both cases.
    const engine::Vector3 at = transform()->position() + engine::Vector3{kBladeOffset.x * side, kBladeOffset.y, 0.f};
    engine::GameObject* blade = bullet ? engine::Instantiate(bullet, at) : nullptr;
    if (!blade) {
        engine::Log::Error("long sword: no blade template; the blade is lost");
        return nullptr;
    }
    blade->transform().SetRotation(kBladeLean * side);
    if (auto* body = blade->GetComponent<engine::Rigidbody2D>())
        body->AddForce(engine::Vector2{kBladeDirection.x * side, kBladeDirection.y} * kThrow);
    if (auto* look = blade->GetComponentInChildren<engine::Sprite>())
        look->SetSprite(nameImgSword[static_cast<std::size_t>(id)]);
    if (auto* shot = blade->GetComponent<BulletController>()) {
        shot->isSkill = true;
        // With a dmg of 50 the blade carries 100.
        shot->damageBullet = 2 * dmg;
    }
    return blade;
}
