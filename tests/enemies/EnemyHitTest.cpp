// A hit applied to an enemy is all the enemy reads of its attacker: the bonuses a hit carries give the same loss
// after the run that built it has changed, the roll draws in its fixed order, and only the hit's own attacker hears
// back. Golden numbers as in the damage formula's table: a hit of 1000 whose spread makes it 910 before any bonus.
#include "combat/HitRoll.h"
#include "combat/HitSource.h"
#include "combat/PlayerHit.h"
#include "enemies/EnemyKind.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Random.h"
#include "state/GameManager.h"
#include "support/EnemyFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using enemy_testing::EnemyFixture;
using G = GameManager;

constexpr uint32_t kSeed = 3; // the spread factor's first draw: 0.910159588
constexpr float kHealth = 1'000'000.f;

struct HeardBack : HitSource {
    std::vector<std::string> log;
    void ReturnDamage(int damage) override { log.push_back("return " + std::to_string(damage)); }
    void OpenCritWindow() override { log.push_back("crit window"); }
    void CountCombo() override { log.push_back("combo"); }
    float SourceX() const override { return 0.f; }
};

// The enemy's own hero, as the stage's stand-in wears it.
struct OwnHero : engine::Behaviour, HeardBack {};

class EnemyHit : public ::testing::Test {
  protected:
    EnemyController& Target(int kind = 0) {
        EnemyController& e = stage.Started(kind, 3.f);
        e.HealthMaxEnemy = e.currentHealthMax = kHealth;
        e.isShield = e.isInstance = false;
        return e;
    }
    static float Loss(EnemyController& e, const Hit& hit) {
        const float before = e.HealthMaxEnemy;
        engine::Random::InitState(kSeed);
        e.Hit_Player(hit);
        return before - e.HealthMaxEnemy;
    }

    EnemyFixture stage;
};

TEST_F(EnemyHit, AHitKeepsTheBonusesOfTheMomentItWasBuiltWhateverTheRunHoldsWhenItLands) {
    struct Case {
        std::string name;
        std::function<void()> run; // the run's state when the hit is built
        float loss;
        int kind = 0;
        bool isG = false;
    };
    const std::vector<Case> cases{
        {"plain", {}, 910.f},
        {"Battle Trance on a gun hit",
         [] {
             G::isCrazy = true;
             G::levelTalentGun[7] = 1;
         },
         955.f, 0, true},
        {"Double Edged Sword", [] { G::levelTalentWp[3] = 1; }, 937.f},
        {"Fresh Blood on the first hit", [] { G::levelTalentWp[5] = 1; }, 1365.f},
        {"Assasin window open",
         [] {
             G::isCR = true;
             G::levelTalentWp[7] = 1;
         },
         1001.f},
        {"damage pickup", [] { G::isDmg = true; }, 1365.f},
        {"Lion at level 1",
         [] {
             G::isLion = true;
             G::levelZodiac[0] = 1;
         },
         1001.f},
        {"combo tier 4", [] { G::numberDmgCombo = 4; }, 1092.f},
        {"Savagery on a kind that takes it", [] { G::levelTalentGun[4] = 1; }, 5460.f, 22, true},
    };
    for (const Case& c : cases) {
        G::ResetToDefaults();
        G::Tutorial = 5;
        if (c.run) c.run();
        const Hit hit = PlayerHit(1000, Hit::kBurnTick, c.isG, false);
        G::ResetToDefaults();
        G::Tutorial = 5;
        EnemyController& e = Target(c.kind);
        EXPECT_EQ(Loss(e, hit), c.loss) << c.name;
        engine::Destroy(e.gameObject());
    }
}

TEST_F(EnemyHit, TheEnemyTurnsABonusOnByItsOwnState) {
    Hit hit = PlayerHit(1000, Hit::kBurnTick, false, false);
    hit.bonuses.merciless = 8.f;
    hit.bonuses.freshBlood = 50.f;
    EnemyController& e = Target();
    e.countHit = 1;
    EXPECT_EQ(Loss(e, hit), 910.f) << "above 2/5 of its health, and not its first hit";
    e.HealthMaxEnemy = kHealth * 2.f / 5.f;
    EXPECT_EQ(Loss(e, hit), 982.f) << "Merciless at 2/5";
    hit.isGun = true;
    hit.bonuses.savagery = 5.f;
    EXPECT_EQ(Loss(e, hit), 910.f) << "a gun hit takes no melee bonus, and this kind no Savagery";
}

TEST_F(EnemyHit, TheRollDrawsTheCriticalFirstThenTheHeadShot) {
    struct Case {
        bool isGun;
        float critWp, critGun, headshot;
        bool critical, headShot;
    };
    for (const Case c : {Case{false, 100.f, 0.f, 100.f, true, false}, Case{false, 0.f, 100.f, 100.f, false, false},
                         Case{true, 100.f, 0.f, 0.f, false, false}, Case{true, 0.f, 100.f, 0.f, true, false},
                         Case{true, 100.f, 100.f, 100.f, false, true}}) {
        Hit hit;
        hit.isGun = c.isGun;
        hit.bonuses.headshot = c.headshot;
        engine::Random::InitState(kSeed);
        const HitRoll roll = RollHit(hit, c.critWp, c.critGun);
        EXPECT_EQ(roll.critical, c.critical) << c.isGun << c.critWp << c.critGun << c.headshot;
        EXPECT_EQ(roll.headshot, c.headShot) << c.isGun << c.critWp << c.critGun << c.headshot;
        // The spread's draw comes after one draw for a melee roll and two for a gun roll.
        engine::Random::InitState(kSeed);
        for (int i = 0; i < (c.isGun ? 2 : 1); ++i)
            engine::Random::Range(0, 100);
        const float next = engine::Random::Range(0.8f, 1.f);
        engine::Random::InitState(kSeed);
        RollHit(hit, c.critWp, c.critGun);
        EXPECT_EQ(engine::Random::Range(0.8f, 1.f), next);
    }
}

TEST_F(EnemyHit, OnlyTheHitsOwnAttackerHearsBackAndAHitWithoutOneTellsTheEnemysHero) {
    auto* own = stage.Hero(-5.f).AddComponent<OwnHero>();
    HeardBack by;
    EnemyController& e = Target();
    Hit hit = PlayerHit(1000, 0, false, false, &by);
    hit.bonuses.opensCritWindow = true;
    e.critWp = 0.f;
    Loss(e, hit);
    EXPECT_EQ(by.log, (std::vector<std::string>{"crit window", "combo"}));
    by.log.clear();
    hit.wayMove = Hit::kIndirect;
    hit.bonuses.opensCritWindow = false;
    Loss(e, hit);
    EXPECT_TRUE(by.log.empty()) << "an indirect hit counts no combo";

    // The reflecting kind turns a tenth of a plain melee blow back, on the hit's attacker.
    EnemyController& reflector = Target(EnemyKind::kReflector);
    hit.wayMove = 0;
    Loss(reflector, hit);
    EXPECT_EQ(by.log, (std::vector<std::string>{"combo", "return 1000"}));
    EXPECT_TRUE(own->log.empty());

    hit.by = nullptr;
    Loss(e, hit);
    EXPECT_EQ(own->log, (std::vector<std::string>{"combo"}));
}

} // namespace
