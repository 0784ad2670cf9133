// The zodiac powers on the real play scene: the gauge and the special button, Lion, the shield bubble, the assassin
// pet and Power, each released by the button as a player does.
#include "hero/IconSkillController.h"
#include "hero/PetAttackController.h"
#include "hero/ShieldController.h"
#include "platform/core/InstantiateDestroy.h"
#include "platform/input/Input.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiHitBox.h"
#include "play/UIGamePlayController.h"
#include "support/GunFixture.h"
#include "support/HeroFixture.h"
#include "support/StandingEnemiesFixture.h"
#include "support/TargetFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using G = GameManager;
using hero_testing::HeroFixture;
using hero_testing::HitsOf;
using hero_testing::PlaceTarget;
using hero_testing::TargetHit;

// Runs each sign's power from release to end: the sign, its level and the gauge are written into
// GameManager's static state through a callback given to the fixture, a tap on BtnSpecial releases
// the power, and stepping the clock carries it past its end. Sign 0 speeds up the hero's attacks,
// 1 puts up a bubble, 2 calls a pet and 3 cuts cooldowns and makes pistol shots free. G::isZodiac
// marks a running power, and the aura on the hero normally follows it. Checks just before and just
// after the expected end pin down how long a power lasts.
constexpr float kFrame = 1.f / 60.f;

// Weapon 2 (skill cooldowns 18, 15 and 30 s), the pistol, sign SIGN at LEVEL and the gauge at GAUGE.
void Loadout(int sign, int level, int gauge = 50) {
    // Gear comes first, then the three values that decide which power the button releases and
    // whether it is armed.
    hero_testing::Gear(2, 0);
    G::idZodiac = sign;
    G::levelZodiac[static_cast<std::size_t>(sign)] = level;
    G::ExpSpecial = gauge;
}

// Looked up on each call, because every stage brings its own controller. It needs a live stage, as
// the result is dereferenced unchecked.
UIGamePlayController& Driver() { return *engine::FindObjectOfType<UIGamePlayController>(); }

// Reads whether the button takes taps, which is what arming changes.
bool ButtonArmed() { return Driver().BtnSpecial->GetComponent<engine::UiHitBox>()->enabled(); }

// Tests the reference before the object, so a hero without an aura counts as not showing one.
bool AuraShown(const PlayerController& hero) { return hero.zodiaceff && hero.zodiaceff->activeSelf(); }

float HeroX(const PlayerController& hero) { return hero.transform()->position().x; }

// A stage with the sign chosen and nobody else on it; the run goes on (enemies and pets act).
struct ZodiacStage : HeroFixture {
    // The base class is constructed with the loadout before the body runs, so the stage is emptied
    // only once it exists. The values are captured by copy.
    ZodiacStage(int sign, int level, int gauge = 50) : HeroFixture([=] { Loadout(sign, level, gauge); }) {
        hero_testing::EmptyTheStage();
        G::isStop = false;
    }
};

// Walks the gauge through its whole cycle: 49 kills leave the button dead, the fiftieth arms it,
// the press empties it, ten kills under the power leave it at 0, and the first kill after the end
// makes it 1.
TEST(ZodiacGauge, FiftyKillsArmTheButtonThePressSpendsThemAndKillsDuringThePowerDoNotCount) {
    ZodiacStage stage(0, 1, 0);
    PlayerController& hero = stage.hero();
    // Kills are reported by calling OnDeath directly, so this one enemy serves for all of them and
    // never has to die.
    EnemyController* enemy = hero_testing::PlaceStandingEnemy({15.f, -2.15f, 0.f}, 1e6f);
    ASSERT_NE(enemy, nullptr);
    for (int i = 0; i < 49; ++i)
        Driver().OnDeath(*enemy);
    EXPECT_EQ(G::ExpSpecial, 49);
    EXPECT_FALSE(ButtonArmed());
    stage.Tap("BtnSpecial");
    stage.Step();
    EXPECT_FALSE(G::isZodiac) << "a tap on the unarmed button does nothing";

    Driver().OnDeath(*enemy);
    EXPECT_EQ(G::ExpSpecial, 50);
    EXPECT_TRUE(ButtonArmed());
    stage.Tap("BtnSpecial");
    stage.Step();
    EXPECT_EQ(G::ExpSpecial, 0);
    EXPECT_TRUE(G::isZodiac);
    EXPECT_TRUE(G::isLion);
    EXPECT_TRUE(AuraShown(hero));
    EXPECT_FALSE(ButtonArmed()) << "the press disarms the button";

    for (int i = 0; i < 10; ++i)
        Driver().OnDeath(*enemy);
    EXPECT_EQ(G::ExpSpecial, 0) << "kills while the power runs do not count";
    // The margin of 0.1 s carries the clock just past the power's end.
    stage.StepSeconds(hero.timeS + 0.1f);
    EXPECT_FALSE(G::isZodiac);
    EXPECT_FALSE(AuraShown(hero));
    Driver().OnDeath(*enemy);
    EXPECT_EQ(G::ExpSpecial, 1) << "after its end they count again";
}

// Runs the same key press one short of a full gauge and at a full one. Sign 3 is used because its
// release also sets isPower, so both the general mark and the power itself are checked.
TEST(ZodiacGauge, TheKeyPressesTheArmedButtonAndNothingElse) {
    for (const int gauge : {49, 50}) {
        SCOPED_TRACE(gauge);
        ZodiacStage stage(3, 1, gauge);
        engine::Input::PressKey(engine::KeyCode::L);
        // The key stays down for two steps and must still count as a single press.
        stage.Step(2);
        engine::Input::ReleaseKey(engine::KeyCode::L);
        stage.Step();
        EXPECT_EQ(G::isZodiac, gauge == 50);
        EXPECT_EQ(stage.hero().isPower, gauge == 50);
    }
}

TEST(ZodiacGauge, ASignOutsideTheFourSpendsNothingAndMarksNothing) {
    for (const int sign : {4, 7}) {
        SCOPED_TRACE(sign);
        HeroFixture stage([sign] {
            // A valid sign is loaded first and replaced afterwards, so Loadout never indexes the
            // level table with a sign outside the four.
            Loadout(0, 1);
            G::idZodiac = sign;
        });
        // Calls the handler directly, so the refusal has to come from the handler and not from an
        // unarmed button.
        stage.hero().OnclickSpecial();
        EXPECT_EQ(G::ExpSpecial, 50);
        // Kills do not count while this mark is set, so setting it with no power to end it would
        // lock the gauge.
        EXPECT_FALSE(G::isZodiac) << "the gauge could never fill again";
        EXPECT_FALSE(AuraShown(stage.hero()));
    }
}

TEST(ZodiacLion, SpeedsUpBothSkeletonsForItsTimeThenPutsThemBack) {
    struct Case {
        int level;
        float wp, gun;
        float fastWp, fastGun;
        float seconds;
    };
    // Level 1 multiplies by 1.1 for 5 s, so the gun goes from 1.2 to 1.32; level 10 multiplies by
    // 1.4 for 10 s, so it goes from 1.2 to 1.68.
    for (const Case c : {Case{1, 1.f, 1.2f, 1.1f, 1.32f, 5.f}, Case{10, 1.f, 1.2f, 1.4f, 1.68f, 10.f}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ZodiacStage stage(0, c.level);
        PlayerController& hero = stage.hero();
        EXPECT_FLOAT_EQ(hero.timeS, c.seconds);
        // Both fields of each speed get the same known number, so the raised value and the
        // restored one can be worked out from the table.
        hero.crrAtkSpeedWp = hero.atkSpeedWp = c.wp;
        hero.crrAtkSpeedGun = hero.atkSpeedGun = c.gun;
        stage.Tap("BtnSpecial");
        EXPECT_NEAR(hero.atkSpeedWp, c.fastWp, 1e-5f);
        EXPECT_NEAR(hero.atkSpeedGun, c.fastGun, 1e-5f);
        EXPECT_NEAR(hero.MeleeSkeleton()->timeScale, c.fastWp, 1e-5f);
        EXPECT_NEAR(hero.GunSkeleton()->timeScale, c.fastGun, 1e-5f);
        // Stops 0.2 s short of the end, where the speed must still be raised; the 0.3 s further
        // down then lands 0.1 s past it.
        stage.StepSeconds(c.seconds - 0.2f);
        EXPECT_TRUE(G::isLion);
        EXPECT_NEAR(hero.atkSpeedWp, c.fastWp, 1e-5f);
        stage.StepSeconds(0.3f);
        EXPECT_FALSE(G::isLion);
        EXPECT_FALSE(G::isZodiac);
        EXPECT_FLOAT_EQ(hero.atkSpeedWp, c.wp);
        EXPECT_FLOAT_EQ(hero.atkSpeedGun, c.gun);
        EXPECT_FLOAT_EQ(hero.MeleeSkeleton()->timeScale, c.wp);
        EXPECT_FLOAT_EQ(hero.GunSkeleton()->timeScale, c.gun);
        EXPECT_FALSE(AuraShown(hero));
    }
}

// Compares the health lost to one hit of 1000 with and without the power. The two accepted ranges
// do not overlap, so a hit that missed the bonus cannot pass as a raised one.
TEST(ZodiacLion, AnIndirectHitOnARealEnemyLandsTwoFifthsHarderAtLevelTen) {
    for (const bool lion : {false, true}) {
        SCOPED_TRACE(lion ? "lion" : "plain");
        ZodiacStage stage(0, 10);
        if (lion) stage.Tap("BtnSpecial");
        EnemyController* enemy = hero_testing::PlaceStandingEnemy({10.f, -2.15f, 0.f}, 1e6f);
        ASSERT_NE(enemy, nullptr);
        const float before = enemy->HealthMaxEnemy;
        enemy->Hit_Player(1000, 20, false, false);
        const float lost = before - enemy->HealthMaxEnemy;
        if (lion) {
            // The full raised hit is 1000 * 1.4 = 1400, and the lower bound is four fifths of
            // that, which leaves room for a hit that lands below its full value.
            EXPECT_GE(lost, 1120.f);
            EXPECT_LE(lost, 1400.f);
        } else {
            EXPECT_LE(lost, 1000.f);
        }
    }
}

// The release may raise the stored speed but must not write it to a skeleton that the stun holds
// at 0. When the stun ends, the skeleton has to take up the raised speed, 1 * 1.4, and not the one
// from before the stun.
TEST(ZodiacLion, ReleasedWhileStunnedTheHeroStaysFrozenAndRunsFastOnceTheStunEnds) {
    ZodiacStage stage(0, 10);
    PlayerController& hero = stage.hero();
    hero.crrAtkSpeedWp = hero.atkSpeedWp = 1.f;
    hero.Sock();
    ASSERT_TRUE(hero.isSock);
    stage.Tap("BtnSpecial");
    EXPECT_TRUE(G::isLion);
    EXPECT_FLOAT_EQ(hero.MeleeSkeleton()->timeScale, 0.f) << "the stun holds";
    ASSERT_TRUE(stage.StepUntil([&] { return !hero.isSock; }, 200));
    EXPECT_NEAR(hero.MeleeSkeleton()->timeScale, 1.4f, 1e-5f);
}

// Pins the reach and the amounts: with 20000 health the bubble holds 2000, a hit of 5000 breaks
// it, and the remaining 3000 is dropped instead of reaching the hero.
TEST(ZodiacShield, TheBubbleTakesAWholeHitAndBurstsOnTheEnemiesWithinReach) {
    ZodiacStage stage(1, 1);
    PlayerController& hero = stage.hero();
    // Set before the tap, so the bubble's size can be checked against a known health.
    hero.currentHealth = hero.HealthMaxPlayer = 20000.f;
    const float x = HeroX(hero);
    engine::GameObject* close = PlaceTarget("Enemy", x + 2.49f);
    // The reach excludes its own limit: 2.49 is struck and 2.5 is not. The target behind the hero
    // shows that the burst works on both sides.
    engine::GameObject* edge = PlaceTarget("Enemy", x + 2.5f);
    engine::GameObject* behind = PlaceTarget("Enemy", x - 2.4f);
    stage.Tap("BtnSpecial");
    EXPECT_TRUE(hero.isShield);
    EXPECT_FLOAT_EQ(hero.healthShield, 2000.f);
    ASSERT_TRUE(hero._shield);
    EXPECT_FLOAT_EQ(hero._shield->GetComponent<ShieldController>()->maxhpShield, 2000.f);

    hero.getHit_Enemy(5000, nullptr);
    EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, 20000.f) << "the bubble absorbs the whole hit";
    EXPECT_FALSE(hero.isShield);
    EXPECT_FALSE(G::isZodiac) << "the power is over at the burst";
    EXPECT_EQ(HitsOf(close), (std::vector<TargetHit>{{1000, 20, false, false}}));
    EXPECT_EQ(HitsOf(behind), (std::vector<TargetHit>{{1000, 20, false, false}}));
    EXPECT_TRUE(HitsOf(edge).empty());
    // The aura and the power's mark part ways here. The mark falls with the hit, while the aura
    // waits for the bubble to finish bursting, so code that asks whether a power runs must not go
    // by the aura.
    EXPECT_TRUE(AuraShown(hero)) << "the aura stays while the bubble bursts";
    stage.StepSeconds(0.6f);
    EXPECT_FALSE(AuraShown(hero));
    EXPECT_FALSE(hero._shield) << "the bubble goes at the end of its burst";
}

TEST(ZodiacShield, LeftAloneTheBubbleBurstsAfterItsTimeForAlmostHalfMore) {
    ZodiacStage stage(1, 1);
    PlayerController& hero = stage.hero();
    hero.currentHealth = hero.HealthMaxPlayer = 20000.f;
    engine::GameObject* close = PlaceTarget("Enemy", HeroX(hero) + 1.f);
    stage.Tap("BtnSpecial");
    // The checks at 7.9 s and 8.1 s put the end of an untouched bubble at about 8 s.
    stage.StepSeconds(7.9f);
    EXPECT_TRUE(hero.isShield);
    EXPECT_TRUE(HitsOf(close).empty());
    stage.StepSeconds(0.2f);
    EXPECT_FALSE(hero.isShield);
    // The burst of an untouched bubble deals 1010, against the 1000 of one that was broken by a
    // hit.
    EXPECT_EQ(HitsOf(close), (std::vector<TargetHit>{{1010, 20, false, false}}));
}

TEST(ZodiacShield, ABubbleOfASignAtLevelZeroBurstsForNothing) {
    ZodiacStage stage(1, 0);
    PlayerController& hero = stage.hero();
    engine::GameObject* close = PlaceTarget("Enemy", HeroX(hero) + 1.f);
    stage.Tap("BtnSpecial");
    stage.StepSeconds(0.2f);
    EXPECT_FALSE(hero.isShield);
    EXPECT_FALSE(G::isZodiac);
    // The burst still reaches the enemy, with a hit of 0, so the list holds one entry and is not
    // empty.
    EXPECT_EQ(HitsOf(close), (std::vector<TargetHit>{{0, 20, false, false}}));
}

// Gives null once the pet is gone, so the tests also use it to ask whether the pet still exists.
PetAttackController* Assassin() { return engine::FindObjectOfType<PetAttackController>(); }

TEST(ZodiacAssassin, ThePetFightsOnItsFacingSideForItsTimeThenGoes) {
    struct Case {
        int level;
        float lifetime;
        int percent;
    };
    for (const Case c : {Case{1, 10.f, 50}, Case{10, 20.f, 100}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ZodiacStage stage(2, c.level);
        PlayerController& hero = stage.hero();
        const float x = HeroX(hero);
        // The order of the two placements matters: the pet goes for the last enemy listed, so the
        // one on the left becomes its target and this one must stay unhurt.
        engine::GameObject* other = PlaceTarget("Enemy", x + 1.5f);
        engine::GameObject* target = PlaceTarget("Enemy", x - 1.5f);
        stage.Tap("BtnSpecial");
        stage.Step();
        PetAttackController* pet = Assassin();
        ASSERT_NE(pet, nullptr);
        // Multiplies before dividing, since 50 / 100 alone would be 0 in whole numbers.
        const int d = hero.damagePlayerWp * c.percent / 100;
        EXPECT_EQ(pet->damage, d);
        EXPECT_NE(pet->type, 0);
        EXPECT_FLOAT_EQ(pet->timeDestroy, c.lifetime);
        stage.StepSeconds(4.f);
        EXPECT_EQ(pet->_target.get(), target) << "the last one listed";
        // Without this, the loop below would pass on an empty list.
        ASSERT_FALSE(HitsOf(target).empty());
        for (const TargetHit& hit : HitsOf(target))
            EXPECT_EQ(hit, (TargetHit{d, 20, false, false}));
        EXPECT_TRUE(HitsOf(other).empty()) << "behind the pet as it strikes";
        // Brings the clock to 0.2 s before the pet's end, and the next 0.3 s take it past. The pet
        // is looked up afresh each time, as the earlier pointer may no longer be valid.
        stage.StepSeconds(c.lifetime - 4.f - 0.2f);
        EXPECT_NE(Assassin(), nullptr);
        EXPECT_TRUE(G::isZodiac);
        stage.StepSeconds(0.3f);
        EXPECT_EQ(Assassin(), nullptr);
        EXPECT_FALSE(G::isZodiac);
        EXPECT_FALSE(AuraShown(hero));
    }
}

// Three enemies separate the possible rules: the nearest stands at 1, the last listed at 70 is out
// of reach, and the one at 50 is the last within reach, so it must be chosen.
TEST(ZodiacAssassin, ThePetTakesTheLastLiveEnemyListedWithinReachNotTheNearest) {
    ZodiacStage stage(2, 1);
    const float x = HeroX(stage.hero());
    PlaceTarget("Enemy", x + 1.f);
    engine::GameObject* far = PlaceTarget("Enemy", x + 50.f);
    PlaceTarget("Enemy", x + 70.f);
    stage.Tap("BtnSpecial");
    stage.Step(3);
    ASSERT_NE(Assassin(), nullptr);
    EXPECT_EQ(Assassin()->_target.get(), far);
}

TEST(ZodiacAssassin, AfterTheRunEndsThePetOnlyRunsOnTheSpot) {
    ZodiacStage stage(2, 1);
    engine::GameObject* target = PlaceTarget("Enemy", HeroX(stage.hero()) + 1.5f);
    stage.Tap("BtnSpecial");
    stage.Step(3);
    PetAttackController* pet = Assassin();
    ASSERT_NE(pet, nullptr);
    G::isStop = true;
    // One step lets the pet notice the end of the run before its resting place is noted.
    stage.Step();
    const float at = pet->transform()->position().x;
    stage.StepSeconds(3.f);
    EXPECT_FLOAT_EQ(pet->transform()->position().x, at);
    EXPECT_EQ(pet->skeletonAnimationHead->AnimationName(), "run");
    // The enemy stands only 1.5 from the hero, so the lack of hits comes from the stopped run and
    // not from distance.
    EXPECT_TRUE(HitsOf(target).empty());
}

// Follows one idle skill and one that is already cooling down. The cut takes 18 to 15 and 30 to
// 24, and both full cooldowns must be back after the power's 4 s, even for the skill that became
// ready in between.
TEST(ZodiacPower, CutsTheCooldownsAlsoOneRunningForItsTime) {
    ZodiacStage stage(3, 1);
    PlayerController& hero = stage.hero();
    EXPECT_FLOAT_EQ(hero.timeS, 4.f);
    auto* idle = hero.allSkill[0]->GetComponent<IconSkillController>();
    auto* running = hero.allSkill[2]->GetComponent<IconSkillController>();
    EXPECT_FLOAT_EQ(idle->timeCD, 18.f);
    running->UseSkill();
    stage.StepSeconds(20.f);
    ASSERT_FALSE(running->ready()) << "10 s of 30 left";
    stage.Tap("BtnSpecial");
    EXPECT_TRUE(hero.isPower);
    EXPECT_FLOAT_EQ(idle->timeCD, 15.f);
    EXPECT_FLOAT_EQ(running->timeCD, 24.f);
    // The overlay counts down in hundredths of the cooldown, each at a whole frame: 2 s run a little long.
    stage.StepSeconds(1.8f);
    EXPECT_FALSE(running->ready());
    stage.StepSeconds(0.8f);
    EXPECT_TRUE(running->ready()) << "2 s were left";
    // 1.8 + 0.8 s have passed since the tap, so this stops at 3.9 s and the next step of 0.2 s
    // crosses the end at 4 s.
    stage.StepSeconds(4.f - 2.6f - 0.1f);
    EXPECT_TRUE(hero.isPower);
    stage.StepSeconds(0.2f);
    EXPECT_FALSE(hero.isPower);
    EXPECT_FALSE(G::isZodiac);
    EXPECT_FLOAT_EQ(idle->timeCD, 18.f);
    EXPECT_FLOAT_EQ(running->timeCD, 30.f);
    EXPECT_FALSE(AuraShown(hero));
}

TEST(ZodiacPower, PistolShotsAreFreeWhileItLastsAndCostAgainAfter) {
    hero_testing::GunFixture stage(0, [] {
        G::idZodiac = 3;
        G::levelZodiac[3] = 1;
        G::ExpSpecial = 50;
    });
    PlayerController& hero = stage.hero();
    // Without this, a refill could change the count and hide what a shot costs.
    stage.StopRefill();
    hero.countBullet = 5;
    stage.Tap("BtnSpecial");
    ASSERT_TRUE(hero.isPower);
    stage.Press(0.5f);
    // An unchanged count only means something if shots were really fired.
    EXPECT_FALSE(stage.flights.empty()) << "the pistol fired";
    EXPECT_EQ(hero.countBullet, 5);
    stage.StepSeconds(4.f);
    ASSERT_FALSE(hero.isPower);
    // The same press as before now costs exactly one bullet, which ties the free shots to the
    // power.
    stage.Press(0.5f);
    EXPECT_EQ(hero.countBullet, 4);
}

// The live burst of SIGN, by its picture.
engine::GameObject* Burst(int sign) {
    for (const auto& go : engine::World::Current().objects()) {
        // The world's list can still hold objects that are no longer alive, so those are skipped
        // before their components are read.
        const auto* sprite = go->alive() ? go->GetComponent<engine::Sprite>() : nullptr;
        if (sprite && sprite->spriteName() == "zodiac_" + std::to_string(sign)) return go.get();
    }
    return nullptr;
}

TEST(ZodiacPower, EachSignShowsItsBurstAboveTheHero) {
    for (int sign = 0; sign < 4; ++sign) {
        SCOPED_TRACE(sign);
        ZodiacStage stage(sign, 1);
        // Copied before the tap, so the burst is compared with where the hero stood at the
        // release.
        const engine::Vector3 at = stage.hero().transform()->position();
        stage.Tap("BtnSpecial");
        engine::GameObject* burst = Burst(sign);
        ASSERT_NE(burst, nullptr);
        EXPECT_NEAR(burst->transform().position().x, at.x, 0.05f);
        EXPECT_NEAR(burst->transform().position().y, at.y + 1.f, 0.05f);
        stage.StepSeconds(1.1f);
        EXPECT_EQ(Burst(sign), nullptr) << "its template ends it";
    }
}

} // namespace
