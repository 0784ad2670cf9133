// The towers at work on the real "GameDefense" scene, each alone in its slot: what they find, when they fire, what
// their shots do, and what they do once the run has ended.
#include "support/DefenseFixture.h"

#include "combat/Explode.h"
#include "defense/BuffaloDoor.h"
#include "defense/BulletDefense.h"
#include "defense/CannonGun.h"
#include "defense/IceGun.h"
#include "defense/LazeGun.h"
#include "defense/LightingGun.h"
#include "defense/NormalGun.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using defense_testing::DefenseFixture;
using G = GameManager;

// Health that every case's hits lower exactly and never end.
constexpr float kTough = 16000000.f;

// Every slot open, and only SLOT's tower at work (none for -1).
void Only(DefenseFixture& stage, int slot) {
    stage.CastleTo(30);
    // The loop visits every slot, so each call also switches off whatever an earlier call left on.
    // No index equals -1, which is how that value turns all towers off.
    for (int i = 0; i < MyTowerController::kSlots; ++i)
        stage.castle().systemGun[static_cast<std::size_t>(i)]->SetActive(i == slot);
}

// An enemy that takes every hit and lives, placed while no tower works, once its spawn shield is gone.
EnemyController* Tough(DefenseFixture& stage, int kind, float x) {
    EnemyController* e = stage.Place(kind, x);
    // 16000000 lies below 2^24 = 16777216, up to which a float holds every whole number, so taking
    // whole damage away leaves no rounding error.
    e->HealthMaxEnemy = e->currentHealthMax = kTough;
    // A hit on a shielded enemy takes nothing, so a tower switched on sooner could spend its first
    // shot without a trace.
    stage.StepSeconds(0.5f);
    return e;
}

// An enemy's hits roll between 80 % and all of their damage.
void ExpectHits(const EnemyController& e, int hits, int damage) {
    // One hit of 50000 must cost between 39999 and 50000. The spare point at the low end allows
    // for rounding, and a critical hit would break the upper bound.
    const float lost = kTough - e.HealthMaxEnemy;
    EXPECT_GE(lost, 0.8f * static_cast<float>(hits * damage) - 1.f);
    EXPECT_LE(lost, static_cast<float>(hits * damage));
}

// About HITS hits, give or take one.
void ExpectHitsAbout(const EnemyController& e, float hits, int damage) {
    const float lost = kTough - e.HealthMaxEnemy;
    // For zero hits the bounds below would still let up to 64000 of beam damage through, so the
    // exact check is the one that counts.
    if (hits == 0.f) {
        EXPECT_FLOAT_EQ(lost, 0.f);
    }
    // 60 hits of 64000 may cost from 0.8 * 59 * 64000 - 1 = 3020799 up to 61 * 64000 = 3904000.
    EXPECT_GE(lost, 0.8f * (hits - 1.f) * static_cast<float>(damage) - 1.f);
    EXPECT_LE(lost, (hits + 1.f) * static_cast<float>(damage));
}

// Counts the shots alive at this moment; one that has already hit and gone is not in the number.
std::size_t Shots() { return engine::World::Current().FindObjectsOfType<BulletDefense>().size(); }

// A collider on the enemies' layer, tagged as one, that carries no enemy.
engine::GameObject* Stranger(float x) {
    engine::GameObject* go = engine::GameObject::Create("Stranger");
    // Tag and layer both match a real enemy, so a search by either one finds this object and only
    // the lookup of its EnemyController comes back empty.
    go->SetTag("Enemy");
    go->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
    go->transform().SetPosition({x, -2.15f, 0.f});
    auto* box = go->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.6f, 1.5f});
    // Half the height as offset puts the box's lower edge on the object's own position: it spans y
    // from -2.15 to -0.65.
    box->SetOffset({0.f, 0.75f});
    return go;
}

TEST(TowerFire, TheRapidGunFiresWithinSixOfItsLookoutOnly) {
    for (const auto& [ahead, fires] : {std::pair{5.9f, true}, std::pair{6.f, false}}) {
        SCOPED_TRACE(ahead);
        DefenseFixture stage;
        // With all towers off the enemy can lose its shield unharmed, and the gun's rotation and
        // the enemy's health can be read before anything changes them.
        Only(stage, -1);
        NormalGun& gun = stage.tower<NormalGun>(0);
        // Reach is measured from pointRay, not from the tower's own position, so the enemy is
        // placed relative to it.
        const float lookout = gun.pointRay->transform().position().x;
        EnemyController* e = Tough(stage, 0, lookout + ahead);
        const float before = e->HealthMaxEnemy;
        const float turnedBefore = gun.transform()->rotation();
        Only(stage, 0);
        stage.StepSeconds(1.5f);
        // Comparing with the expected flag checks both cases in one line: damage must appear at
        // 5.9 and must be absent at 6.
        EXPECT_EQ(e->HealthMaxEnemy < before, fires);
        EXPECT_EQ(std::fabs(gun.transform()->rotation() - turnedBefore) > 1.f, fires) << "it turns only to fire";
    }
}

TEST(TowerFire, AShotGoesOnlyAfterMoreThanAFifthOfASecondAndStopsAtTheFirstEnemy) {
    DefenseFixture stage;
    Only(stage, -1);
    NormalGun& gun = stage.tower<NormalGun>(0);
    const float lookout = gun.pointRay->transform().position().x;
    EnemyController* near = Tough(stage, 0, lookout + 2.f);
    EnemyController* far = Tough(stage, 0, lookout + 2.3f);
    Only(stage, 0);
    // With the clock at zero, a single frame is enough for the gun to find its target but not to
    // fire, which separates finding from shooting.
    gun.current_time = 0.f;
    stage.Step();
    ASSERT_TRUE(gun.hit);
    ASSERT_EQ(Shots(), 0u);
    // From here attack() is called by hand with no frame in between, so the clock holds just the
    // value written to it. The limit itself does not fire; the comparison is strict.
    gun.current_time = 0.2f;
    gun.attack();
    EXPECT_EQ(Shots(), 0u) << "0.2 s is not enough";
    gun.current_time = 0.21f;
    gun.attack();
    EXPECT_EQ(Shots(), 1u);
    EXPECT_FLOAT_EQ(gun.current_time, 0.f);
    // The gun is switched off so that no second shot follows, while the one already in the air
    // flies on. The far enemy stands only 0.3 behind the near one, so a shot that went on after
    // its hit would reach it.
    Only(stage, -1);
    stage.StepSeconds(1.f);
    ExpectHits(*near, 1, 50000);
    EXPECT_FLOAT_EQ(far->HealthMaxEnemy, kTough);
}

TEST(TowerFire, TheFrostSlowsEveryEnemyInItsStripAndNoneBeyond) {
    DefenseFixture stage;
    Only(stage, -1);
    IceGun& ice = stage.tower<IceGun>(1);
    const float lookout = ice.pointRay->transform().position().x;
    // The strip runs to the left of the lookout. At 1 and 2.5 the first two enemies are inside the
    // reach of 3.09, and at 4 the third is outside.
    EnemyController* a = Tough(stage, 0, lookout - 1.f);
    EnemyController* b = Tough(stage, 1, lookout - 2.5f);
    EnemyController* beyond = Tough(stage, 0, lookout - 4.f);
    for (EnemyController* e : {a, b, beyond})
        e->speed = e->crrSpeed = 3.f;
    Only(stage, 1);
    stage.Step();
    EXPECT_FLOAT_EQ(a->speed, 2.f);
    EXPECT_FLOAT_EQ(b->speed, 2.f);
    EXPECT_FLOAT_EQ(beyond->speed, 3.f) << "reach 3.09 at level 1";
    EXPECT_FLOAT_EQ(a->HealthMaxEnemy, kTough) << "frost deals no damage";
}

TEST(TowerFire, TheBeamHurtsSixtyTimesASecondOfGameTimeAndNotWhilePaused) {
    DefenseFixture stage;
    Only(stage, -1);
    LazeGun& laze = stage.tower<LazeGun>(2);
    EnemyController* e = Tough(stage, 0, laze.transform()->position().x + 4.f);
    Only(stage, 2);
    stage.Step(2);
    ASSERT_EQ(laze._target.get(), e->gameObject());
    EXPECT_TRUE(laze.beam->activeSelf());
    struct Case {
        float timeScale;
        float seconds;
        float hits;
    };
    for (const Case& c : {Case{1.f, 1.f, 60.f}, Case{0.f, 1.f, 0.f}, Case{0.5f, 1.f, 30.f}}) {
        SCOPED_TRACE(c.timeScale);
        engine::Time::timeScale = c.timeScale;
        // Health is restored for each case, so the loss counts that case's hits alone.
        e->HealthMaxEnemy = kTough;
        // Frames are counted out here, so 60 of them run whatever the time scale is. At scale 0.5
        // they make half a second of game time and 30 hits; at 0 they make none.
        for (int f = 0; f < static_cast<int>(c.seconds * 60.f); ++f)
            stage.Step();
        ExpectHitsAbout(*e, c.hits, 64000);
    }
    // The time scale is a static shared by everything that runs in this process, so it has to go
    // back to 1 before the steps below and before later tests.
    engine::Time::timeScale = 1.f;
    // Once its enemy dies it is dropped, and the beam goes out.
    e->Die();
    stage.Step(2);
    EXPECT_FALSE(laze._target);
    EXPECT_FALSE(laze.beam->activeSelf());
}

TEST(TowerFire, LightningStrikesEveryLiveEnemyWithinEightEveryFiveSeconds) {
    DefenseFixture stage;
    Only(stage, -1);
    LightingGun& bolt = stage.tower<LightingGun>(3);
    const float x = bolt.transform()->position().x;
    // Distance is taken from the tower itself and to both sides: 7.9 to the right and 4 to the
    // left are struck, 8.1 is not.
    EnemyController* in = Tough(stage, 0, x + 7.9f);
    EnemyController* left = Tough(stage, 0, x - 4.f);
    EnemyController* out = Tough(stage, 0, x + 8.1f);
    Only(stage, 3);
    // Starting from zero, nothing may have happened by 4.9 s and one strike must have landed by
    // 5.1 s. The clock then holds only the short time since that strike.
    bolt.curTime = 0.f;
    stage.StepSeconds(4.9f);
    EXPECT_FLOAT_EQ(in->HealthMaxEnemy, kTough);
    stage.StepSeconds(0.2f);
    ExpectHits(*in, 1, 200000);
    ExpectHits(*left, 1, 200000);
    EXPECT_FLOAT_EQ(out->HealthMaxEnemy, kTough);
    EXPECT_LT(bolt.curTime, 0.3f);

    // With nobody in reach the count starts over all the same.
    for (EnemyController* e : {in, left, out})
        engine::Destroy(e->gameObject());
    stage.Step();
    // One frame of 1/60 s takes 4.99 to about 5.007, just over the five seconds.
    bolt.curTime = 4.99f;
    stage.Step();
    EXPECT_LT(bolt.curTime, 0.1f);
}

TEST(TowerFire, TheRamPushesTowardItsTargetsSideAndLeftWhenLevelWithIt) {
    // An offset of 0 expects a push to the left: only a target strictly to the right gives
    // isRight.
    for (const auto& [offset, right] : {std::pair{3.f, true}, std::pair{0.f, false}, std::pair{-3.f, false}}) {
        SCOPED_TRACE(offset);
        DefenseFixture stage;
        Only(stage, -1);
        BuffaloDoor& ram = stage.tower<BuffaloDoor>(4);
        EnemyController* e = Tough(stage, 0, ram.transform()->position().x + offset);
        Only(stage, 4);
        // A clock close to the ram's interval brings its shot within the 120 frames allowed below.
        ram.curTime = 4.9f;
        BulletDefense* shot = nullptr;
        // The condition itself stores the shot it finds, so the pointer is set only once this
        // assertion has held.
        ASSERT_TRUE(stage.world.StepUntil(
            [&] {
                const auto shots = engine::World::Current().FindObjectsOfType<BulletDefense>();
                shot = shots.empty() ? nullptr : shots.front();
                return shot != nullptr;
            },
            60 * 2));
        // The fields are read before the world steps on, because this plain pointer does not
        // notice when the shot is destroyed.
        EXPECT_EQ(shot->type, 2);
        EXPECT_EQ(shot->isRight, right);
        EXPECT_EQ(shot->damageBullet, 140000);
        const float startX = e->transform()->position().x;
        stage.StepSeconds(1.4f);
        ExpectHits(*e, 1, 140000);
        // The hit also moves the enemy by about one unit, in the direction the shot was given.
        EXPECT_NEAR(e->transform()->position().x - startX, right ? 1.f : -1.f, 0.1f);
    }
}

TEST(TowerFire, TheCannonLobsAShellThatBurstsOnItsEnemy) {
    for (const auto& [ahead, fires] : {std::pair{5.9f, true}, std::pair{6.f, false}}) {
        SCOPED_TRACE(ahead);
        DefenseFixture stage;
        Only(stage, -1);
        CannonGun& cannon = stage.tower<CannonGun>(5);
        // The cannon faces left, which is why its enemy is placed at the lookout minus the
        // distance.
        ASSERT_FALSE(cannon.isRight);
        const float lookout = cannon.pointRay->transform().position().x;
        EnemyController* e = Tough(stage, 0, lookout - ahead);
        Only(stage, 5);
        cannon.current_time = 2.1f;
        float blastDamage = 0.f;
        // The blast is looked for after each frame, since it may come and go between two longer
        // steps. Its damage is kept once seen and stays 0 if no shell was fired.
        for (int f = 0; f < 60 * 3; ++f) {
            stage.Step();
            for (const Explode* blast : engine::World::Current().FindObjectsOfType<Explode>())
                blastDamage = static_cast<float>(blast->dmg);
        }
        EXPECT_EQ(blastDamage == 150000.f, fires);
        EXPECT_EQ(e->HealthMaxEnemy < kTough, fires);
        if (fires) ExpectHits(*e, 1, 150000);
    }
}

TEST(TowerFire, TheArcStaysFiniteForATargetAtTheCannonsOwnPlace) {
    const engine::Vector3 cannon{2.f, 1.1f, 0.f};
    const engine::Vector3 top = CannonGun::ArcTop(cannon, {1.7f, 1.3f, 0.f}, cannon);
    EXPECT_TRUE(std::isfinite(top.y));
    EXPECT_FLOAT_EQ(top.x, 2.f);
    // The distance here is 0, so the height is divided by kLeastArcDistance instead and no
    // division by zero occurs.
    EXPECT_FLOAT_EQ(top.y, 1.3f + 2.f / CannonGun::kLeastArcDistance);
    // Farther targets keep the arc's formula: halfway, 2 / d above the shell.
    const engine::Vector3 far = CannonGun::ArcTop(cannon, {1.7f, 1.3f, 0.f}, {-2.f, 1.1f, 0.f});
    EXPECT_FLOAT_EQ(far.x, 0.f);
    // The cannon at 2 and the target at -2 are 4 apart: the top lies midway at x = 0, and 2 / 4 =
    // 0.5 above the shell's 1.3.
    EXPECT_FLOAT_EQ(far.y, 1.3f + 0.5f);
}

TEST(TowerFire, OnceTheRunHasEndedOnlyTheBeamTheLightningAndTheRamWorkOn) {
    DefenseFixture stage;
    Only(stage, -1);
    NormalGun& gun = stage.tower<NormalGun>(0);
    LazeGun& laze = stage.tower<LazeGun>(2);
    CannonGun& cannon = stage.tower<CannonGun>(5);
    // Both enemies stand 3 from a lookout, well inside the reach of 6, so a silent gun is silent
    // because of isStop and not for want of a target.
    EnemyController* right = Tough(stage, 0, gun.pointRay->transform().position().x + 3.f);
    EnemyController* left = Tough(stage, 0, cannon.pointRay->transform().position().x - 3.f);
    for (int slot : {0, 1, 2, 5})
        stage.castle().systemGun[static_cast<std::size_t>(slot)]->SetActive(true);
    G::isStop = true;
    gun.current_time = cannon.current_time = 0.f;
    const float leftBefore = left->HealthMaxEnemy;
    left->speed = left->crrSpeed = 3.f;
    stage.StepSeconds(1.f);
    EXPECT_EQ(Shots(), 0u) << "the rapid gun stands still";
    EXPECT_FLOAT_EQ(left->speed, 3.f) << "the frost stands still";
    EXPECT_GT(cannon.current_time, 0.9f) << "the cannon's clock runs on";
    EXPECT_FALSE(cannon.isAttack);
    EXPECT_TRUE(laze._target) << "the beam keeps working";
    // The beam may pick either enemy, so the two healths are added up and a loss on either one is
    // enough.
    EXPECT_LT(right->HealthMaxEnemy + left->HealthMaxEnemy, kTough + leftBefore);
}

TEST(TowerFire, CollidersWithoutAnEnemyArePassedBy) {
    {
        // The rapid gun fires at it, and its shot flies through it.
        DefenseFixture stage;
        Only(stage, -1);
        NormalGun& gun = stage.tower<NormalGun>(0);
        engine::GameObject* odd = Stranger(gun.pointRay->transform().position().x + 2.f);
        EnemyController* behind = Tough(stage, 0, gun.pointRay->transform().position().x + 5.f);
        Only(stage, 0);
        bool passed = false;
        for (int f = 0; f < 90; ++f) {
            stage.Step();
            // The box reaches 0.3 to the right of its centre, so a shot more than 0.6 past the
            // centre has left it behind. The flag is kept across frames because such a shot may be
            // gone by the end.
            for (const BulletDefense* shot : engine::World::Current().FindObjectsOfType<BulletDefense>())
                passed = passed || shot->transform()->position().x > odd->transform().position().x + 0.6f;
        }
        EXPECT_TRUE(passed) << "its shots fly on through it";
        EXPECT_FLOAT_EQ(behind->HealthMaxEnemy, kTough) << "the gun looks no further than the first in line";
    }
    {
        // The frost finds it and slows the enemy beside it.
        DefenseFixture stage;
        Only(stage, -1);
        IceGun& ice = stage.tower<IceGun>(1);
        // The stranger and the enemy, at 1 and 2, both lie within the frost's reach of 3.09, so
        // finding no EnemyController on one collider must not end the search for the others.
        Stranger(ice.pointRay->transform().position().x - 1.f);
        EnemyController* e = Tough(stage, 0, ice.pointRay->transform().position().x - 2.f);
        e->speed = e->crrSpeed = 3.f;
        Only(stage, 1);
        stage.Step();
        EXPECT_FLOAT_EQ(e->speed, 2.f);
    }
    {
        // The beam strikes it on the way to its enemy: nobody is hurt.
        DefenseFixture stage;
        Only(stage, -1);
        LazeGun& laze = stage.tower<LazeGun>(2);
        EnemyController* behind = Tough(stage, 0, laze.transform()->position().x - 5.f);
        // The stranger stands one unit in front of the enemy, in the beam's path. The tower still
        // picks the enemy as its target, but the beam ends at the stranger.
        Stranger(laze.transform()->position().x - 4.f);
        Only(stage, 2);
        stage.StepSeconds(1.f);
        EXPECT_EQ(laze._target.get(), behind->gameObject());
        EXPECT_FLOAT_EQ(behind->HealthMaxEnemy, kTough);
    }
}

} // namespace
