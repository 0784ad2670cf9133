// The attacks of bosses 42 to 46 against the real hero: which hero the events reach, how far the hero and the boss
// are moved, the eggs and their bites, the shock wave's bands, the dash, and the charge and rain of the last boss.
#include "support/BossFixture.h"
#include "support/EnemyAttackFixture.h"

#include "enemies/Boss42.h"
#include "enemies/Boss43.h"
#include "enemies/Boss44.h"
#include "enemies/Boss46.h"
#include "enemies/EggController.h"
#include "enemies/EnemyKind.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using attack_testing::EnemyAttackFixture;
using G = GameManager;
namespace K = EnemyKind;

// A boss of KIND DX left of the hero (right of it when DX is negative), facing RIGHT, out of its own AI's way.
template <class Boss> Boss& Near(EnemyAttackFixture& stage, int kind, float dx, bool right) {
    EnemyController& e = stage.Place(kind, dx, 0.f, right);
    // Stopped before the flags are set, so that this routine does not run on behind them.
    e.StopCoroutine("afterInstance");
    e.isShield = false;
    // Marks the boss as busy, so it starts no attack of its own between the events a test sends.
    e.isSkill = true;
    auto* boss = dynamic_cast<Boss*>(&e);
    // An ASSERT cannot be used in a function that returns a value. The pointer is dereferenced
    // either way, so the kind and the template argument have to match.
    EXPECT_NE(boss, nullptr);
    return *boss;
}

void Fire(EnemyController& e, const char* animation, const char* event) {
    // The animation goes first: the handler is given the current track, and the same event name
    // means a different hit under another animation. Each call starts the animation over.
    e.skeletonAnimationHead->state.SetAnimation(0, animation, false);
    e.ActiveSkill(*e.skeletonAnimationHead->state.GetCurrent(0), boss_testing::Event(event));
}

float HeroX(EnemyAttackFixture& stage) { return stage.hero().transform()->position().x; }
float BossX(const EnemyController& e) { return e.transform()->position().x; }
std::string Anim(const EnemyController& e) { return e.skeletonAnimationHead->AnimationName(); }

TEST(Boss42, ItsCombosHitFarFirstThenCloseAndItsShotIsASixthOfItsDamage) {
    struct Case {
        const char* name;
        float dx;
        const char* animation;
        const char* event;
        int hits; // of three events
    };
    // The first hit of a combo reaches further than those after it: at 5 only the first of attack3
    // lands, at 2 all three do. For attack4 the first reaches just short of 6, so 5.9 is hit and 6
    // is not.
    for (const Case c : {Case{"attack3 at 5: only the first hit reaches", 5.f, "attack3", "attack", 1},
                         Case{"attack3 at 2: all three", 2.f, "attack3", "attack", 3},
                         Case{"attack4 at 5.9: only the first", 5.9f, "attack4", "attack1", 1},
                         Case{"attack4 at 6: none", 6.f, "attack4", "attack1", 0},
                         Case{"attack2 reaches 2.2", 2.1f, "attack2", "attack", 3}}) {
        SCOPED_TRACE(c.name);
        EnemyAttackFixture stage;
        Boss42& e = Near<Boss42>(stage, K::kBoss42, c.dx, true);
        int hits = 0;
        float health = stage.HeroHealth();
        // Set once for all three events, because the reach depends on how many hits the combo has
        // already made. Fire would start the animation again for each.
        e.skeletonAnimationHead->state.SetAnimation(0, c.animation, false);
        for (int i = 0; i < 3; ++i) {
            e.ActiveSkill(*e.skeletonAnimationHead->state.GetCurrent(0), boss_testing::Event(c.event));
            if (stage.HeroHealth() < health) ++hits;
            // Moved along after every event, so each hit is counted for itself and not the total
            // loss.
            health = stage.HeroHealth();
        }
        EXPECT_EQ(hits, c.hits);
    }
    EnemyAttackFixture stage;
    Boss42& e = Near<Boss42>(stage, K::kBoss42, 4.f, true);
    // The division is between whole numbers: 5 / 6 is 0, while 600 / 6 below is 100.
    e.damageEnemy = 5;
    e.ShootBullet();
    auto shots = EnemyAttackFixture::Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->damageBullet, 0) << "5 / 6";
    // The boss stands 4 to the left of the hero, so the shot starts 0.88 ahead of the boss and
    // 0.94 up.
    EXPECT_NEAR(shots[0]->transform()->position().x, stage.heroAt.x - 4.f + 0.88f, 1e-4f);
    EXPECT_NEAR(shots[0]->transform()->position().y, stage.heroAt.y + 0.94f, 1e-4f);
    e.damageEnemy = 600;
    e.ShootBullet();
    EXPECT_EQ(EnemyAttackFixture::Shots().back()->damageBullet, 100);
    const float before = stage.HeroHealth();
    // From its start the shot has 4 - 0.88 = 3.12 units to the hero, which it has to cover in 0.7
    // s.
    stage.StepSeconds(0.7f);
    EXPECT_LT(stage.HeroHealth(), before) << "the shot flies into the hero";
}

TEST(Boss42, ItPullsAHeroInFrontOfItAndStepsUpToTheHero) {
    struct Case {
        float dx;
        bool right;
        float pulledTo; // from the boss; 0 for not pulled
    };
    // The hero is in front when the boss stands to its left facing right or to its right facing
    // left. Then it ends 1.5 from the boss on the side it was on; with the boss's back to it, it
    // stays put.
    for (const Case c :
         {Case{4.f, true, 1.5f}, Case{-4.f, false, -1.5f}, Case{4.f, false, 0.f}, Case{-4.f, true, 0.f}}) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " facing right " << c.right);
        EnemyAttackFixture stage;
        Boss42& e = Near<Boss42>(stage, K::kBoss42, c.dx, c.right);
        const float bossX = BossX(e);
        Fire(e, "attack4", "attackS");
        // Half as long again as the pull, so the hero has arrived: from 4 away to 1.5 is 2.5 units
        // in 0.1 s.
        stage.StepSeconds(0.15f);
        EXPECT_NEAR(HeroX(stage), c.pulledTo == 0.f ? stage.heroAt.x : bossX + c.pulledTo, 0.05f) << "in 0.1 s";
    }
    EnemyAttackFixture stage;
    Boss42& e = Near<Boss42>(stage, K::kBoss42, 5.f, true);
    Fire(e, "idle", "footstep");
    // The boss covers 5 - 1.5 = 3.5 units in 0.25 s and stays on its own side of the hero.
    stage.StepSeconds(0.3f);
    EXPECT_NEAR(e.transform()->position().x, stage.heroAt.x - 1.5f, 0.05f) << "1.5 off the hero in 0.25 s";
}

TEST(Boss43, ItsHitsReachTwoPointSixTheFirstPushesAndItsEggsBite) {
    // One distance on each side of the 2.6 reach.
    for (const float dx : {2.5f, 2.7f}) {
        SCOPED_TRACE(dx);
        EnemyAttackFixture stage;
        Boss43& e = Near<Boss43>(stage, K::kBoss43, dx, true);
        const float before = stage.HeroHealth();
        Fire(e, "attack1", "attack1");
        EXPECT_EQ(stage.HeroHealth() < before, dx < 2.6f);
    }
    EnemyAttackFixture stage;
    Boss43& e = Near<Boss43>(stage, K::kBoss43, 0.5f, true);
    // Chosen to divide evenly: 3000 / 15 = 200 for the egg.
    e.damageEnemy = 3000;
    Fire(e, "attack3", "attack");
    EggController* egg = nullptr;
    for (const auto& go : engine::World::Current().objects())
        if (go->alive())
            if (auto* found = go->GetComponent<EggController>()) egg = found;
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->damage, 200) << "a fifteenth of its damage";
    // Takes the boss far out of reach, so that every loss of health from here on is the egg's.
    e.transform()->SetPosition({40.f, -2.05f, 0.f});
    // Laid under the hero: the first bite comes 4 s on, not at once.
    float health = stage.HeroHealth();
    // Just short of the 4 s wait. The 90 steps after it allow 1.5 s for the wait to end and for
    // the bite to land, which is later than its start.
    stage.StepSeconds(3.8f);
    EXPECT_FLOAT_EQ(stage.HeroHealth(), health);
    ASSERT_TRUE(stage.world.StepUntil([&] { return stage.HeroHealth() < health; }, 90)) << "then it bites";
    // Away for 10 s: it bites as soon as the hero is back within 1.4.
    stage.hero().transform()->SetPosition({stage.heroAt.x + 6.f, stage.heroAt.y, 0.f});
    // Much longer than the wait. It runs out while nobody is near, and the egg then stays ready.
    stage.StepSeconds(10.f);
    health = stage.HeroHealth();
    const float eggX = egg->transform()->position().x;
    // Just inside the 1.4. The bite has to land within 1 s, which it could not if the 4 s wait
    // began only with the hero's return.
    stage.hero().transform()->SetPosition({eggX + 1.35f, stage.heroAt.y, 0.f});
    ASSERT_TRUE(stage.world.StepUntil([&] { return stage.HeroHealth() < health; }, 60));
    // A hero who steps out before the bite lands takes nothing, and the wait restarts when the bite ends.
    stage.StepSeconds(3.f);
    health = stage.HeroHealth();
    // Stops at the first step of the bite animation. The damage comes later in it, which leaves
    // time to move the hero out.
    stage.world.StepUntil([&] { return egg->skeletonEgg->AnimationName() == "attack"; }, 120);
    stage.hero().transform()->SetPosition({stage.heroAt.x + 3.f, stage.heroAt.y, 0.f});
    stage.StepSeconds(1.f);
    EXPECT_FLOAT_EQ(stage.HeroHealth(), health);
    // The wait is cleared by the bite although it hit nobody. A clock that had run on would stand
    // at 4 s or more.
    EXPECT_LT(egg->curTime, 1.f);
}

// An egg's first bite starts 4 s after it is laid under the hero.
TEST(Boss43, AnEggLaidUnderTheHeroBitesFourSecondsOn) {
    EnemyAttackFixture stage;
    Boss43& e = Near<Boss43>(stage, K::kBoss43, 0.5f, true);
    Fire(e, "attack3", "attack");
    EggController* egg = nullptr;
    for (const auto& go : engine::World::Current().objects())
        if (go->alive())
            if (auto* found = go->GetComponent<EggController>()) egg = found;
    ASSERT_NE(egg, nullptr);
    e.transform()->SetPosition({40.f, -2.05f, 0.f});
    // Taken right after the event, with no step between, so it is the moment the egg was laid.
    const double laid = engine::Time::timeAsDouble;
    // Waits for the bite to start and not for the loss of health, which follows later in the
    // animation and would blur the 4 s.
    ASSERT_TRUE(stage.world.StepUntil([&] { return egg->skeletonEgg->AnimationName() == "attack"; }, 60 * 6));
    EXPECT_NEAR(engine::Time::timeAsDouble - laid, 4., 0.05);
}

TEST(Boss44, TheShockWaveTravelsInThreeClosedBands) {
    struct Case {
        float dx;
        int hits;
    };
    // The counts fit bands of 2.2 to 3.2, 3.5 to 4.5 and 4.5 to 5.5. Their ends belong to them, so
    // a hero at exactly 4.5 stands in two and is hit twice. 3.3 falls in the gap between the first
    // two, while 2 and 5.6 lie outside them all.
    for (const Case c : {Case{2.f, 0}, Case{2.2f, 1}, Case{3.2f, 1}, Case{3.3f, 0}, Case{3.5f, 1}, Case{4.5f, 2},
                         Case{5.5f, 1}, Case{5.6f, 0}}) {
        SCOPED_TRACE(c.dx);
        EnemyAttackFixture stage;
        Boss44& e = Near<Boss44>(stage, K::kBoss44, c.dx, true);
        e.skeletonAnimationHead->state.SetAnimation(0, "attack2", false);
        int hits = 0;
        // One event more than there are bands: the fourth is counted but hits nobody at these
        // distances. No step runs in between, so no time passes for anyone to move.
        for (int i = 0; i < 4; ++i) {
            const float before = stage.HeroHealth();
            e.ActiveSkill(*e.skeletonAnimationHead->state.GetCurrent(0), boss_testing::Event("attack"));
            if (stage.HeroHealth() < before) ++hits;
        }
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(e.countAttack, 4);
    }
}

TEST(Boss44, ItsSlamReachesSixAllAroundAndItsDashHitEightInFront) {
    struct Case {
        const char* animation;
        float dx;
        bool right, hurts;
    };
    // Facing left with the hero 5.9 to its right, the slam still hurts, and so it does with the
    // hero in front. The strike at 7.9 hurts only the way the boss faces. Neither limit belongs to
    // the reach: 6 and 8 are misses.
    for (const Case c :
         {Case{"attack3", 5.9f, false, true}, Case{"attack3", -5.9f, false, true}, Case{"attack3", 6.f, true, false},
          Case{"attack1", 7.9f, true, true}, Case{"attack1", 7.9f, false, false}, Case{"attack1", 8.f, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.animation << " at " << c.dx);
        EnemyAttackFixture stage;
        Boss44& e = Near<Boss44>(stage, K::kBoss44, c.dx, c.right);
        const float before = stage.HeroHealth();
        Fire(e, c.animation, "attack");
        EXPECT_EQ(stage.HeroHealth() < before, c.hurts);
    }
}

TEST(Boss44, TheDashLandsFiveFromWhereTheHeroStoodOnItsOwnSideWhenThereIsRoom) {
    struct Case {
        float hero, boss, spot;
    };
    // The spot is 5 from the hero, on the boss's side if there is room: for the hero at 10, 15 is
    // given up for 5. The hero at -5 has -10 on the boss's side both times, yet the boss takes it
    // from -8 and goes to 0 from -9, so the room depends on where the boss stands and not on the
    // spot alone.
    for (const Case c : {Case{0.f, 5.f, 5.f}, Case{10.f, 15.f, 5.f}, Case{0.f, 14.f, 5.f}, Case{0.f, -3.f, -5.f},
                         Case{-5.f, -9.f, 0.f}, Case{-5.f, -8.f, -10.f}}) {
        SCOPED_TRACE(testing::Message() << "hero " << c.hero << " boss " << c.boss);
        EnemyAttackFixture stage;
        Boss44& e = Near<Boss44>(stage, K::kBoss44, 0.f, true);
        // Near has set this flag; it is cleared so that the check below sees BossMove set it.
        e.isSkill = false;
        stage.hero().transform()->SetPosition({c.hero, stage.heroAt.y, 0.f});
        e.transform()->SetPosition({c.boss, -2.05f, 0.f});
        // The dash aims from this remembered place, so it has to be filled in as the decision
        // would do before BossMove is called.
        e.posPlayer = {c.hero, stage.heroAt.y, 0.f};
        e.isMove = true;
        e.BossMove();
        EXPECT_TRUE(e.isSkill);
        EXPECT_FLOAT_EQ(e.skeletonAnimationHead->timeScale, 2.5f);
        const float from = engine::Time::time;
        ASSERT_TRUE(stage.world.StepUntil([&] { return Anim(e) == "attack1"; }, 60 * 6));
        EXPECT_NEAR(e.transform()->position().x, c.spot, 0.05f);
        // From 15 to 5 is 10 / 6, about 1.7 s. In the first row the boss is already on its spot
        // and strikes at once.
        EXPECT_NEAR(engine::Time::time - from, std::fabs(c.spot - c.boss) / 6.f, 0.05f) << "6 units a second";
        // The art runs at 2.5 during the dash and is back at 1.5 by the time of the strike.
        EXPECT_FLOAT_EQ(e.skeletonAnimationHead->timeScale, 1.5f);
        EXPECT_EQ(e.isRight, c.hero >= c.spot) << "it turns to the hero to strike";
    }
}

TEST(Boss44, KilledOnItsDashItEndsThereAndStrikesNobody) {
    EnemyAttackFixture stage;
    Boss44& e = Near<Boss44>(stage, K::kBoss44, 0.f, true);
    e.transform()->SetPosition({10.f, -2.05f, 0.f});
    e.posPlayer = stage.heroAt;
    e.BossMove();
    // About 1.8 units into the dash at 6 units a second.
    stage.StepSeconds(0.3f);
    e.Hit_Player(static_cast<int>(e.currentHealthMax * 2.f), 0, false, false);
    // Keeps the body in the world, so that its position and animation can still be read.
    e.CancelInvoke("changeColor");
    stage.Step();
    const float x = e.transform()->position().x;
    const float health = stage.HeroHealth();
    // Time enough for 18 more units, so a dash that went on would have shown, and its strike too.
    stage.StepSeconds(3.f);
    EXPECT_NEAR(e.transform()->position().x, x, 1e-3f);
    EXPECT_NE(Anim(e), "attack1");
    EXPECT_FLOAT_EQ(stage.HeroHealth(), health);
    // Called by hand, as if the end of the dash came in after the death; it must not start the
    // strike.
    e.EndMove();
    EXPECT_NE(Anim(e), "attack1") << "a late end of the dash finds it dead";
}

TEST(Boss46, ItsSlamsReachBehindForDoubleDamageAndStunItsPlainHitOnlyInFront) {
    struct Case {
        const char* animation;
        float dx;
        bool hurts, stuns;
    };
    // The boss faces right throughout, so a negative distance puts the hero behind it. The slams
    // reach 3.1 but not 3.2; the plain hit reaches 2.7 and only forwards.
    for (const Case c :
         {Case{"skill1", -3.1f, true, true}, Case{"skill3", 3.1f, true, true}, Case{"skill1", 3.2f, false, false},
          Case{"attack", 2.7f, true, false}, Case{"attack", -2.7f, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.animation << " at " << c.dx);
        EnemyAttackFixture stage;
        Boss46& e = Near<Boss46>(stage, K::kBoss46, c.dx, true);
        e.damageEnemy = 1000;
        const float before = stage.HeroHealth();
        Fire(e, c.animation, "attack");
        EXPECT_EQ(stage.HeroHealth() < before, c.hurts);
        if (c.hurts) {
            // The bounds sit below the full 1000 and 2000, so the hero may take somewhat less than
            // the raw damage. 1600 is still more than a single plain hit of 1000 could do, which
            // proves the doubling.
            EXPECT_LT(stage.HeroHealth(), before - (std::string(c.animation) == "attack" ? 800.f : 1600.f));
        }
        EXPECT_EQ(stage.hero().isSock, c.stuns);
    }
}

TEST(Boss46, ItsRainFallsInFiveVolleysOfFiveASecondApartFromTheEventOn) {
    EnemyAttackFixture stage;
    Boss46& e = Near<Boss46>(stage, K::kBoss46, 2.f, true);
    e.damageEnemy = 300;
    Fire(e, "skill2", "attack");
    e.skeletonAnimationHead->timeScale = 0.f; // one rain: the animation's own event does not come
    std::vector<float> volleys;
    std::size_t seen = 0;
    // Five volleys a second apart span 4 s; the rest of the 7 s would show a sixth.
    for (int frame = 0; frame < 60 * 7; ++frame) {
        stage.Step();
        const auto shots = EnemyAttackFixture::Shots();
        std::size_t fresh = 0;
        for (BulletController* shot : shots)
            if (shot->transform()->position().y > 3.3f) ++fresh;
        // A volley stays above the line for several frames but is noted only when the number
        // changes. This relies on its five shots dropping below together and on a frame with none
        // between two volleys.
        if (fresh > 0 && fresh != seen) {
            volleys.push_back(engine::Time::time);
            EXPECT_EQ(fresh, 5u);
            for (BulletController* shot : shots) {
                if (shot->transform()->position().y <= 3.3f) continue;
                // Twice the boss's 300, as with its slams.
                EXPECT_EQ(shot->damageBullet, 600);
                EXPECT_GE(shot->transform()->position().x, -11.5f);
                EXPECT_LE(shot->transform()->position().x, 17.5f);
            }
        }
        seen = fresh;
    }
    ASSERT_EQ(volleys.size(), 5u);
    for (std::size_t i = 1; i < volleys.size(); ++i)
        EXPECT_NEAR(volleys[i] - volleys[i - 1], 1.f, 0.02f);
}

} // namespace
