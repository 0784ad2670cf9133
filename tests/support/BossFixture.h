#pragma once
// The bosses with classes of their own on a bare stage: a boss of a kind made from its template beside a
// stand-in hero, in its stance, past its pause and its spawn shield, ready to pick its next attack; and what
// lets a case play one animation to its end or fire one of its events at once.
#include "enemies/BossEnemy.h"
#include "support/EnemyFixture.h"

#include "platform/anim/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <string>

namespace boss_testing {

using enemy_testing::EnemyFixture;

template <class Boss = BossEnemy> Boss& Poised(EnemyFixture& stage, int kind, float distance, int roll = 0) {
    auto* boss = dynamic_cast<Boss*>(&stage.Poised(kind, distance, roll));
    EXPECT_NE(boss, nullptr) << "kind " << kind << " has no class of its own";
    return *boss;
}

// An animation event of NAME, as the skeleton raises it.
inline engine::AnimationEvent Event(const char* name) {
    engine::AnimationEvent e;
    e.name = name;
    return e;
}

// Plays ANIMATION once from its start and steps until it has completed (or TIMEOUT seconds pass); true when it did.
inline bool PlayThrough(EnemyFixture& stage, EnemyController& e, const std::string& animation, float timeout = 5.f) {
    bool done = false;
    engine::SkeletonAnimation* sk = e.skeletonAnimationHead.get();
    if (!sk || !sk->state.SetAnimation(0, animation, false)) return false;
    const int id = sk->state.OnComplete([&](engine::TrackEntry& entry) {
        if (entry.animationName() == animation) done = true;
    });
    stage.world.StepUntil([&] { return done; }, static_cast<int>(timeout * 60.f));
    sk->state.RemoveHandler(id);
    return done;
}

} // namespace boss_testing
