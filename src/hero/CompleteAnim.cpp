/*
 * Deals the damage of a skill effect and removes the effect when its animation is over. Start
 * binds the skeleton's events: "attack" leads to HitEnemy or HitEnemy2Ben, completion to
 * CompleteAnimation. Both hit methods first offer the hit to HitFighters, and go on to the live
 * enemies when it answers false. view_ and `_parent` decide between arena fighters and enemies, so
 * the creator must set `_parent`, damage and isR before the first hit.
 */
#include "hero/CompleteAnim.h"

#include "combat/ArenaHitTarget.h"
#include "combat/LiveEnemies.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"
#include "platform/net/NetworkView.h"
#include "platform/net/RoomService.h"
#include "platform/physics/Collider2D.h"

#include <cmath>

void CompleteAnim::Awake() { view_ = GetComponent<engine::net::NetworkView>(); }

const ArenaHitTarget* CompleteAnim::Owner() const {
    // `_parent` is a weak reference, so the owner can be gone while the effect still plays; the
    // result is then null.
    engine::GameObject* owner = _parent.get();
    return owner ? owner->GetComponent<ArenaHitTarget>() : nullptr;
}

// The result tells the caller whether the hit is dealt with, not whether anyone was struck. True
// keeps the caller away from the enemies, even when no fighter was in reach.
bool CompleteAnim::HitFighters(float distanceCanAttack, bool bothSides) {
    const ArenaHitTarget* owner = Owner();
    if (!view_ && !owner) return false;
    // A networked effect without an owner here deals no damage on this client; answering true also
    // stops it from hitting enemies.
    if (!owner) return true;
    const float x = transform()->position().x;
    // A copy: the hit list may change under the hits it sends.
    const std::vector<ArenaHitTarget*> listed = ArenaHitTarget::Listed();
    for (ArenaHitTarget* fighter : listed) {
        auto* target = dynamic_cast<engine::Component*>(fighter);
        if (!target || !ArenaHitTarget::IsListed(fighter) || fighter == owner ||
            fighter->FighterTeam() == owner->FighterTeam())
            continue;
        const float fx = target->transform()->position().x;
        distance = std::fabs(fx - x);
        // With the effect at x 3 and a reach of 6, a fighter at 8.9 is struck when isR is set and
        // one at 9 is not, since the distance must stay below the reach. One exactly at 3 belongs
        // to the right side.
        const bool onSide = bothSides || (isR ? fx >= x : fx < x);
        if (distance < distanceCanAttack && onSide) fighter->get_HitPlayerPVP(damage, _parent.get());
    }
    return true;
}

void CompleteAnim::Start() {
    engine::SkeletonAnimation* sk = skeleton.get();
    if (!sk) {
        // Without a skeleton nothing would ever remove it.
        engine::Log::Error("effect \"{}\" has no skeleton; it is removed at once", gameObject()->name());
        engine::Destroy(gameObject());
        return;
    }
    hooks_.Bind(
        *sk, [this](engine::TrackEntry&) { CompleteAnimation(); },
        [this](engine::TrackEntry&, const engine::AnimationEvent& e) {
            if (e.name != "attack") return;
            if (type == kBothSides)
                HitEnemy2Ben(kReach);
            else
                HitEnemy(kReach);
        });
    // Kind 9 strikes here and again at "attack", where it takes the one-sided branch, so an enemy
    // close by on that side can be hit twice.
    if (type == kOnStart) KillAllEnemy();
}

void CompleteAnim::OnDestroy() { hooks_.Unbind(); }

void CompleteAnim::CompleteAnimation() {
    // Unbinding comes first so that a looping animation does not ask for removal a second time.
    // This matters on clients that don't own the effect, where the object stays until its owner
    // removes it.
    hooks_.Unbind();
    if (!view_) {
        engine::Destroy(gameObject());
        return;
    }
    // The owner removes it through the room; if the room refuses, the object is at least destroyed
    // locally.
    if (view_->IsMine() && !engine::net::RoomService::Get().Destroy(gameObject())) engine::Destroy(gameObject());
}

void CompleteAnim::HitEnemy2Ben(float distanceCanAttack) {
    if (HitFighters(distanceCanAttack, true)) return;
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        distance = std::fabs(go.transform().position().x - x);
        if (distance < distanceCanAttack) enemy.Hit_Player(PlayerHit(damage, 0, false, true));
    });
}

void CompleteAnim::HitEnemy(float distanceCanAttack) {
    if (HitFighters(distanceCanAttack, false)) return;
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        const float ex = go.transform().position().x;
        distance = std::fabs(ex - x);
        const bool onSide = isR ? ex >= x : ex < x;
        if (distance < distanceCanAttack && onSide) enemy.Hit_Player(PlayerHit(damage, 0, true, false));
    });
}

void CompleteAnim::KillAllEnemy() {
    // A networked effect has no strike at the start, so kind 9 hits fighters through its "attack"
    // event alone.
    if (view_) return;
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        distance = std::fabs(go.transform().position().x - x);
        if (distance < kStartReach) enemy.Hit_Player(PlayerHit(damage, 0, false, true));
    });
}

void CompleteAnim::OnTriggerEnter2D(engine::Collider2D* other) {
    if (view_) {
        const ArenaHitTarget* owner = Owner();
        engine::GameObject* touched = other ? other->gameObject() : nullptr;
        // The owner's own body is ruled out here, before its parents are searched for a fighter.
        if (type != kTouch || !owner || !touched || !touched->CompareTag("Player") || touched == _parent.get()) return;
        ArenaHitTarget* target = touched->GetComponentInParent<ArenaHitTarget>();
        // A touch spares the dead and the owner's own team.
        if (ArenaHitTarget::IsListed(target) && !target->FighterDead() && target->FighterTeam() != owner->FighterTeam())
            target->get_HitPlayerPVP(damage, _parent.get());
        return;
    }
    if (type != kTouch || !other || !other->gameObject() || !other->gameObject()->CompareTag("Enemy")) return;
    // The collider may sit on a child object, so the enemy is looked up through the parents.
    if (auto* enemy = other->gameObject()->GetComponentInParent<MeleeTarget>())
        enemy->Hit_Player(PlayerHit(damage, 2, false, true));
}
