// One hit on the hero, in order: spread, the talents that raise and lower it, the zodiac shield, the knock-down
// that ignores hits, dodge, the defence buff, health and bar, Battle Trance, the thorns that hit back, the number
// and splash, the knock-down chance and death.
#include "combat/TextmeshBlood.h"
#include "platform/core/World.h"
#include "platform/ui/ClippedSprite.h"
#include "state/Data.h"
#include "support/HeroDamageFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace damage_testing;

// Setting the random source to the same seed before the prediction and before the hit makes both
// draw the same spread factor.
constexpr uint32_t kSeed = 11;

// Keeps the last match in the world's list, and so relies on that list being in creation order.
// Objects already destroyed but still listed are passed over, and no match gives null.
engine::GameObject* Newest(const std::string& name) {
    engine::GameObject* found = nullptr;
    for (const auto& go : engine::World::Current().objects())
        if (go->alive() && go->name() == name) found = go.get();
    return found;
}

// The bar shows loss by sliding its clip rectangle left: 0 is full, and losing 1000 of 20000 puts
// it at -0.05.
float BarX(const PlayerController& hero) { return hero.clipHealth->clipRect().x; }

// Writes shared game state, so leaving out touchSkin also sets that talent to 0. It can be called
// from a loadout before the hero starts, or between two hits.
void SetTalents(int doubleEdged, int weaken, int touchSkin = 0) {
    GameManager::levelTalentWp[3] = doubleEdged;
    GameManager::levelTalentDef[0] = weaken;
    GameManager::levelTalentDef[6] = touchSkin;
}

// Each step truncates to a whole number, so the order matters. With a spread hit of 1000, the
// sword gives 1000 + 75 = 1075, Weaken takes off 53 and leaves 1022, and the buff halves that to
// 511. Weaken first would give 950 + 71 = 1021 before the buff.
TEST(HeroDamageIntake, SpreadTalentsAndTheDefenceBuffAsGoldenCases) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    const float r = SpreadOf(kSeed);
    constexpr int kDamage = 1000;
    const int a0 = static_cast<int>(r * kDamage);
    // Double Edged Sword at level 3 adds half of its 15 %, Weaken at level 5 takes 5 % off what is left.
    const auto sword = [](int a) { return a + static_cast<int>(15.f * static_cast<float>(a) / 200.f); };
    const auto weaken = [](int a) { return a - static_cast<int>(5.f * static_cast<float>(a) / 100.f); };
    struct Case {
        const char* name;
        int doubleEdged, weaken;
        bool def;
        int taken;
    };
    const Case cases[] = {
        {"spread only", 0, 0, false, a0},     {"Double Edged Sword", 3, 0, false, sword(a0)},
        {"Weaken", 0, 5, false, weaken(a0)},  {"both, sword first", 3, 5, false, weaken(sword(a0))},
        {"defence buff", 0, 0, true, a0 / 2}, {"defence buff after both", 3, 5, true, weaken(sword(a0)) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Steady(hero, 20000.f);
        // The same hero takes all the cases, so the bar goes back to full and BarX measures this
        // hit alone.
        hero.clipHealth->SetClipRect(0.f, 0.f, 1.f, 1.f);
        hero.isDef = c.def;
        SetTalents(c.doubleEdged, c.weaken);
        // Splashes of earlier cases may still be in the world, so only the increase is checked.
        const int splashes = CountObjects(content::kBloodForce);
        // Called for its side effect: it leaves the source at the seed, so the hit draws the r
        // computed above.
        SpreadOf(kSeed);
        hero.getHit_Enemy(kDamage, nullptr);
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 20000.f - static_cast<float>(c.taken));
        EXPECT_FLOAT_EQ(BarX(hero), -static_cast<float>(c.taken) / 20000.f);
        engine::GameObject* number = Newest(content::kHeroBlood);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->GetComponent<TextmeshBlood>()->blood, c.taken);
        EXPECT_EQ(CountObjects(content::kBloodForce), splashes + 1);
        // Removes this case's number so that Newest cannot return it in the next one; the frame
        // that follows lets the destruction take effect.
        engine::Destroy(number);
        stage.Step();
    }
}

// Checks the limits over 40 seeds instead of predicting each value. The bar must follow the
// whole-number loss, so a loss of 100 from 5000 puts it at -0.02.
TEST(HeroDamageIntake, AHitOf100TakesNinetyToAHundredAndTenAndMovesTheBarByItsShare) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        Steady(hero, 5000.f);
        hero.clipHealth->SetClipRect(0.f, 0.f, 1.f, 1.f);
        engine::Random::InitState(seed);
        hero.getHit_Enemy(100, nullptr);
        const float lost = 5000.f - hero.HealthMaxPlayer;
        EXPECT_GE(lost, 90.f);
        EXPECT_LE(lost, 110.f);
        EXPECT_FLOAT_EQ(BarX(hero), -lost / 5000.f);
    }
}

TEST(HeroDamageIntake, TheDefenceBuffHalvesAnOddHitDownward) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    const float r = SpreadOf(kSeed);
    // 92 is the lowest damage that can become 101, since 1.1 x 92 is 101.2 while 1.1 x 91 is only
    // 100.1.
    int damage = 92;
    while (static_cast<int>(r * static_cast<float>(damage)) != 101)
        ++damage;
    Steady(hero, 1000.f);
    hero.isDef = true;
    SpreadOf(kSeed);
    hero.getHit_Enemy(damage, nullptr);
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 950.f) << "a spread hit of 101 takes 50";
}

// A bubble with 10 left absorbs a hit of 450 to 550 completely: the excess does not pass on to the
// hero's health, and the bubble's strength ends at 0, not below.
TEST(HeroDamageIntake, TheZodiacShieldTakesTheWholeHitAndEndsWhenItBreaks) {
    struct Case {
        const char* name;
        float shield;
        bool up;
    };
    for (const Case c :
         {Case{"10 left takes a hit of about 500", 10.f, false}, Case{"a strong bubble holds", 5000.f, true}}) {
        SCOPED_TRACE(c.name);
        HeroDamageFixture stage(Loadout());
        PlayerController& hero = stage.hero();
        Steady(hero, 3000.f);
        hero.isShield = true;
        hero.healthShield = c.shield;
        // Sets up the bubble's timed end by hand. A break has to cancel this timer, while a bubble
        // that holds keeps it.
        hero.Invoke("EndShield", 5.f, [&hero] { hero.EndShield(); });
        const float r = SpreadOf(kSeed);
        hero.getHit_Enemy(500, nullptr);
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 3000.f);
        EXPECT_EQ(CountObjects(content::kHeroBlood), 0);
        EXPECT_EQ(hero.isShield, c.up);
        EXPECT_EQ(hero.IsInvoking("EndShield"), c.up) << "a broken bubble does not wait for its time";
        // The bubble loses the spread hit as a whole number: at a factor of 1.05 it loses 525 and
        // 4475 of 5000 remain.
        EXPECT_FLOAT_EQ(hero.healthShield, c.up ? c.shield - static_cast<float>(static_cast<int>(r * 500.f)) : 0.f);
    }
}

// The thorns call is still made after a dodge, but with damage 0, because their damage is a share
// of what the hero lost.
TEST(HeroDamageIntake, ADodgedHitShowsMissTakesNothingAndStillAnswersWithThorns) {
    HeroDamageFixture stage(Loadout([] { SetTalents(0, 0, 3); }));
    Recorder links;
    PlayerController& hero = stage.hero();
    Steady(hero, 1000.f);
    // Must follow Steady, which sets dodge to 0; at 100 the dodge does not depend on the seed.
    hero.dodge = 100;
    engine::GameObject* enemy = links.MakeEnemy().gameObject();
    hero.getHit_Enemy(300, enemy);
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 1000.f);
    EXPECT_EQ(CountObjects("TextMeshMiss"), 1);
    EXPECT_EQ(CountObjects(content::kHeroBlood), 0);
    EXPECT_EQ(CountObjects(content::kBloodForce), 0);
    ASSERT_EQ(links.enemyHits.size(), 1u);
    EXPECT_EQ(links.enemyHits[0].enemy, enemy);
    EXPECT_EQ(links.enemyHits[0].damage, 0);
    EXPECT_EQ(links.enemyHits[0].wayMove, 20);
    EXPECT_FALSE(links.enemyHits[0].isG);
    EXPECT_FALSE(links.enemyHits[0].isSkill);
}

// The share is taken from the loss after the defence buff. If 4000 stays 4000 after the spread,
// the buff leaves 2000, and a share of 10 percent would send back 200.
TEST(HeroDamageIntake, ThornsHitBackTheirShareOfWhatWasTakenOnlyWithTheTalentAndAnAttacker) {
    struct Case {
        const char* name;
        int touchSkin;
        bool attacker;
        bool def;
        bool attackerDead = false;
    };
    const Case cases[] = {
        {"talent level 5", 5, true, false},
        {"talent level 2 under the defence buff", 2, true, true},
        {"no talent", 0, true, false},
        {"no attacker", 5, false, false},
        {"an attacker dead since", 5, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The talent is set inside the loadout, so it is in place before the hero starts.
        HeroDamageFixture stage(Loadout([&c] { SetTalents(0, 0, c.touchSkin); }));
        Recorder links;
        PlayerController& hero = stage.hero();
        Steady(hero, 50000.f);
        hero.isDef = c.def;
        engine::GameObject* enemy = nullptr;
        if (c.attacker) {
            Recorder::Enemy& attacker = links.MakeEnemy();
            attacker.dead = c.attackerDead;
            enemy = attacker.gameObject();
        }
        const float r = SpreadOf(kSeed);
        hero.getHit_Enemy(4000, enemy);
        const int taken = static_cast<int>(r * 4000.f) / (c.def ? 2 : 1);
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 50000.f - static_cast<float>(taken));
        // The hero's loss is already checked above, so these cases show that only the answer is
        // missing, not the hit.
        if (c.touchSkin == 0 || !c.attacker || c.attackerDead) {
            EXPECT_TRUE(links.enemyHits.empty());
            continue;
        }
        ASSERT_EQ(links.enemyHits.size(), 1u);
        const float v = Data::TalentDef[6][static_cast<std::size_t>(c.touchSkin)];
        EXPECT_EQ(links.enemyHits[0].damage, static_cast<int>(v * static_cast<float>(taken) / 100.f));
        EXPECT_EQ(links.enemyHits[0].wayMove, 20);
    }
}

TEST(HeroDamageIntake, AKnockedDownHeroIsNotHurtByAnything) {
    HeroDamageFixture stage(Loadout([] { SetTalents(0, 0, 5); }));
    Recorder links;
    PlayerController& hero = stage.hero();
    Steady(hero, 1000.f);
    // Steady leaves this busy flag on, and it would block a knock-down by itself; with it off, the
    // last check really depends on isNga.
    hero.isChangeSDA = false;
    hero.isNga = true;
    engine::GameObject* enemy = links.MakeEnemy().gameObject();
    // At about one knock-down in fifty hits, 200 seeds would give around four if the hero on the
    // ground could still be knocked down.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        hero.getHit_Enemy(400, enemy);
    }
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 1000.f);
    EXPECT_EQ(CountObjects(content::kHeroBlood), 0);
    EXPECT_EQ(CountObjects("TextMeshMiss"), 0);
    EXPECT_TRUE(links.enemyHits.empty());
    EXPECT_FALSE(hero.IsInvoking("EndNga")) << "no new knock-down";
}

TEST(HeroDamageIntake, BattleTranceStartsBelowAFifthOfHealthOnlyWithTheTalent) {
    struct Case {
        int trance;
        float health;
        bool crazy;
    };
    for (const Case c : {Case{1, 1080.f, true}, Case{1, 1300.f, false}, Case{0, 1080.f, false}}) {
        SCOPED_TRACE(testing::Message() << "talent " << c.trance << ", health " << c.health);
        HeroDamageFixture stage(Loadout([&c] { GameManager::levelTalentGun[7] = c.trance; }));
        PlayerController& hero = stage.hero();
        Steady(hero, 5000.f);
        // HealthMaxPlayer is the health left and currentHealth the full amount, so lowering only
        // the first keeps the threshold at a fifth of 5000, which is 1000.
        hero.HealthMaxPlayer = c.health;
        // The flag belongs to GameManager and not to the hero, so a new stage alone is not relied
        // on to clear it.
        GameManager::isCrazy = false;
        engine::Random::InitState(kSeed);
        hero.getHit_Enemy(100, nullptr); // 90 to 110: 1080 ends below 1000, 1300 does not
        EXPECT_EQ(GameManager::isCrazy, c.crazy);
    }
}

// Seeds in 1..COUNT whose hit knocks a fresh, free hero down.
std::vector<uint32_t> KnockingSeeds(PlayerController& hero, uint32_t count, int dodge) {
    std::vector<uint32_t> seeds;
    for (uint32_t seed = 1; seed <= count; ++seed) {
        // Steady comes first because it turns the busy flag on and dodge to 0; the lines after it
        // replace both. The huge health keeps a thousand small hits far from death and from Battle
        // Trance.
        Steady(hero, 1e7f);
        hero.isChangeSDA = false;
        hero.dodge = dodge;
        hero.isNga = false;
        // No frame runs in this loop, so the timer of an earlier knock-down would stay pending
        // unless cancelled here.
        hero.CancelInvoke("EndNga");
        engine::Random::InitState(seed);
        hero.getHit_Enemy(10, nullptr);
        if (hero.isNga) seeds.push_back(seed);
    }
    // Leaves the hero standing with no timer pending, whatever the last seed did.
    hero.isNga = false;
    hero.CancelInvoke("EndNga");
    return seeds;
}

TEST(HeroDamageIntake, OneHitInFiftyKnocksAFreeHeroDownDodgedOrNot) {
    for (const int dodge : {0, 100}) {
        SCOPED_TRACE(testing::Message() << "dodge " << dodge);
        HeroDamageFixture stage(Loadout());
        const std::vector<uint32_t> seeds = KnockingSeeds(stage.hero(), 1000, dodge);
        // One in fifty over 1000 seeds is about 20; the wide limits allow for chance. The same
        // limits for dodge 100 show that a dodged hit still rolls for the knock-down.
        EXPECT_GE(seeds.size(), 8u);
        EXPECT_LE(seeds.size(), 35u);
    }
}

TEST(HeroDamageIntake, AKnockDownDropsTheChargeAndTheSpecialFallsAndGetsUp) {
    HeroDamageFixture stage(Loadout([] { Gear(5, 0); }));
    PlayerController& hero = stage.hero();
    const std::vector<uint32_t> seeds = KnockingSeeds(hero, 1000, 0);
    ASSERT_FALSE(seeds.empty());
    ASSERT_TRUE(hero.special);
    // The special and the charge are set up only after the seed search, whose own knock-downs
    // would already have taken them away.
    hero.special->SetActive(true);
    hero.effQL = engine::GameObject::Create("Charge");
    hero.crrTime = 1.f;
    Steady(hero, 1e7f);
    hero.isChangeSDA = false;
    // The seed knocks the hero down again only if the hit makes the same random draws as in the
    // search, hence the same damage, dodge and free state.
    engine::Random::InitState(seeds[0]);
    hero.getHit_Enemy(10, nullptr);
    ASSERT_TRUE(hero.isNga);
    EXPECT_TRUE(hero.IsInvoking("EndNga"));
    EXPECT_FALSE(hero.special->activeSelf());
    EXPECT_FALSE(hero.effQL);
    EXPECT_FLOAT_EQ(hero.crrTime, 0.f);
    EXPECT_EQ(stage.Animation(), "fall");
    stage.StepSeconds(PlayerController::kNgaTime + 0.05f);
    EXPECT_FALSE(hero.isNga) << "up again within 1.5 s";
}

TEST(HeroDamageIntake, ABusyHeroIsNeverKnockedDown) {
    HeroDamageFixture stage(Loadout());
    PlayerController& hero = stage.hero();
    // These seeds knock a free hero down, so when one fails to below, the flag being tested is the
    // reason.
    const std::vector<uint32_t> seeds = KnockingSeeds(hero, 1000, 0);
    ASSERT_FALSE(seeds.empty());
    const std::vector<std::pair<const char*, bool PlayerController::*>> flags = {
        {"isSkill1", &PlayerController::isSkill1},   {"isSkill2", &PlayerController::isSkill2},
        {"isSkill3", &PlayerController::isSkill3},   {"isChangeSDA", &PlayerController::isChangeSDA},
        {"isSock", &PlayerController::isSock},       {"isFocus1", &PlayerController::isFocus1},
        {"isMachine", &PlayerController::isMachine}, {"isAttack", &PlayerController::isAttack}};
    for (const auto& [name, flag] : flags) {
        SCOPED_TRACE(name);
        for (const uint32_t seed : seeds) {
            Steady(hero, 1e7f);
            // Clears the busy flag Steady turned on, so the row's own flag is the only one of the
            // list set here. In the isChangeSDA row the next line turns it on again.
            hero.isChangeSDA = false;
            hero.*flag = true;
            engine::Random::InitState(seed);
            hero.getHit_Enemy(10, nullptr);
            EXPECT_FALSE(hero.isNga);
            hero.*flag = false;
        }
    }
}

// The first hit takes at least 900 from 500 health and kills. The second still lowers the health,
// further below zero, but must add no lost run, number or thorns answer.
TEST(HeroDamageIntake, DeathLosesTheRunOnceAndLaterHitsOnlyLowerHealth) {
    HeroDamageFixture stage(Loadout([] { SetTalents(0, 0, 5); }));
    Recorder links;
    PlayerController& hero = stage.hero();
    Steady(hero, 500.f);
    engine::GameObject* enemy = links.MakeEnemy().gameObject();
    hero.getHit_Enemy(1000, enemy);
    EXPECT_TRUE(hero.isDeath);
    EXPECT_EQ(links.loses, 1);
    EXPECT_EQ(stage.Animation(), "fall");
    EXPECT_EQ(links.enemyHits.size(), 1u) << "the killing hit still answers with thorns";
    const int numbers = CountObjects(content::kHeroBlood);
    const float health = hero.HealthMaxPlayer;

    hero.getHit_Enemy(1000, enemy);
    EXPECT_LT(hero.HealthMaxPlayer, health);
    EXPECT_EQ(links.loses, 1);
    EXPECT_EQ(CountObjects(content::kHeroBlood), numbers);
    EXPECT_EQ(links.enemyHits.size(), 1u);
    // 3 s is well past the time a knocked-down hero needs to get up, so a leftover timer would
    // show itself.
    stage.StepSeconds(3.f);
    EXPECT_NE(stage.Animation(), "up") << "the dead stay down";
}

TEST(HeroDamageIntake, DeathPutsTheSpeedsBackAndTakesTheStunAndSlowMarksAway) {
    HeroDamageFixture stage(Loadout());
    Recorder links;
    PlayerController& hero = stage.hero();
    Steady(hero, 500.f);
    hero.Sock();
    ASSERT_TRUE(hero.effSock);
    // A plain object serves as the slow mark, since the test only needs something in effSlow for
    // death to remove.
    hero.effSlow = engine::GameObject::Create("SlowMark");
    hero.getHit_Enemy(1000, nullptr);
    ASSERT_TRUE(hero.isDeath);
    EXPECT_FLOAT_EQ(hero.speed, hero.currentSpeed);
    EXPECT_FLOAT_EQ(hero.MeleeSkeleton()->timeScale, hero.atkSpeedWp);
    EXPECT_FLOAT_EQ(hero.GunSkeleton()->timeScale, hero.atkSpeedGun);
    EXPECT_FALSE(hero.effSock);
    EXPECT_FALSE(hero.effSlow);
    EXPECT_TRUE(hero.isSock) << "the flag waits for its own timer";
}

// The tenth is cut to a whole number before the spread: 2345 gives 234, and a factor of 1.05 then
// takes 245. The thorns talent is on, so the empty list shows that a reflected hit has no attacker
// to answer.
TEST(HeroDamageIntake, AReflectedHitIsATenthWithNoOneToAnswer) {
    HeroDamageFixture stage(Loadout([] { SetTalents(0, 0, 5); }));
    Recorder links;
    PlayerController& hero = stage.hero();
    Steady(hero, 10000.f);
    const float r = SpreadOf(kSeed);
    hero.ReturnDamage(2345);
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 10000.f - static_cast<float>(static_cast<int>(r * 234.f)));
    EXPECT_TRUE(links.enemyHits.empty());
}

} // namespace
