/*
 * Lets the skeleton drive the whole skill: its "attack" events strike through HitEnemy and its
 * completions count down to removal. Start mirrors a left-hand sword before binding the handlers.
 */
#include "hero/Skill3WhipSword.h"

#include "combat/LiveEnemies.h"
#include "combat/MeleeTarget.h"
#include "combat/PlayerHit.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/GameObject.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/core/Log.h"

#include <cmath>

void Skill3WhipSword::Start() {
    engine::SkeletonAnimation* sk = skeletonWhip.get();
    if (!sk) {
        // Without a skeleton nothing would ever strike or remove it.
        engine::Log::Error("whip sword \"{}\" has no skeleton; it is removed at once", gameObject()->name());
        engine::Destroy(gameObject());
        return;
    }
    if (!isRight) {
        sk->skeleton.flipX = true;
        // What it shows stands on its own side too.
        for (engine::Transform* child : transform()->children()) {
            // The skeleton's flip does not move child objects, so their x is mirrored by hand.
            const engine::Vector3 at = child->localPosition();
            child->SetLocalPosition({-at.x, at.y, at.z});
        }
    }
    hooks_.Bind(
        *sk, [this](engine::TrackEntry&) { CompleteAnimation(); },
        [this](engine::TrackEntry&, const engine::AnimationEvent& e) {
            if (e.name != "attack") return;
            // The first event passes type 0, which stuns; the later ones pass 1 and only hurt.
            HitEnemy(count == 0 ? 0 : 1);
            ++count;
        });
}

void Skill3WhipSword::OnDestroy() { hooks_.Unbind(); }

void Skill3WhipSword::CompleteAnimation() {
    // The counter goes 0, 1, 2 and the completion that finds 2 removes the sword, so the animation
    // has to complete three times.
    if (numbertime == kLastCompletion) {
        engine::Destroy(gameObject());
        return;
    }
    ++numbertime;
}

void Skill3WhipSword::HitEnemy(int type) {
    const float x = transform()->position().x;
    ForLiveEnemies([&](engine::GameObject& go, MeleeTarget& enemy) {
        const float ex = go.transform().position().x;
        // Only the right-hand test includes equality, so a pair at one point never strikes the
        // same enemy twice in one blow. Reach is measured along x alone, and an enemy exactly 6.5
        // away is missed.
        const bool onSide = isRight ? ex >= x : ex < x;
        if (!onSide || std::fabs(ex - x) >= kReach) return;
        enemy.Hit_Player(PlayerHit(dmg, Hit::kIndirect, false, true));
        if (type == 0) enemy.Sock();
    });
}
