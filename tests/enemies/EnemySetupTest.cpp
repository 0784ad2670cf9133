// An enemy's start-up: the health, damage, heal and coin value of its kind for the stage and mode, the
// critical chances the hero's equipment gives against it, the spawn shield, and the ids from the save that
// must never read past a table.
#include "support/EnemyFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

using enemy_testing::EnemyFixture;
using G = GameManager;

TEST(EnemySetup, TheKindsTablesEndWhereTheirLastEntriesBelong) {
    // A row lost in transcription would shift these.
    EXPECT_FLOAT_EQ(EnemyController::healthAllEnemy[24], 3000.f);
    EXPECT_FLOAT_EQ(EnemyController::healthAllEnemy[31], 8000.f);
    EXPECT_FLOAT_EQ(EnemyController::healthAllEnemy[47], 30000.f);
    EXPECT_FLOAT_EQ(EnemyController::damageAllEnemy[18], 0.f);
    EXPECT_FLOAT_EQ(EnemyController::damageAllEnemy[46], 350.f);
    EXPECT_FLOAT_EQ(EnemyController::hesoH[159], 10000.f);
    EXPECT_FLOAT_EQ(EnemyController::hesoH[165], 1000.f);
    EXPECT_FLOAT_EQ(EnemyController::hesoH[176], 150.f);
    EXPECT_FLOAT_EQ(EnemyController::hesoD[38], 20.f);
    EXPECT_FLOAT_EQ(EnemyController::hesoD[176], 24.f);
}

TEST(EnemySetup, CampaignAndBossSoloStagesReadTheirOwnStageFactors) {
    struct Case {
        int kind, stage, pet;
        float health;
        int damage, coin, heal;
    };
    // Health is the kind's base times the stage's factor: kind 0 has 600, and the factor 10000 of
    // stage 159 gives 6000000. The heal is a tenth of the health. Pet 0 adds half to the coins and
    // the fraction is dropped, so 83 becomes 124, not 124.5.
    for (const Case c : {Case{0, 0, -1, 360.f, 25, 4, 36}, Case{0, 159, -1, 6000000.f, 55000, 83, 600000},
                         Case{0, 0, 0, 360.f, 25, 6, 36}, Case{0, 159, 0, 6000000.f, 55000, 124, 600000},
                         Case{19, 21, 2, 32400.f, 612, 14, 3240}, Case{31, 9, 2, 36000.f, 480, 8, 3600},
                         Case{36, 165, 2, 12000000.f, 40000, 86, 1200000}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " stage " << c.stage << " pet " << c.pet);
        EnemyFixture stage;
        G::stage = c.stage;
        G::idPet = c.pet;
        EnemyController& e = stage.Started(c.kind, 3.f);
        // HealthMaxEnemy is the value that hits lower and currentHealthMax the full amount, so a
        // new enemy starts with the two equal.
        EXPECT_FLOAT_EQ(e.HealthMaxEnemy, c.health);
        EXPECT_FLOAT_EQ(e.currentHealthMax, c.health);
        EXPECT_EQ(e.damageEnemy, c.damage);
        EXPECT_EQ(e.coinDrop, c.coin);
        EXPECT_EQ(e.HP, c.heal);
        EXPECT_EQ(e.crrStage, c.stage);
        // The division drops the remainder, so stage 159 lies on map 15.
        EXPECT_EQ(e.idMap, c.stage / 10);
    }
}

TEST(EnemySetup, BlackHoleAndDefenseEnemiesTakeTheirStatsFromTheSpawner) {
    struct Case {
        bool defense;
        int pet, bountyLevel;
        float health;
        int damage, coin, wave;
    };
    // "Black Hole" reads stage factor 165, defense factor 38; the start-up leaves their stats alone.
    for (const Case c : {Case{false, -1, 0, 600000.f, 5000, 20, 0}, Case{false, 0, 0, 600000.f, 5000, 30, 0},
                         Case{false, 0, 2, 600000.f, 5000, 32, 0}, Case{true, 0, 2, 72000.f, 600, 0, 3}}) {
        SCOPED_TRACE(testing::Message() << "defense " << c.defense << " pet " << c.pet << " bounty " << c.bountyLevel);
        EnemyFixture stage;
        G::stage = 176;
        G::isDefense = c.defense;
        G::idPet = c.pet;
        G::levelTalentDef[8] = c.bountyLevel;
        stage.Hero(-8.f);
        // Spawn leaves the start-up undone, so the spawner's data goes in first and EnsureStarted
        // then runs on an enemy that already has its stats.
        EnemyController& e = stage.Spawn(0, 3.f);
        if (c.defense)
            e.SetDataDefense(1.2f, 0.6f, 3);
        else
            e.SetDataEndless(1.f, 1.f, 20);
        e.EnsureStarted();
        // Kind 0 has a base health of 600, so the Black Hole gives 600 × 1000 × 1 = 600000. Its
        // base damage is 50, so defense gives 50 × 20 × 0.6 = 600.
        EXPECT_FLOAT_EQ(e.HealthMaxEnemy, c.health);
        EXPECT_FLOAT_EQ(e.currentHealthMax, c.health);
        EXPECT_EQ(e.damageEnemy, c.damage);
        // A defense enemy carries no coins, even with the pet and the bounty talent that turn 20
        // into 32 in the Black Hole.
        EXPECT_EQ(e.coinDrop, c.coin);
        EXPECT_EQ(e.cWave, c.wave);
        EXPECT_EQ(e.HP, 0) << "the heal stays as the template has it";
        EXPECT_FLOAT_EQ(e.crrhpB, c.defense ? 1.2f : 1.f);
    }
}

TEST(EnemySetup, EachStatSetUpAddsAFreshSpeedBonusAndRangeOffset) {
    EnemyFixture stage;
    G::stage = 176;
    EnemyController& e = stage.Spawn(0, 3.f);
    // The template's values are kept before the set-up, as the random parts can be seen only as a
    // difference from them.
    const float speed = e.speed, reach = e.distanceAttack, release = e.distanceAttackNone;
    e.SetDataEndless(1.f, 1.f, 20);
    const float bonus = e.speed - speed, offset = e.distanceAttack - reach;
    EXPECT_GE(bonus, 0.f);
    EXPECT_LE(bonus, 0.4f);
    EXPECT_GE(offset, -0.1f);
    EXPECT_LE(offset, 0.2f);
    EXPECT_FLOAT_EQ(e.distanceAttackNone - release, offset) << "both ranges move together";
    EXPECT_FLOAT_EQ(e.crrSpeed, e.speed);
    e.SetDataEndless(1.f, 1.f, 20);
    // The bonus goes on top of the present speed, not the template's, so a repeated set-up makes
    // the enemy faster still, up to 0.8 above its template after two.
    EXPECT_GT(e.speed - speed, bonus) << "a second set-up adds its own bonus";
}

TEST(EnemySetup, CriticalChancesComeFromTheWeaponGunSkinPetAndTalents) {
    struct Case {
        int skin, skinLevel, pet, weapon, weaponLevel, weaponTalent, gun, gunLevel, gunTalent;
        float critWp, critGun;
    };
    // The skin and the pet count for both chances, the weapon and its talent for critWp alone, the
    // gun and its talent for critGun alone. The second row therefore gives 2 + 10 + 5 + 3 = 20 and
    // 2 + 10 + 4 + 5 = 21.
    for (const Case c : {
             Case{-1, 0, -1, 0, 1, 0, 0, 1, 0, 0.f, 0.f},
             // skin 1 at level 5 gives 2, pet 3 gives 10; weapon 1 at level 10 gives 5, Cleave 2 gives 3; gun 2 at
             // level 10 gives 4, Annihilation 3 gives 5.
             Case{1, 5, 3, 1, 10, 2, 2, 10, 3, 20.f, 21.f},
             Case{4, 10, -1, 0, 1, 0, 0, 1, 0, 10.f, 10.f},
             // Only skins 1 and 4 carry a critical bonus.
             Case{2, 10, 3, 0, 1, 0, 0, 1, 0, 10.f, 10.f},
         }) {
        SCOPED_TRACE(testing::Message() << "skin " << c.skin << " pet " << c.pet);
        EnemyFixture stage;
        G::idSkin = c.skin;
        // A skin of -1 means that none is worn, and it must not be used as an index.
        if (c.skin >= 0) G::levelSkin[static_cast<std::size_t>(c.skin)] = c.skinLevel;
        G::idPet = c.pet;
        G::idWp = c.weapon;
        G::levelWeapon[static_cast<std::size_t>(c.weapon)] = c.weaponLevel;
        G::levelTalentWp[1] = c.weaponTalent;
        G::idGun = c.gun;
        G::levelGun[static_cast<std::size_t>(c.gun)] = c.gunLevel;
        G::levelTalentGun[1] = c.gunTalent;
        EnemyController& e = stage.Started(0, 3.f);
        EXPECT_FLOAT_EQ(e.critWp, c.critWp);
        EXPECT_FLOAT_EQ(e.critGun, c.critGun);
    }
}

TEST(EnemySetup, IdsFromADamagedSaveAreLoggedAndReadSafely) {
    struct Case {
        const char* name;
        int stage, skin, skinLevel, gun;
        int expectStage;
        float critGun;
        const char* logged;
    };
    // A stage outside the tables is moved to the nearest end, -4 to 0 and 300 to 176. Skin 1 worn
    // at level 0 still gives a bonus of 1, and an unknown gun gives none.
    for (const Case c : {Case{"negative stage", -4, -1, 0, 0, 0, 0.f, "no stage -4"},
                         Case{"stage past the tables", 300, -1, 0, 0, 176, 0.f, "no stage 300"},
                         Case{"skin worn but not owned", 0, 1, 0, 0, 0, 1.f, "specialSkin"},
                         Case{"unknown gun", 0, -1, 0, 42, 0, 0.f, "no entry 42"}}) {
        SCOPED_TRACE(c.name);
        EnemyFixture stage;
        G::stage = c.stage;
        G::idSkin = c.skin;
        if (c.skin >= 0) G::levelSkin[static_cast<std::size_t>(c.skin)] = c.skinLevel;
        G::idGun = c.gun;
        // No pet is worn, so the gun chance shows just what the skin and the gun give.
        G::idPet = -1;
        engine::Log::StartCapture();
        EnemyController& e = stage.Started(0, 3.f);
        engine::Log::StopCapture();
        EXPECT_TRUE(engine::Log::CapturedContains(c.logged));
        EXPECT_EQ(e.crrStage, c.expectStage);
        EXPECT_FLOAT_EQ(e.critGun, c.critGun);
        EXPECT_EQ(G::stage, c.stage) << "the save's value is left as it was";
    }
}

TEST(EnemySetup, ANewEnemyIsShieldedForItsFirstThreeTenthsOfASecond) {
    for (const int kind : {0, 17, 31}) {
        SCOPED_TRACE(kind);
        EnemyFixture stage;
        stage.Hero(-8.f);
        EnemyController& e = stage.Started(kind, 3.f);
        EXPECT_TRUE(e.isShield);
        EXPECT_NE(e.transform()->Find("Show"), nullptr) << "the spawn effect shows on the enemy";
        // The steps land on either side of the limits: 0.25 s and 0.35 s around the shield's 0.3
        // s, then 0.65 s, past the effect's 0.5 s.
        stage.StepSeconds(0.25f);
        EXPECT_TRUE(e.isShield);
        stage.StepSeconds(0.1f);
        EXPECT_FALSE(e.isShield);
        stage.StepSeconds(0.3f);
        EXPECT_EQ(e.transform()->Find("Show"), nullptr) << "the effect goes after 0.5 s";
    }
}

TEST(EnemySetup, TheStartUpRunsOnceWhetherASpawnerOrTheFirstFrameRunsIt) {
    EnemyFixture stage;
    stage.Hero(-8.f);
    G::stage = 10;
    EnemyController& e = stage.Spawn(0, 3.f);
    EXPECT_FALSE(e.started());
    EXPECT_FLOAT_EQ(e.HealthMaxEnemy, 0.f) << "nothing set before the start-up";
    e.EnsureStarted();
    // The speed bonus and the outfit are drawn at random during the start-up, so a second run
    // would very likely change them.
    const float speed = e.speed;
    const int wear = e.idWear;
    stage.Step(3);
    EXPECT_TRUE(e.started());
    EXPECT_FLOAT_EQ(e.speed, speed) << "the first frame does not run it again";
    EXPECT_EQ(e.idWear, wear);
}

TEST(EnemySetup, TheWitchStartsHuntingAndTheBomberArmsItsRunAfterTenToTwelveSeconds) {
    EnemyFixture stage;
    stage.Hero(-30.f);
    EXPECT_TRUE(stage.Started(18, 3.f).isSkill);
    EnemyController& bomber = stage.Started(11, 5.f);
    EXPECT_TRUE(bomber.IsInvoking("Killyourself"));
    // 9.9 s lies just before the earliest moment and 12.1 s just after the latest, so the test
    // holds whatever delay was drawn.
    stage.StepSeconds(9.9f);
    EXPECT_FALSE(bomber.isKillyourself);
    stage.StepSeconds(2.2f);
    EXPECT_TRUE(bomber.isKillyourself);
    // The delayed call is spent once it has run; it does not repeat.
    EXPECT_FALSE(bomber.IsInvoking("Killyourself"));
}

} // namespace
