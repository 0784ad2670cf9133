// The damage an enemy takes, as golden numbers: a hit of 1000 with the random source seeded so that the
// spread factor makes it 910 before any bonus (burn-tick code 10, so no roll draws first). Each case turns on
// one talent, zodiac sign, pickup or tier, or a roll's outcome, and gives the health lost.
#include "combat/TextmeshBlood.h"
#include "content/templates/CombatFeedbackTemplates.h"
#include "platform/core/World.h"
#include "platform/ui/ClippedSprite.h"
#include "state/GameManager.h"
#include "support/EnemyFixture.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using enemy_testing::EnemyFixture;
using G = GameManager;

constexpr uint32_t kSeed = 3; // the spread factor's first draw: 0.910159588
constexpr float kHealth = 1'000'000.f;

class EnemyDamageFormula : public ::testing::Test {
  protected:
    EnemyController& Target(int kind = 0) {
        EnemyController& e = stage.Started(kind, 3.f);
        // Far more than any golden case takes, so the loss is never mixed up with a death.
        e.HealthMaxEnemy = e.currentHealthMax = kHealth;
        // Past its appearing: the spawn shield is down.
        e.isShield = e.isInstance = false;
        return e;
    }
    // Health lost to one hit with the seeded spread.
    static float Loss(EnemyController& e, int damage = 1000, int way = 10, bool isG = false) {
        // Seeding right before each hit gives repeated calls the same spread. The default way of
        // 10 skips the roll, so havecrit and isHS stay as the test set them.
        const float before = e.HealthMaxEnemy;
        engine::Random::InitState(kSeed);
        e.Hit_Player(damage, way, isG, false);
        return before - e.HealthMaxEnemy;
    }

    EnemyFixture stage;
};

TEST_F(EnemyDamageFormula, GoldenCases) {
    struct Case {
        std::string name;
        // May be left empty when a case needs no preparation.
        std::function<void(EnemyController&)> set;
        float loss;
        int kind = 0;
        bool isG = false;
    };
    // Each loss is 910 times the bonus, cut to a whole number: half as much again for a critical
    // gives 1365, a tenth more gives 1001, and Savagery at level 1 makes it six times, 5460.
    const std::vector<Case> cases{
        {"plain", {}, 910.f},
        {"Battle Trance, gun, below the rage line",
         [](EnemyController&) {
             G::isCrazy = true;
             G::levelTalentGun[7] = 1;
         },
         955.f, 0, true},
        {"Battle Trance needs a gun hit",
         [](EnemyController&) {
             G::isCrazy = true;
             G::levelTalentGun[7] = 1;
         },
         910.f},
        {"Double Edged Sword", [](EnemyController&) { G::levelTalentWp[3] = 1; }, 937.f},
        {"Double Edged Sword not on a gun hit", [](EnemyController&) { G::levelTalentWp[3] = 1; }, 910.f, 0, true},
        {"Fresh Blood on the first hit", [](EnemyController&) { G::levelTalentWp[5] = 1; }, 1365.f},
        {"Fresh Blood once per enemy",
         [](EnemyController& e) {
             G::levelTalentWp[5] = 1;
             // One hit already counted is enough to end the first-hit bonus.
             e.countHit = 1;
         },
         910.f},
        {"Merciless at 2/5 health",
         [](EnemyController& e) {
             G::levelTalentWp[6] = 1;
             // 400000 of 1000000 is exactly the limit, and the limit itself still earns the bonus.
             e.HealthMaxEnemy = kHealth * 2.f / 5.f;
         },
         982.f},
        {"Merciless above 2/5 health", [](EnemyController&) { G::levelTalentWp[6] = 1; }, 910.f},
        {"Assasin window open",
         [](EnemyController&) {
             G::isCR = true;
             G::levelTalentWp[7] = 1;
         },
         1001.f},
        {"Assasin talent learnt, window closed", [](EnemyController&) { G::levelTalentWp[7] = 1; }, 910.f},
        {"critical", [](EnemyController& e) { e.havecrit = true; }, 1365.f},
        {"headshot beats critical",
         [](EnemyController& e) {
             // With both flags set only the headshot's doubling applies: 1820, and not 2730 as
             // both together would give.
             e.isHS = true;
             e.havecrit = true;
         },
         1820.f, 0, true},
        {"damage pickup", [](EnemyController&) { G::isDmg = true; }, 1365.f},
        {"Lion at level 1",
         [](EnemyController&) {
             G::isLion = true;
             G::levelZodiac[0] = 1;
         },
         1001.f},
        {"combo tier 4", [](EnemyController&) { G::numberDmgCombo = 4; }, 1092.f},
        {"Savagery level 1 multiplies", [](EnemyController&) { G::levelTalentGun[4] = 1; }, 5460.f, 22, true},
        {"Savagery only above kind 20", [](EnemyController&) { G::levelTalentGun[4] = 1; }, 910.f, 20, true},
        {"Savagery only on a gun hit", [](EnemyController&) { G::levelTalentGun[4] = 1; }, 910.f, 22},
        {"critical, pickup and combo tier 4 in turn",
         [](EnemyController& e) {
             // The result is cut after each bonus: 910 becomes 1365, then 2047.5 is cut to 2047,
             // then 2456.4 to 2456. Cutting only at the end would give 2457.
             e.havecrit = true;
             G::isDmg = true;
             G::numberDmgCombo = 4;
         },
         2456.f},
    };
    for (const Case& c : cases) {
        // The talents and pickups are static, so without this reset one case's bonus would leak
        // into the next.
        G::ResetToDefaults();
        G::Tutorial = 5;
        EnemyController& e = Target(c.kind);
        // Runs after Target so that the case's health and flags are not overwritten. Calling an
        // empty std::function would throw, hence the check.
        if (c.set) c.set(e);
        EXPECT_EQ(Loss(e, 1000, 10, c.isG), c.loss) << c.name;
        engine::Destroy(e.gameObject());
    }
}

TEST_F(EnemyDamageFormula, AHugeSavageryHitStopsAtTheIntRangeInsteadOfWrapping) {
    G::levelTalentGun[4] = 5;
    EnemyController& e = Target(22);
    // The spread alone makes about 1820000000 of it, and the talent's multiplier carries that past
    // INT_MAX, 2147483647. Health is not held at zero, so the difference shows the whole damage.
    const float loss = Loss(e, 2'000'000'000, 10, true);
    EXPECT_FLOAT_EQ(loss, static_cast<float>(INT_MAX));
    EXPECT_TRUE(e.isdeath);
}

TEST_F(EnemyDamageFormula, TheRollSetsCriticalOrHeadshotAndTicksKeepIt) {
    EnemyController& e = Target();
    // Chances of 100 and 0 make each roll certain, so no seed is needed here.
    e.critWp = 100.f;
    e.Hit_Player(10, 0, false, false);
    EXPECT_TRUE(e.havecrit);
    // A roll would now clear the flag, so if it stays set through the next two hits, neither of
    // them rolled.
    e.critWp = 0.f;
    e.Hit_Player(10, 10, false, false);
    EXPECT_TRUE(e.havecrit) << "a burn tick does not roll";
    e.Hit_Player(10, 20, false, false);
    EXPECT_TRUE(e.havecrit) << "an indirect hit does not roll";
    e.Hit_Player(10, 3, false, false);
    EXPECT_FALSE(e.havecrit);
    e.critGun = 100.f;
    e.Hit_Player(10, 0, true, false);
    EXPECT_TRUE(e.havecrit) << "a gun hit rolls against the gun chance";
    EXPECT_FALSE(e.isHS) << "no Headshot talent";
    // The two chances are swapped: a gun hit that looked at the weapon's 100 would still be
    // critical.
    e.critWp = 100.f;
    e.critGun = 0.f;
    e.Hit_Player(10, 0, true, false);
    EXPECT_FALSE(e.havecrit);
}

TEST_F(EnemyDamageFormula, TheNumberShowsTheDamageOnTheRollsTemplateAndTheBarMovesByTheLostShare) {
    content::RegisterCombatFeedbackTemplates();
    EnemyController& e = Target();
    e.blood = engine::Resources::Load(content::kTextmeshBlood);
    e.bloodCrit = engine::Resources::Load(content::kTextmeshBloodCrit);
    // The two hits take 1365 and 1820, together 3185 of 9100, so the bar is clipped by 0.35.
    e.HealthMaxEnemy = e.currentHealthMax = 9100.f;
    e.havecrit = true;
    EXPECT_EQ(Loss(e), 1365.f);
    e.havecrit = false;
    e.isHS = true;
    EXPECT_EQ(Loss(e), 1820.f);
    std::vector<std::pair<std::string, int>> numbers;
    for (TextmeshBlood* t : engine::FindObjectsOfType<TextmeshBlood>())
        numbers.emplace_back(t->gameObject()->name(), t->blood);
    EXPECT_EQ(numbers,
              (std::vector<std::pair<std::string, int>>{{"TextmeshBloodCrit", 1365}, {"TextmeshBlood", 1820}}));
    ASSERT_TRUE(e.ClipHealthEnemy);
    EXPECT_NEAR(e.ClipHealthEnemy->clipRect().x, (1365.f + 1820.f) / 9100.f, 1e-5f);
}

TEST_F(EnemyDamageFormula, ALateHitOnADyingEnemyLowersHealthAndBarOnly) {
    content::RegisterCombatFeedbackTemplates();
    EnemyController& e = Target();
    // The template is set so that the missing number below can only come from isdeath, not from
    // having nothing to show.
    e.blood = engine::Resources::Load(content::kTextmeshBlood);
    e.isdeath = true;
    EXPECT_EQ(Loss(e), 910.f);
    EXPECT_TRUE(engine::FindObjectsOfType<TextmeshBlood>().empty());
    EXPECT_GT(e.ClipHealthEnemy->clipRect().x, 0.f);
}

TEST_F(EnemyDamageFormula, NothingReachesAnEnemyBeforeItsStartUpOrWhileShieldedOrAppearing) {
    // Spawn, unlike Started, leaves the enemy before its start-up. A hit of 1000 would easily
    // finish its 50 health.
    EnemyController& unstarted = stage.Spawn(0, 3.f);
    unstarted.HealthMaxEnemy = 50.f;
    unstarted.Hit_Player(1000, 0, false, false);
    EXPECT_EQ(unstarted.HealthMaxEnemy, 50.f);
    for (const bool shield : {true, false}) {
        EnemyController& e = Target();
        // Only one of the two flags is up in each round, so each must stop the hit by itself.
        e.isShield = shield;
        e.isInstance = !shield;
        EXPECT_EQ(Loss(e), 0.f);
        EXPECT_FALSE(e.isdeath);
    }
}

TEST_F(EnemyDamageFormula, AKillingHitRunsTheDeathOnce) {
    EnemyController& e = Target();
    e.HealthMaxEnemy = 100.f;
    int killed = 0;
    // Counts the notices of death; the second hit lands before any frame has passed and must not
    // add another.
    e.EnemyKilled.Add([&](EnemyController&) { ++killed; }, nullptr);
    e.Hit_Player(1000, 0, false, false);
    EXPECT_TRUE(e.isdeath);
    e.Hit_Player(1000, 0, false, false);
    stage.StepSeconds(0.2f);
    EXPECT_EQ(killed, 1);
}

TEST_F(EnemyDamageFormula, TheSelfDestructingKindStartsItsRunOnceAtSixtyPercent) {
    // The hero stands to the left of the enemy at 3, so the run lowers its x.
    stage.Hero(-5.f);
    EnemyController& e = Target(11);
    e.HealthMaxEnemy = e.currentHealthMax = 10000.f;
    Loss(e, 3000); // 2730 of 10000: still above 60 %
    EXPECT_FALSE(e.isKillyourself);
    Loss(e, 2000); // 1820 more: 54.5 %
    ASSERT_TRUE(e.isKillyourself);
    stage.StepSeconds(0.2f);
    const float x = EnemyFixture::X(e);
    // A run started again would head for where the hero is now.
    stage.Hero(15.f);
    // These hits take 182 each and health is already below the 60 % line, so both meet the
    // condition for a start again.
    Loss(e, 200);
    Loss(e, 200);
    stage.StepSeconds(0.2f);
    EXPECT_LT(EnemyFixture::X(e), x) << "the first run goes on towards where the hero was";
}

} // namespace
