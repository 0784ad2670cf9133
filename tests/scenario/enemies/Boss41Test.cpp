// The bombard boss at a fixed step beside a stand-in hero: its 30 s skill from the leap to the charge, the seeds and
// the columns they grow into, the heal from every column its charge eats, and what its death and the end of a run
// stop. Also the column on its own: melee hits break it, guns and skills only strike sparks off it.
#include "support/BossFixture.h"

#include "combat/BulletController.h"
#include "content/templates/ProjectileTemplates.h"
#include "enemies/Boss41.h"
#include "enemies/EnemyKind.h"
#include "enemies/Rocket.h"
#include "platform/core/InstantiateDestroy.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using boss_testing::EnemyFixture;
using boss_testing::PlayThrough;
using boss_testing::Poised;
using G = GameManager;

// A boss whose skill is due, its hero out of reach so nothing else gets in the way.
Boss41& Due(EnemyFixture& stage) {
    // The third argument is where the boss stands, 8 units along the field. Moving the hero to 4
    // afterwards leaves 4 units between the two, more than the 1.5 at which its ordinary attacks
    // are tested.
    Boss41& e = Poised<Boss41>(stage, EnemyKind::kBoss41, 8.f);
    stage.Hero(4.f);
    e.isattack = false;
    // The smallest clock value that lets the skill come. A test that wants the skill held back has
    // to lower it after this call and before the first decision.
    e.currentTimeA = 30.f;
    return e;
}

// Skips entries whose column is already destroyed, so the size of the result is the number of
// columns still standing or falling and not the length of the shared list.
std::vector<Rocket*> Columns() {
    std::vector<Rocket*> out;
    for (const auto& entry : G::AllColumn)
        if (entry) out.push_back(entry->GetComponent<Rocket>());
    return out;
}

TEST(Boss41, ItsSkillComesOnlyOnceThirtySecondsHaveRun) {
    // Brackets the limit from both sides: 30 itself already counts as due, 29.9 does not.
    for (const auto& [since, leaps] : {std::pair{29.9f, false}, std::pair{30.f, true}}) {
        SCOPED_TRACE(since);
        EnemyFixture stage;
        Boss41& e = Due(stage);
        e.currentTimeA = since;
        stage.Decide();
        EXPECT_EQ(EnemyFixture::Animation(e) == "jump", leaps);
    }
}

TEST(Boss41, EveryThirtySecondsItLeapsShieldedToTheLeftEndAndSeedsColumns) {
    EnemyFixture stage;
    Boss41& e = Due(stage);
    stage.Decide();
    EXPECT_EQ(EnemyFixture::Animation(e), "jump");
    EXPECT_TRUE(e.isSkill && e.isShield && e.isattack);
    // The names mislead: HealthMaxEnemy is the health left, which hits lower and heals raise, and
    // currentHealthMax is the ceiling. The value is kept for the second hit below, which has to
    // bring it under this same figure.
    const float health = e.HealthMaxEnemy;
    e.Hit_Player(1000, 0, false, false);
    EXPECT_FLOAT_EQ(e.HealthMaxEnemy, health) << "shielded from the leap on";
    // The last animation watched is the one waited for only if it came within the given steps, so
    // the assertion also catches a skill that hangs on the way. At 60 steps a second, 120 steps
    // are 2 s.
    ASSERT_EQ(stage.Watch(e, 120, "up").back(), "up");
    EXPECT_FLOAT_EQ(EnemyFixture::X(e), -12.f);
    EXPECT_TRUE(e.isRight);
    EXPECT_TRUE(EnemyFixture::FlipX(e)) << "its art faces -x: facing right is flipped";
    // The skill clock goes back to 0 while the skill is still under way, well before the charge.
    EXPECT_FLOAT_EQ(e.currentTimeA, 0.f);
    ASSERT_EQ(stage.Watch(e, 120, "attack3").back(), "attack3");
    ASSERT_EQ(stage.Watch(e, 180, "idle").back(), "idle");
    EXPECT_EQ(e._countBullet, 0) << "the reset clears the throw count";
    EXPECT_FALSE(e.isShield);
    e.Hit_Player(1000, 0, false, false);
    EXPECT_LT(e.HealthMaxEnemy, health) << "hurt again while it waits";
    // Five seeds, each a column where it meets the ground, at a whole x in [-2, 18).
    ASSERT_TRUE(stage.world.StepUntil([] { return Columns().size() == 5; }, 60 * 9));
    for (Rocket* column : Columns()) {
        const engine::Vector3 p = column->transform()->position();
        EXPECT_FLOAT_EQ(p.y, BulletController::kColumnY);
        // Half a unit looser than the range the landing spots are drawn from, so a seed that meets
        // the ground just short of its spot still passes.
        EXPECT_GE(p.x, -2.5f);
        EXPECT_LT(p.x, 18.f);
        // One point for each of the six plain hits that break a column.
        EXPECT_EQ(column->hp, 6);
        EXPECT_TRUE(column->gameObject()->CompareTag("Rocket"));
    }
}

TEST(Boss41, AfterTenSecondsItChargesAcrossEatingAndHealingFromEveryColumn) {
    struct Case {
        const char* name;
        // HP is the amount one column heals, so both figures are counted in columns. With 7
        // missing, five columns give back 5 and leave 2; a column healing twice would leave less.
        // With 1.5 missing, the first heal leaves 0.5 and the second is cut off at the maximum, so
        // the other three add nothing.
        float missing; // health below the maximum, in heals
        float left;    // after the charge
    };
    for (const Case c : {Case{"each column heals once", 7.f, 2.f}, Case{"never past the maximum", 1.5f, 0.f}}) {
        SCOPED_TRACE(c.name);
        EnemyFixture stage;
        Boss41& e = Due(stage);
        stage.Decide();
        ASSERT_EQ(stage.Watch(e, 60 * 5, "idle").back(), "idle");
        // The ten seconds are counted from the first idle after the throws, so the clock is read
        // before the wait for the columns, which uses up part of them.
        const float waitFrom = engine::Time::time;
        // The limit of 9 s keeps this inside the ten second wait. All five columns have to stand
        // before the charge starts, or the number of heals below would not be known.
        ASSERT_TRUE(stage.world.StepUntil([] { return Columns().size() == 5; }, 60 * 9));
        // Lowered during the wait, once the columns are up, so that what is regained afterwards
        // comes from the charge alone.
        e.HealthMaxEnemy = e.currentHealthMax - c.missing * static_cast<float>(e.HP);
        ASSERT_EQ(stage.Watch(e, 60 * 11, "attack4_1").back(), "attack4_1");
        EXPECT_NEAR(engine::Time::time - waitFrom, 10.f, 0.15f);
        ASSERT_EQ(stage.Watch(e, 60, "attack4_2").back(), "attack4_2");
        const float chargeFrom = engine::Time::time;
        // The start is measured and not assumed, since the length of the charge follows from it.
        // From -12 to the right end at 18 it would be 30 / 3.5, about 8.6 s, of which the speed
        // check below takes the first 2.
        const float x0 = EnemyFixture::X(e);
        stage.StepSeconds(2.f);
        EXPECT_NEAR(EnemyFixture::X(e) - x0, 2.f * 3.5f, 0.1f) << "3.5 units a second";
        ASSERT_EQ(stage.Watch(e, 60 * 10, "attack4_3").back(), "attack4_3");
        EXPECT_NEAR(engine::Time::time - chargeFrom, (18.f - x0) / 3.5f, 0.1f);
        EXPECT_FLOAT_EQ(EnemyFixture::X(e), 18.f);
        EXPECT_FLOAT_EQ(e.HealthMaxEnemy, e.currentHealthMax - c.left * static_cast<float>(e.HP));
        // An eaten column leaves the list a little after the contact, hence up to a second more.
        ASSERT_TRUE(stage.world.StepUntil([] { return G::AllColumn.empty(); }, 60)) << "every column eaten";
        ASSERT_TRUE(stage.world.StepUntil([&] { return !e.isSkill; }, 60));
        // The clock stands at 0 when the skill ends, so the next 30 s count from here and not from
        // the leap some twenty seconds earlier.
        EXPECT_FLOAT_EQ(e.currentTimeA, 0.f) << "the next skill is 30 s away";
    }
}

TEST(Boss41, ItsDeathEndsTheWaitAndTheChargeAndTheEndOfARunDropsTheCharge) {
    for (const char* when : {"dies waiting", "dies charging", "run ends charging"}) {
        SCOPED_TRACE(when);
        EnemyFixture stage;
        Boss41& e = Due(stage);
        stage.Decide();
        ASSERT_EQ(stage.Watch(e, 60 * 5, "idle").back(), "idle");
        // The boss that is to die waiting is left in its idle; the two other cases first run out
        // the ten seconds and get into the charge.
        if (std::string(when) != "dies waiting") {
            ASSERT_EQ(stage.Watch(e, 60 * 11, "attack4_2").back(), "attack4_2");
        }
        // Half a second in, so the wait or the charge is well under way when it is cut short.
        stage.StepSeconds(0.5f);
        if (std::string(when) == "run ends charging")
            G::isStop = true;
        else
            e.Hit_Player(static_cast<int>(e.currentHealthMax * 2.f), 0, false, false);
        e.CancelInvoke("changeColor"); // the body stays to be watched
        // One step lets the death or the stop take hold before the position is read; from then on
        // the boss may not move at all.
        stage.Step();
        const float x = EnemyFixture::X(e);
        // Twelve seconds outlast both the ten second wait and a charge across the whole field, so
        // a wait or charge still running would have shown its next animation by then.
        const auto seen = stage.Watch(e, 60 * 12);
        EXPECT_NEAR(EnemyFixture::X(e), x, 1e-3f) << "it moves no further";
        for (const std::string& anim : seen)
            EXPECT_TRUE(anim != "attack4_1" && anim != "attack4_3") << anim;
        // Lifting the stop is the real test of the third case: a charge that was merely paused
        // would go on now. For the two deaths it changes nothing.
        G::isStop = false;
        stage.StepSeconds(1.f);
        EXPECT_NEAR(EnemyFixture::X(e), x, 1e-3f) << "a dropped charge does not resume";
    }
}

TEST(Boss41, ASeedFliesFromItsHandOverAnArcToAWholeSpotOfTheGround) {
    EnemyFixture stage;
    Boss41& e = Poised<Boss41>(stage, EnemyKind::kBoss41, 5.f);
    const engine::Vector3 p = e.transform()->position();
    // Four throws see each hand twice. Even throws leave from 0.75 across and 2.4 up, odd ones
    // from 1.2 across and 2.7 up, chosen by the running throw count.
    for (int throwNo = 0; throwNo < 4; ++throwNo) {
        SCOPED_TRACE(throwNo);
        const std::size_t before = engine::World::Current().objects().size();
        e.ShowBullet();
        ASSERT_GT(engine::World::Current().objects().size(), before);
        // The world appends new objects, so the last one is the seed just thrown.
        engine::GameObject* seed = engine::World::Current().objects().back().get();
        const engine::Vector3 from =
            p + (throwNo % 2 == 0 ? engine::Vector3{0.75f, 2.4f, 0.f} : engine::Vector3{1.2f, 2.7f, 0.f});
        EXPECT_NEAR(seed->transform().position().x, from.x, 1e-4f) << "the throw point is not mirrored";
        EXPECT_NEAR(seed->transform().position().y, from.y, 1e-4f);
        // posAtk[1] is the landing spot and posAtk[0] the point that bends the arc; each throw
        // overwrites both, so they are read before the next one.
        const engine::Vector3 land = e.posAtk[1];
        EXPECT_EQ(land.x, std::floor(land.x));
        EXPECT_GE(land.x, -2.f);
        EXPECT_LT(land.x, 18.f);
        EXPECT_FLOAT_EQ(land.y, -1.9f);
        // Measured from the boss's own position, not from the hand. A spot 10 units off puts the
        // bend 0.6 * 10 = 6 above the hand, so longer throws fly higher.
        const float d = std::hypot(land.x - p.x, land.y - p.y);
        // One unit to the left of the spot, on whichever side of the boss it lies.
        EXPECT_FLOAT_EQ(e.posAtk[0].x, land.x - 1.f);
        EXPECT_NEAR(e.posAtk[0].y, from.y + 0.6f * d, 1e-4f);
        EXPECT_EQ(seed->GetComponent<BulletController>()->_tar.get(), e.gameObject());
    }
    // Outside the skill nothing clears the count, so it shows all four throws.
    EXPECT_EQ(e._countBullet, 4);
}

TEST(Boss41, ItsLungeGoesTwoAheadAtFiveUnitsASecondInsideTheField) {
    EnemyFixture stage;
    Boss41& e = Poised<Boss41>(stage, EnemyKind::kBoss41, 17.f);
    e.isSkill = true; // nothing but the lunge moves it
    // The hero has to move before the flip, which turns the boss towards it; the lunge then goes
    // the way the boss faces.
    stage.Hero(30.f);
    e.FlipEnemy();
    e.ActiveSkill(*e.skeletonAnimationHead->state.GetCurrent(0), boss_testing::Event("footstep"));
    // Two ahead of 17 would be 19. A full second is far more than the lunge needs, so the boss has
    // come to rest at the limit.
    stage.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(EnemyFixture::X(e), 18.f) << "2 ahead, held inside the field";
    stage.Hero(0.f);
    e.FlipEnemy();
    e.ActiveSkill(*e.skeletonAnimationHead->state.GetCurrent(0), boss_testing::Event("footstep"));
    // 0.2 s at 5 units a second is 1 unit, from 18 to 17.
    stage.StepSeconds(0.2f);
    EXPECT_NEAR(EnemyFixture::X(e), 17.f, 0.05f) << "at 5 units a second";
    // The remaining unit takes 0.2 s. The extra 0.1 s shows that it stops at 16; running on, it
    // would be at 15.5.
    stage.StepSeconds(0.3f);
    EXPECT_NEAR(EnemyFixture::X(e), 16.f, 1e-3f);
}

TEST(Rocket, SixMeleeHitsBreakAColumnGunsAndSkillsOnlyStrikeSparksOnTheHerosSide) {
    EnemyFixture stage;
    engine::GameObject& hero = stage.Hero(3.f);
    engine::GameObject* go = engine::Instantiate(content::kColumnTemplate, {5.f, -2.f, 0.f});
    // Made directly and not grown from a seed, so it is entered in the list by hand; the last
    // check wants the column to have taken itself out.
    G::AllColumn.emplace_back(go);
    stage.Step();
    auto* column = go->GetComponent<Rocket>();
    ASSERT_NE(column, nullptr);
    // Sparks are found by a part of their name and come in the order they were made, so the last
    // is from the latest hit.
    auto sparks = [] {
        std::vector<engine::GameObject*> out;
        for (const auto& o : engine::World::Current().objects())
            if (o->alive() && o->name().find("shield") != std::string::npos) out.push_back(o.get());
        return out;
    };
    // Each call sets exactly one of the two flags. Ten such hits are more than the six that would
    // break the column if they counted.
    for (int i = 0; i < 10; ++i)
        column->getHit(i % 2 == 0, i % 2 == 1);
    EXPECT_EQ(column->hp, 6) << "guns and skills break nothing";
    ASSERT_FALSE(sparks().empty());
    // The spark stands 0.6 from the column at 5 towards the hero: 4.4 with the hero at 3, and 5.6
    // once the hero is at 8.
    EXPECT_NEAR(sparks().back()->transform().position().x, 4.4f, 1e-4f) << "on the hero's side";
    EXPECT_FLOAT_EQ(sparks().back()->transform().localScale().x, -1.f);
    hero.transform().SetPosition({8.f, -2.15f, 0.f});
    column->getHit(true, false);
    EXPECT_NEAR(sparks().back()->transform().position().x, 5.6f, 1e-4f);
    EXPECT_NEAR(sparks().back()->transform().position().y, -1.5f, 1e-4f);
    // Five plain hits leave 1 of the 6 points, so the column still stands and the next hit is the
    // deciding one.
    for (int i = 0; i < 5; ++i)
        column->getHit(false, false);
    EXPECT_FALSE(column->isExplode);
    column->getHit(false, false);
    EXPECT_TRUE(column->isExplode) << "the sixth melee hit";
    EXPECT_EQ(column->skeleton->AnimationName(), "die");
    // Lets the fall run on a little, so that its track time is above 0 and a restart would show.
    stage.Step(3);
    const float into = column->skeleton->state.GetCurrent(0)->trackTime();
    column->getHit(false, false);
    column->SetDie();
    // Seven plain hits in all take the 6 points to -1, so hp may go below 0 and must not be
    // compared with 0 for equality alone.
    EXPECT_EQ(column->hp, -1);
    EXPECT_FLOAT_EQ(column->skeleton->state.GetCurrent(0)->trackTime(), into) << "its fall is not started over";
    // The object is destroyed while the test waits, so it is followed through a weak reference;
    // the plain pointer may not be used after that.
    const engine::WeakRef<engine::GameObject> ref = go;
    ASSERT_TRUE(stage.world.StepUntil([&] { return !ref; }, 120)) << "gone once \"die\" has played";
    EXPECT_TRUE(G::AllColumn.empty());
}

TEST(Rocket, TheBossHealsFromAColumnItTouchesEvenADyingOne) {
    EnemyFixture stage;
    Boss41& e = Poised<Boss41>(stage, EnemyKind::kBoss41, 3.f);
    // Half health leaves room for the heal, which would otherwise be cut off at the maximum.
    e.HealthMaxEnemy = e.currentHealthMax / 2.f;
    engine::GameObject* go = engine::Instantiate(content::kColumnTemplate, {9.f, -2.f, 0.f});
    G::AllColumn.emplace_back(go);
    stage.Step();
    auto* column = go->GetComponent<Rocket>();
    // Set falling while the boss is still 6 units away, so the contact can only find it dying
    // already.
    column->SetDie();
    stage.Step();
    e.transform()->SetPosition({9.f, -2.05f, 0.f});
    // Two steps in contact, yet the check below allows exactly one heal.
    stage.Step(2);
    EXPECT_FLOAT_EQ(e.HealthMaxEnemy, e.currentHealthMax / 2.f + static_cast<float>(e.HP)) << "the contact heals";
    EXPECT_TRUE(column->isExplode);
}

} // namespace
