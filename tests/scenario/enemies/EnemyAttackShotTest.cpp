// Shots of the enemies against the real hero: where each kind lets its shot go and how hard it pushes it, mirrored
// by facing; what each shot carries; the curved shots and the volley; the poison burst; the kamikaze's blast.
#include "support/EnemyAttackFixture.h"

#include "combat/Explode.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using attack_testing::EnemyAttackFixture;
using G = GameManager;

// Multiplying radians by this, 180 divided by pi, gives degrees: std::atan2 answers in radians,
// while the rotation it is compared with below is in degrees.
constexpr float kRad2Deg = 57.29578f;

// The force a shot was pushed with, read back from its first fixed step.
engine::Vector2 ForceOf(EnemyAttackFixture& stage, BulletController& shot) {
    // EXPECT records the failure but lets the function go on, so the check below must return a
    // zero vector before the null body is used. ASSERT would not compile here, since it needs a
    // function that returns void.
    engine::Rigidbody2D* body = shot.GetComponent<engine::Rigidbody2D>();
    EXPECT_NE(body, nullptr);
    if (!body) return {};
    engine::WeakRef<BulletController> alive(&shot);
    // The velocity stays zero until a fixed step has applied the push, so this waits up to three
    // steps and stops at the first movement. Stepping on after that could let something else
    // change the velocity and spoil the reading.
    for (int i = 0; i < 3 && alive && body->velocity().magnitude() == 0.f; ++i)
        stage.Step();
    // A force acting for one fixed step changes the velocity by force * step / mass, and this
    // turns that around. With a mass of 1 and a step of 0.02, a velocity of 11 reads back as 550.
    return body->velocity() * (body->mass() / engine::Time::fixedDeltaTime);
}

TEST(EnemyAttackShot, StraightShotsLeaveFromTheMuzzleAndFlyTheWayTheShooterFaces) {
    struct Case {
        int kind;
        const char* animation;
        // Offsets from the enemy's position when it faces right; the x offset changes sign when it
        // faces left.
        float muzzleX, muzzleY;
    };
    for (const Case c : {Case{2, "attack1", 0.8f, 0.8f}, Case{6, "attack1", 0.8f, 0.7f}, Case{7, "attack1", 0.8f, 0.7f},
                         Case{39, "attack1", 0.55f, 1.05f}, Case{31, "attack3", 0.6f, 1.f}}) {
        for (const bool right : {true, false}) {
            SCOPED_TRACE(testing::Message() << "kind " << c.kind << (right ? " facing right" : " facing left"));
            EnemyAttackFixture stage;
            // Six units off, facing away from the hero, so nothing is hit while the push is read.
            EnemyController& e = stage.Place(c.kind, right ? -6.f : 6.f, 0.f, right);
            // Taken before the event, so the muzzle offsets are measured from where the enemy
            // stood when it fired.
            const engine::Vector3 at = e.transform()->position();
            e.OnEvent(c.animation, "attack");
            const auto shots = EnemyAttackFixture::Shots();
            ASSERT_EQ(shots.size(), 1u);
            BulletController& shot = *shots[0];
            const float s = right ? 1.f : -1.f;
            const engine::Vector3 p = shot.transform()->position();
            EXPECT_NEAR(p.x, at.x + s * c.muzzleX, 1e-4f);
            EXPECT_NEAR(p.y, at.y + c.muzzleY, 1e-4f);
            // The sign of the scale is opposite to the direction of flight: -1 for a shot flying
            // right, 1 for one flying left.
            EXPECT_FLOAT_EQ(shot.transform()->localScale().x, right ? -1.f : 1.f);
            EXPECT_EQ(shot.damageBullet, e.damageEnemy);
            // The shot carries its shooter here, not the hero it is meant to hit.
            EXPECT_EQ(shot._tar.get(), e.gameObject());
            // ForceOf steps the stage and moves the shot, so it has to come after the checks of
            // position and scale.
            const engine::Vector2 f = ForceOf(stage, shot);
            EXPECT_NEAR(f.x, s * 550.f, 1.f);
            EXPECT_NEAR(f.y, 0.f, 1.f);
        }
    }
}

// The three shots leave one muzzle: one level, one rising and one sinking. The arrays below rely
// on the order in which Shots() returns them.
TEST(EnemyAttackShot, KindThreeFansThreeShotsMirroredByFacing) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        EnemyAttackFixture stage;
        EnemyController& e = stage.Place(3, right ? -6.f : 6.f, 0.f, right);
        const engine::Vector3 at = e.transform()->position();
        e.OnEvent("attack1", "attack");
        const auto shots = EnemyAttackFixture::Shots();
        ASSERT_EQ(shots.size(), 3u);
        const float s = right ? 1.f : -1.f;
        // These directions are not normalized, so the expected push is a plain product per axis:
        // the second shot facing right gets (500, 75), slightly more than 500 in length.
        const engine::Vector2 dirs[] = {{s, 0.f}, {s, 0.15f}, {s, -0.15f}};
        const float forces[] = {550.f, 500.f, 500.f};
        std::vector<engine::Vector2> pushed;
        // Every position and rotation is checked before any force is read, because ForceOf steps
        // the whole stage and would move the other shots too.
        for (int i = 0; i < 3; ++i) {
            const engine::Vector3 p = shots[static_cast<std::size_t>(i)]->transform()->position();
            EXPECT_NEAR(p.x, at.x + 0.8f * s, 1e-4f);
            EXPECT_NEAR(p.y, at.y + 0.8f, 1e-4f);
            // Facing right, the slanted shots turn by about 8.53 and -8.53 degrees. Facing left,
            // the level shot is at 180 and the others at about 171.47 and -171.47.
            EXPECT_NEAR(shots[static_cast<std::size_t>(i)]->transform()->rotation(),
                        std::atan2(dirs[i].y, dirs[i].x) * kRad2Deg, 0.01f);
        }
        // The first call steps the stage for all three shots, so the later calls can find a
        // velocity already set and read it without stepping again.
        for (int i = 0; i < 3; ++i) {
            const engine::Vector2 f = ForceOf(stage, *shots[static_cast<std::size_t>(i)]);
            EXPECT_NEAR(f.x, dirs[i].x * forces[i], 1.f);
            EXPECT_NEAR(f.y, dirs[i].y * forces[i], 1.f);
        }
    }
}

TEST(EnemyAttackShot, AimedShotsFlyAtTheHero) {
    struct Case {
        const char* name;
        int kind;
        const char* animation;
        float force;
        // Kind 13 aims 0.4 above that position, the other two straight at it.
        float aimAbove; // the shot aims this far above the hero's position
    };
    for (const Case c : {Case{"kind 13", 13, "attack1", 400.f, 0.4f}, Case{"kind 37", 37, "attack1", 350.f, 0.f},
                         Case{"kind 35", 35, "attack1", 400.f, 0.f}}) {
        for (const bool heroRight : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (heroRight ? ", hero to the right" : ", hero to the left"));
            EnemyAttackFixture stage;
            EnemyController& e = stage.Place(c.kind, heroRight ? 6.f : -6.f, 0.f, heroRight);
            // Kind 35 fires from the first entry of its own list of muzzles, the other kinds from
            // their single attack point.
            const engine::GameObject* muzzle = c.kind == 35 ? e.pointAtkBoss5.at(0).get() : e.pointAttack.get();
            ASSERT_NE(muzzle, nullptr);
            const engine::Vector3 from = muzzle->transform().position();
            e.OnEvent(c.animation, "attack");
            const auto shots = EnemyAttackFixture::Shots();
            ASSERT_EQ(shots.size(), 1u);
            const engine::Vector3 p = shots[0]->transform()->position();
            EXPECT_NEAR(p.x, from.x, 1e-4f);
            EXPECT_NEAR(p.y, from.y, 1e-4f);
            // The aim runs from the muzzle, not from the enemy's position. Normalizing makes the
            // whole push as long as the force: a direction of (0.6, 0.8) at 400 gives (240, 320).
            const engine::Vector2 d =
                engine::Vector2{stage.heroAt.x - from.x, stage.heroAt.y + c.aimAbove - from.y}.normalized();
            const engine::Vector2 f = ForceOf(stage, *shots[0]);
            EXPECT_NEAR(f.x, d.x * c.force, 1.f);
            EXPECT_NEAR(f.y, d.y * c.force, 1.f);
        }
    }
}

TEST(EnemyAttackShot, KindNinesShotFollowsItsAimAndReturnsNoDamage) {
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right ? "facing right" : "facing left");
        EnemyAttackFixture stage;
        EnemyController& e = stage.Place(9, right ? 5.f : -5.f, -1.f, right);
        // The aim is worked out before the event, because the push is compared with vecAngleFow
        // further down.
        e.TinhAngle();
        const engine::Vector3 at = e.transform()->position();
        e.OnEvent("attack1", "attack");
        const auto shots = EnemyAttackFixture::Shots();
        ASSERT_EQ(shots.size(), 1u);
        const engine::Vector3 p = shots[0]->transform()->position();
        EXPECT_NEAR(p.x, at.x + (right ? 0.8f : -0.8f), 1e-4f);
        EXPECT_NEAR(p.y, at.y + 0.7f, 1e-4f);
        // Unlike the straight shots, this one carries no shooter, so there is nobody for damage to
        // be returned to.
        EXPECT_EQ(shots[0]->_tar.get(), nullptr);
        EXPECT_EQ(shots[0]->damageBullet, e.damageEnemy);
        const engine::Vector2 f = ForceOf(stage, *shots[0]);
        EXPECT_NEAR(f.x, e.vecAngleFow.x * 400.f, 1.f);
        EXPECT_NEAR(f.y, e.vecAngleFow.y * 400.f, 1.f);
    }
}

// Each event moves the end point 1.2 farther: x + 1, then x + 2.2, then x + 3.4. The other point
// stays at x + 3.
TEST(EnemyAttackShot, KindThirtySevensArcShotsLandFartherEachTime) {
    EnemyAttackFixture stage;
    EnemyController& e = stage.Place(37, -8.f, 0.f, true);
    const float x = e.transform()->position().x;
    for (int n = 0; n < 3; ++n) {
        e.OnEvent("attack2", "attack");
        EXPECT_NEAR(e.posAttack[1].x, x + 1.2f * static_cast<float>(n) + 1.f, 1e-4f);
        EXPECT_NEAR(e.posAttack[0].x, x + 3.f, 1e-4f);
        // This height is absolute, not measured from the enemy.
        EXPECT_FLOAT_EQ(e.posAttack[0].y, 6.f);
    }
    // No step runs between the events, so all three shots still exist when they are counted.
    EXPECT_EQ(EnemyAttackFixture::Shots().size(), 3u);
}

TEST(EnemyAttackShot, KindThirtyFivesVolleyMakesFourteenShotsInSevenTenthsAndOutlivesTheDeath) {
    EnemyAttackFixture stage;
    EnemyController& e = stage.Place(35, -10.f, 0.f, true);
    e.OnEvent("attack2", "attack");
    stage.StepSeconds(0.25f);
    // The volley must have begun but not finished at this point, or the death below would not fall
    // in the middle of it.
    const std::size_t early = EnemyAttackFixture::Shots().size();
    EXPECT_GE(early, 2u);
    EXPECT_LT(early, 14u);
    e.isdeath = true;
    int made = static_cast<int>(early);
    std::size_t last = early;
    for (int f = 0; f < 60; ++f) {
        stage.Step();
        const std::size_t now = EnemyAttackFixture::Shots().size();
        // Only rises in the number of live shots are added, so shots that vanish do not lower the
        // total: going 5, 6, 4, 5 adds two.
        if (now > last) made += static_cast<int>(now - last);
        last = now;
    }
    EXPECT_EQ(made, 14);
}

TEST(EnemyAttackShot, APoisonShotBurstsWhereItsOwnPathEndsEvenWhenItsShooterIsGone) {
    EnemyAttackFixture stage;
    // In defense it aims at its target: one far from the hero, so the shots end their paths untouched.
    G::isDefense = true;
    EnemyController& e = stage.Place(14, 8.f, 0.f, true);
    engine::GameObject* mark = engine::GameObject::Create("Mark");
    mark->transform().SetPosition({stage.heroAt.x - 4.f, stage.heroAt.y, 0.f});
    e._target = mark;
    e.OnEvent("attack1", "attack");
    // The enemy's slot is overwritten by the next attack, so the first shot has to be remembered
    // here. The weak reference turns false once the shot is destroyed.
    const engine::WeakRef<engine::GameObject> first = e.hm;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetComponent<BulletController>()->_tar.get(), e.gameObject());
    // A second shot takes the enemy's slot for its shot; the first still bursts on its own, and only itself.
    stage.StepSeconds(0.1f);
    e.OnEvent("attack1", "attack");
    const engine::WeakRef<engine::GameObject> second = e.hm;
    ASSERT_TRUE(second);
    // Both shots are still in flight when their shooter goes, so neither burst can depend on it.
    engine::Destroy(e.gameObject());
    ASSERT_TRUE(stage.StepUntil([&] { return !first; }, 300));
    EXPECT_TRUE(second);
    // Counted at the moment the first shot is gone: one burst and a living second shot show that
    // each shot ends only itself.
    EXPECT_EQ(hero_testing::CountObjects("ExplodeEnemy15"), 1);
    EXPECT_TRUE(stage.StepUntil([&] { return !second; }, 300));
    // The flag is static and would otherwise carry over into the tests that run after this one.
    G::isDefense = false;
}

TEST(EnemyAttackShot, TheKamikazeBlastsForFourTimesItsDamageAndLeavesWithoutDying) {
    EnemyAttackFixture stage;
    EnemyController& e = stage.Place(11, 1.f, 0.f, true);
    e.damageEnemy = 300;
    int killed = 0;
    e.EnemyKilled.Add([&](EnemyController&) { ++killed; }, nullptr);
    // The event destroys the enemy at once, without a step, so e must not be used after it; this
    // weak reference is what can still be asked.
    engine::WeakRef<engine::GameObject> self = e.gameObject();
    const float before = stage.HeroHealth();
    e.OnEvent("attack2", "attack");
    EXPECT_FALSE(self);
    // With the enemy gone, self.get() is null, so this also checks that no dead entry is left in
    // the list.
    for (const auto& o : G::AllEnemy)
        EXPECT_NE(o.get(), self.get());
    Explode* blast = nullptr;
    for (const auto& go : engine::World::Current().objects())
        if (go->alive())
            if (auto* x = go->GetComponent<Explode>()) blast = x;
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->dmg, 1200);
    // Stepping gives the blast time to reach the hero, and would also expose a kill reported late.
    stage.StepSeconds(0.5f);
    EXPECT_EQ(killed, 0);
    // The limit sits below the blast's 1200 because the hero's damage varies: 1200 * 0.9 is 1080,
    // still more than 1000.
    EXPECT_LT(stage.HeroHealth(), before - 1000.f) << "the blast reached the hero";
}

TEST(EnemyAttackShot, TheKamikazesBombLandsOnTheHero) {
    EnemyAttackFixture stage;
    EnemyController& e = stage.Place(11, 4.f, 0.f, true);
    e.OnEvent("attack1", "attack");
    const auto shots = EnemyAttackFixture::Shots();
    ASSERT_EQ(shots.size(), 1u);
    // Read after the throw, so only what happens while the bomb flies and lands can count as the
    // loss.
    const float before = stage.HeroHealth();
    stage.StepSeconds(0.6f);
    EXPECT_LT(stage.HeroHealth(), before);
}

} // namespace
