// An enemy that stands where it is: its body is never re-placed, though its update writes its position every
// frame, and neither is the body of one that lies dead.
#include "support/EnemyFixture.h"

#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using enemy_testing::EnemyFixture;

TEST(EnemyStanding, AnEnemyStandingStillReplacesNoBody) {
    for (const bool dead : {false, true}) {
        SCOPED_TRACE(dead ? "dead" : "alive");
        EnemyFixture stage;
        // With no hero about, an enemy stands and waits.
        EnemyController& e = stage.Started(0, 3.37f);
        if (dead) {
            stage.Hero(-8.f);
            stage.Step();
            e.isGun = true;
            e.Die();
        }
        stage.StepSeconds(1.f);
        const engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
        const size_t teleports = physics.teleportCount();
        const engine::Vector3 at = e.transform()->position();
        stage.Step(60);
        EXPECT_EQ(physics.teleportCount(), teleports);
        const engine::Vector3 now = e.transform()->position();
        EXPECT_EQ(std::memcmp(&now, &at, sizeof now), 0);
    }
}

} // namespace
