// Dead enemies on the real "GamePlay" scene: their parts fall on the ground and rest there, and never touch the
// hero, a live enemy or loot, whichever way the enemy died.
#include "support/PlayDriverFixture.h"

#include "content/templates/LootTemplates.h"
#include "content/templates/PhysicsLayers.h"
#include "enemies/EnemyController.h"
#include "enemies/ExplosionRagdoll2D.h"
#include "platform/anim/SkeletonRagdoll2D.h"
#include "platform/core/Camera.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using play_testing::PlayDriverFixture;

std::vector<engine::Rigidbody2D*> Parts(const std::vector<EnemyController*>& dead) {
    std::vector<engine::Rigidbody2D*> parts;
    for (const EnemyController* e : dead)
        for (const auto* ragdoll : e->gameObject()->GetComponents<engine::SkeletonRagdoll2D>())
            for (const auto& part : ragdoll->parts())
                if (part) parts.push_back(part.get());
    return parts;
}

TEST(Corpses, TheGameNamesItsLayersByTheirFixedNumbers) {
    EXPECT_EQ(engine::LayerMask::TableProblem(content::kPhysicsLayers), "");
    PlayDriverFixture stage;
    for (const engine::LayerName& entry : content::kPhysicsLayers)
        EXPECT_EQ(engine::LayerMask::NameToLayer(entry.name), entry.layer) << entry.name;
    EXPECT_EQ(engine::LayerMask::LayerToName(10), content::kRagdollLayer);
}

TEST(Corpses, PartsRestOnTheGroundAndTouchNeitherTheHeroNorLiveEnemiesNorLoot) {
    PlayDriverFixture stage;
    UIGamePlayController& d = stage.driver();
    d.CancelInvoke("InstanceEnemy");
    // The hero stands well inside the ground, so that every part comes down on it.
    engine::Transform& hero = stage.hero().transform();
    hero.SetPosition({15.f, hero.position().y, 0.f});
    stage.Step();
    const float heroX = hero.position().x;
    ASSERT_NEAR(heroX, 15.f, 0.1f);
    for (const float dx : {-0.6f, 0.4f, 0.9f, 1.5f})
        engine::Instantiate(content::kCoinTemplate, {heroX + dx, -1.8f, 0.f});
    EnemyController* live = d.PrepareEnemy(engine::Instantiate("Enemy/0", {heroX - 2.6f, -2.05f, 0.f}));
    ASSERT_NE(live, nullptr);

    // A melee kill throws the body away from the hero, a gun kill drops it, a skill kill blows it apart: beside
    // the hero, through the live enemy and among the coins.
    struct Kill {
        float dx;
        bool gun, skill;
    };
    std::vector<EnemyController*> dead;
    for (const Kill k :
         {Kill{-1.f, false, false}, Kill{1.1f, true, false}, Kill{1.4f, false, true}, Kill{-1.7f, false, false}}) {
        EnemyController* e = d.PrepareEnemy(engine::Instantiate("Enemy/0", {heroX + k.dx, -2.05f, 0.f}));
        ASSERT_NE(e, nullptr);
        stage.Step();
        e->isGun = k.gun;
        e->Die(k.skill);
        dead.push_back(e);
    }
    const std::vector<engine::Rigidbody2D*> parts = Parts(dead);
    ASSERT_EQ(parts.size(), 16u);
    const int ragdollLayer = content::PhysicsLayer(content::kRagdollLayer);
    const int groundLayer = content::PhysicsLayer(content::kPlatformLayer);
    for (const engine::Rigidbody2D* part : parts)
        EXPECT_EQ(part->gameObject()->layer(), ragdollLayer) << part->gameObject()->name();

    engine::PhysicsWorld& physics = engine::PhysicsWorld::Current();
    std::set<std::string> touched;
    std::set<const engine::Rigidbody2D*> resting;
    engine::Bounds2D ground{};
    // The bodies fade out 2.2 s after the kill.
    for (int frame = 0; frame < 120; ++frame) {
        stage.Step();
        ASSERT_TRUE(live->gameObject()->activeSelf());
        for (engine::Rigidbody2D* part : parts)
            for (const engine::Collider2D* own : physics.CollidersOf(part))
                for (const engine::Collider2D* other : physics.Touching(own)) {
                    if (other->gameObject()->layer() != groundLayer) {
                        touched.insert(other->gameObject()->name());
                        continue;
                    }
                    ground = other->bounds();
                    if (part->velocity().magnitude() < 0.01f) resting.insert(part);
                }
    }
    EXPECT_TRUE(touched.empty()) << *touched.begin();
    // Every part came down over the ground and lies still on it.
    std::size_t overGround = 0;
    for (const engine::Rigidbody2D* part : parts) {
        const float x = part->transform()->position().x;
        if (x < ground.min.x || x > ground.max.x) continue;
        ++overGround;
        EXPECT_TRUE(resting.count(part)) << part->gameObject()->name() << " at x " << x;
    }
    EXPECT_EQ(overGround, parts.size());
}

TEST(Corpses, AThrownBodyLandsInSightAndLiesAsleepBeforeItFades) {
    PlayDriverFixture stage;
    UIGamePlayController& d = stage.driver();
    d.CancelInvoke("InstanceEnemy");
    engine::Transform& hero = stage.hero().transform();
    hero.SetPosition({15.f, hero.position().y, 0.f});
    stage.Step(30);
    const float heroX = hero.position().x;
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    const float top = camera->center().y + camera->halfHeight();
    const int groundLayer = content::PhysicsLayer(content::kPlatformLayer);
    // Melee kills on both sides, pushed by forces of either band; the fade starts 1.2 s after the kill.
    for (int kill = 0; kill < 8; ++kill) {
        const float dx = kill % 2 ? -1.f : 1.f;
        EnemyController* e = d.PrepareEnemy(engine::Instantiate("Enemy/0", {heroX + dx, -2.05f, 0.f}));
        ASSERT_NE(e, nullptr);
        stage.Step();
        e->Die(false);
        const std::vector<engine::Rigidbody2D*> parts = Parts({e});
        ASSERT_EQ(parts.size(), 4u);
        float highest = -1e9f;
        for (int frame = 0; frame < 70; ++frame) {
            stage.Step();
            for (const engine::Rigidbody2D* part : parts)
                highest = std::max(highest, part->transform()->position().y);
        }
        EXPECT_LT(highest, top) << "kill " << kill << ": a part flew out of the top of the screen";
        // The figure lands within half a screen of the hero whom the camera follows.
        EXPECT_LT(std::fabs(parts.front()->transform()->position().x - heroX), camera->halfWidth()) << "kill " << kill;
        for (const engine::Rigidbody2D* part : parts) {
            EXPECT_TRUE(part->IsSleeping()) << "kill " << kill << ": " << part->gameObject()->name();
            bool onGround = false;
            for (const engine::Collider2D* c : part->GetAttachedColliders())
                onGround = onGround || c->IsTouchingLayers(1 << groundLayer);
            EXPECT_TRUE(onGround) << "kill " << kill << ": " << part->gameObject()->name();
        }
        stage.Step(70);
    }
}

} // namespace
