// The hero's stats as its start-up in the play scene works them out from the loadout.
#include "hero/SpecialPlayer.h"
#include "state/GameManager.h"
#include "support/HeroFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using hero_testing::HeroFixture;

// A loadout that the stat cases change one thing of: level 1, punch and pistol at level 1, no skin,
// no pet, no talents, no zodiac sign, tutorial done.
void Plain() {
    // For skin, pet and zodiac -1 means none, while 0 is a real entry. Weapon and gun have no such
    // value here: their 0 is the punch and the pistol. The level and talent tables are not
    // touched, so the cases rely on each new fixture starting without the talents an earlier case
    // learned.
    GameManager::Tutorial = 5;
    GameManager::levelPlayer = 1;
    GameManager::idSkin = -1;
    GameManager::idPet = -1;
    GameManager::idZodiac = -1;
    GameManager::idWp = 0;
    GameManager::idGun = 0;
}

// One row of loadout and expected results. The two weapon damages are totals that already contain
// damagePlayer: in the plain row 155 is 100 + 55 and 148 is 100 + 48, and at level 10 the same 55
// and 48 sit on top of 550.
struct StatCase {
    const char* name;
    std::function<void()> loadout;
    float health;
    int damagePlayer;
    int damagePlayerWp;
    int damagePlayerGun;
    float maxBulletGun;
    int dodge;
    float speed;
};

TEST(HeroStats, StartUpWorksOutTheStatsFromTheLoadout) {
    const std::vector<StatCase> cases = {
        {"level 1, no skin, pet or talents", [] {}, 2500.f, 100, 155, 148, 30.f, 0, 4.f},
        {"level 10", [] { GameManager::levelPlayer = 10; }, 14559.f, 550, 605, 598, 30.f, 0, 4.f},
        {"skin 3 at special 10 with pet 1: 40 percent health",
         [] {
             // The skin's special adds to a base of 30 percent: special 10 gives 40 here, special
             // 4 gives 34 in the next row. The percentage covers the skin's own health too, so
             // 26500 * 1.4 = 37100, and in the next row 14900 * 1.34 = 19966.
             GameManager::idSkin = 3;
             GameManager::levelSkin[3] = 4;
             GameManager::idPet = 1;
         },
         37100.f, 1400, 1455, 1448, 30.f, 4, 4.f},
        {"skin 2 at special 4 with pet 1: 34 percent health",
         [] {
             GameManager::idSkin = 2;
             GameManager::levelSkin[2] = 3;
             GameManager::idPet = 1;
         },
         19966.f, 640, 695, 688, 30.f, 2, 4.f},
        {"pet 3 adds 30 percent damage", [] { GameManager::idPet = 3; }, 2500.f, 100, 201, 192, 30.f, 0, 4.f},
        {"gun 3 triples its damage",
         [] {
             // 4980 is three times 1660. The melee total stays at 155, so the tripling belongs to
             // the gun alone.
             GameManager::idGun = 3;
             GameManager::levelGun[3] = 1;
         },
         2500.f, 100, 155, 4980, 6.f, 0, 4.f},
        {"gun 3 triples after the pet's percentage",
         [] {
             // Pet 2 lifts the gun's 1660 by 20 percent to 1992, and three times that is 5976. The
             // melee total gets the 20 percent as well, 155 to 186, but no tripling.
             GameManager::idGun = 3;
             GameManager::levelGun[3] = 1;
             GameManager::idPet = 2;
         },
         2500.f, 100, 186, 5976, 6.f, 0, 4.f},
        {"scars, speed, melee and gun talents",
         [] {
             // Four talents can share one row because each moves a different result: health 2500
             // to 2600, speed 4 to 4.16, melee 155 to 160 and gun 148 to 151. damagePlayer stays
             // at 100.
             GameManager::levelTalentDef[3] = 2;
             GameManager::levelTalentDef[2] = 3;
             GameManager::levelTalentWp[0] = 5;
             GameManager::levelTalentGun[0] = 4;
         },
         2600.f, 100, 160, 151, 30.f, 0, 4.16f},
        {"the dodge talent on top of skin 0",
         [] {
             // The skin's 50 extra damage goes into damagePlayer and from there into both totals:
             // 150 + 55 = 205 and 150 + 48 = 198. The next row learns the same dodge talent
             // without a skin and gets 0.
             GameManager::idSkin = 0;
             GameManager::levelSkin[0] = 1;
             GameManager::levelTalentDef[9] = 2;
         },
         5100.f, 150, 205, 198, 30.f, 2, 4.f},
        {"the dodge talent counts only with a skin", [] { GameManager::levelTalentDef[9] = 2; }, 2500.f, 100, 155, 148,
         30.f, 0, 4.f},
        {"the equipped gun at level 0 is read at level 1",
         [] {
             // Level 0 must not give a gun without damage or bullets. Start-up also writes the
             // level back, which TheEquippedGunAtLevel0BecomesOwned checks.
             GameManager::idGun = 5;
             GameManager::levelGun[5] = 0;
         },
         2500.f, 100, 155, 7100, 60.f, 0, 4.f},
        {"weapon 7 at level 25",
         [] {
             // The weapon's level feeds only the melee total; the gun keeps the 148 of the plain
             // row.
             GameManager::idWp = 7;
             GameManager::levelWeapon[7] = 25;
         },
         2500.f, 100, 446750, 148, 30.f, 0, 4.f},
    };
    for (const StatCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeroFixture stage([&] {
            // Plain runs first so that the case's own change has the last word. Both run inside
            // the fixture's set-up because the hero works its stats out once at start-up, and a
            // loadout changed later would not be in them.
            Plain();
            c.loadout();
        });
        // Without a booted stage there is no hero to read, so the case ends here.
        ASSERT_TRUE(stage.booted());
        const PlayerController& hero = stage.hero();
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, c.health);
        EXPECT_FLOAT_EQ(hero.currentHealth, c.health) << "a run starts at full health";
        EXPECT_EQ(hero.damagePlayer, c.damagePlayer);
        EXPECT_EQ(hero.damagePlayerWp, c.damagePlayerWp);
        EXPECT_EQ(hero.curDamagePlayerWp, c.damagePlayerWp);
        EXPECT_EQ(hero.damagePlayerGun, c.damagePlayerGun);
        EXPECT_FLOAT_EQ(hero.maxBulletGun, c.maxBulletGun);
        // The magazine size is a float and the bullet count an int, hence the cast.
        EXPECT_EQ(hero.countBullet, static_cast<int>(c.maxBulletGun)) << "a run starts with a full magazine";
        EXPECT_EQ(hero.dodge, c.dodge);
        EXPECT_FLOAT_EQ(hero.speed, c.speed);
        EXPECT_FLOAT_EQ(hero.currentSpeed, c.speed);
    }
}

TEST(HeroStats, TheEquippedGunAtLevel0BecomesOwned) {
    HeroFixture stage([] {
        Plain();
        GameManager::idGun = 5;
        GameManager::levelGun[5] = 0;
    });
    EXPECT_EQ(GameManager::levelGun[5], 1);
}

// Expected bonuses of one loadout. hpEnemyDie and cdHP are whole health points worked out from a
// percentage of the maximum, so fractions are lost: 0.2 percent of 2500 is 5, and 0.5 percent is
// 12.5, kept as 12.
struct BonusCase {
    const char* name;
    std::function<void()> loadout;
    float cdGun;
    int hpEnemyDie;
    int cdHP;
    float timeS;
    float atkSpeedWp;
};

TEST(HeroStats, StartUpSetsReloadKillHealRegenerationAndZodiacTime) {
    const std::vector<BonusCase> cases = {
        {"nothing learned", [] {}, 1.5f, 0, 0, 0.f, 1.2f},
        {"reload talent 3 cuts 15 percent", [] { GameManager::levelTalentGun[2] = 3; }, 1.275f, 0, 0, 0.f, 1.2f},
        {"reload talent on gun 9",
         [] {
             // The talent is a percentage of the gun's own reload time, not a fixed number of
             // seconds. Level 3 takes 15 percent off: 1.5 * 0.85 = 1.275 for the pistol, and 3.5 *
             // 0.85 = 2.975 for this gun.
             GameManager::idGun = 9;
             GameManager::levelGun[9] = 1;
             GameManager::levelTalentGun[2] = 3;
         },
         2.975f, 0, 0, 0.f, 1.2f},
        {"feast talent 2 heals 0.2 percent per gun kill", [] { GameManager::levelTalentGun[5] = 2; }, 1.5f, 5, 0, 0.f,
         1.2f},
        {"recovery talent 5 regenerates 0.5 percent", [] { GameManager::levelTalentDef[1] = 5; }, 1.5f, 0, 12, 0.f,
         1.2f},
        {"Lion at level 3",
         [] {
             // Two seconds per level: level 3 gives 6 here, and level 2 of sign 3 gives 4 in the
             // next row.
             GameManager::idZodiac = 0;
             GameManager::levelZodiac[0] = 3;
         },
         1.5f, 0, 0, 6.f, 1.2f},
        {"Power at level 2",
         [] {
             GameManager::idZodiac = 3;
             GameManager::levelZodiac[3] = 2;
         },
         1.5f, 0, 0, 4.f, 1.2f},
        {"Shield leaves the power time alone",
         [] {
             // The high level makes the row telling: if this sign counted towards timeS like the
             // two above, it would show 10 rather than 0.
             GameManager::idZodiac = 1;
             GameManager::levelZodiac[1] = 5;
         },
         1.5f, 0, 0, 0.f, 1.2f},
        {"skin 0 adds its special to the attack speed",
         [] {
             GameManager::idSkin = 0;
             GameManager::levelSkin[0] = 10;
         },
         1.5f, 0, 0, 0.f, 1.3f},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeroFixture stage([&] {
            Plain();
            c.loadout();
        });
        const PlayerController& hero = stage.hero();
        EXPECT_FLOAT_EQ(hero.cdGun, c.cdGun);
        EXPECT_EQ(hero.hpEnemyDie, c.hpEnemyDie);
        EXPECT_EQ(hero.cdHP, c.cdHP);
        EXPECT_FLOAT_EQ(hero.timeS, c.timeS);
        EXPECT_FLOAT_EQ(hero.atkSpeedWp, c.atkSpeedWp);
        ASSERT_NE(hero.MeleeSkeleton(), nullptr);
        EXPECT_FLOAT_EQ(hero.MeleeSkeleton()->timeScale, c.atkSpeedWp) << "the melee skeleton plays at that speed";
    }
}

TEST(HeroStats, FullWeaponEffectsShowOnlyAtLevel25) {
    struct Case {
        int weapon, level;
        bool first, second;
    };
    // Levels 24 and 25 lie on either side of the limit. Weapon 7 lights both effects and weapon 3
    // only the first.
    for (const Case c :
         {Case{7, 25, true, true}, Case{7, 24, false, false}, Case{3, 25, true, false}, Case{3, 24, false, false}}) {
        SCOPED_TRACE(testing::Message() << "weapon " << c.weapon << " at level " << c.level);
        HeroFixture stage([&] {
            Plain();
            GameManager::idWp = c.weapon;
            GameManager::levelWeapon[static_cast<std::size_t>(c.weapon)] = c.level;
        });
        const SpecialPlayer* parts = stage.hero().playerchild[0]->GetComponent<SpecialPlayer>();
        ASSERT_NE(parts, nullptr);
        EXPECT_EQ(parts->EffFullWeapon1->activeSelf(), c.first);
        // The second effect may be absent, so the pointer is tested before it is asked for its
        // state; absent counts the same as hidden.
        EXPECT_EQ(parts->EffFullWeapon2 && parts->EffFullWeapon2->activeSelf(), c.second);
    }
}

TEST(HeroStats, ThePunchHidesTheThirdSkill) {
    for (const int weapon : {0, 4}) {
        SCOPED_TRACE(weapon);
        HeroFixture stage([&] {
            Plain();
            GameManager::idWp = weapon;
            GameManager::levelWeapon[static_cast<std::size_t>(weapon)] = 1;
        });
        const PlayerController& hero = stage.hero();
        EXPECT_TRUE(hero.allSkill[0]->activeSelf());
        EXPECT_TRUE(hero.allSkill[1]->activeSelf());
        // Weapon 4 is the counter-case: the third skill must come back with it, while the first
        // two show for both weapons.
        EXPECT_EQ(hero.allSkill[2]->activeSelf(), weapon != 0);
    }
}

TEST(HeroStats, TheSkeletonsOfTheLoadoutAreTheHerosChildrenWithTheMeleeOut) {
    HeroFixture stage([] {
        Plain();
        GameManager::idWp = 8;
        GameManager::levelWeapon[8] = 3;
        GameManager::idGun = 6;
        GameManager::levelGun[6] = 2;
    });
    const PlayerController& hero = stage.hero();
    // Both children are dereferenced below, so a missing one ends the test here.
    ASSERT_TRUE(hero.playerchild[0] && hero.playerchild[1]);
    EXPECT_EQ(hero.MeleeSkeleton()->dataName(), "Wp/8");
    EXPECT_EQ(hero.GunSkeleton()->dataName(), "Gun/6");
    EXPECT_TRUE(hero.playerchild[0]->activeSelf());
    EXPECT_FALSE(hero.playerchild[1]->activeSelf());
    // The head pointer has to name the skeleton of the child that is active, here the melee one.
    EXPECT_EQ(hero.skeletonAnimationHead.get(), hero.MeleeSkeleton());
    EXPECT_EQ(hero.playerchild[0]->transform().parent(), hero.transform());
    // The gun's skeleton gets its speed at start-up too, although its object is still inactive.
    EXPECT_FLOAT_EQ(hero.GunSkeleton()->timeScale, 1.2f);
}

TEST(HeroStats, RegenerationTicksEverySecondOnlyWithItsTalent) {
    struct Case {
        const char* name;
        int recovery, lowHealthTalent;
        float health, after;
    };
    // Maximum 2500: recovery 5 heals 12 a tick; the low-health talent at level 1 doubles it below 10 percent.
    for (const Case c : {Case{"no talent", 0, 0, 1000.f, 1000.f}, Case{"recovery", 5, 0, 1000.f, 1012.f},
                         Case{"recovery above the low line", 5, 1, 1000.f, 1012.f},
                         Case{"recovery below the low line", 5, 1, 200.f, 224.f}}) {
        SCOPED_TRACE(c.name);
        HeroFixture stage([&] {
            Plain();
            GameManager::levelTalentDef[1] = c.recovery;
            GameManager::levelTalentDef[4] = c.lowHealthTalent;
        });
        PlayerController& hero = stage.hero();
        // The timer is looked up by its text name, so the string must match the one it is
        // scheduled under. Without the talent it is not started at all.
        EXPECT_EQ(hero.IsInvoking("cooldownHPtalent"), c.recovery > 0);
        // In spite of its name, HealthMaxPlayer is the health that regeneration adds to, so the
        // test lowers this field. The low line stays at 250, a tenth of the 2500 from start-up:
        // 1000 lies above it and gains 12, 200 lies below it and gains 24.
        hero.HealthMaxPlayer = c.health;
        // Just past one second, so exactly one tick has run and the next is still far off.
        stage.StepSeconds(1.05f);
        EXPECT_FLOAT_EQ(hero.HealthMaxPlayer, c.after);
    }
}

TEST(HeroStats, AmmunitionRefillsOneBulletPerReloadTime) {
    HeroFixture stage(Plain);
    PlayerController& hero = stage.hero();
    EXPECT_TRUE(hero.IsInvoking("TinhBullet"));
    hero.countBullet = 10;
    // The refills fall at 1, 2.5 and 4 s after the start. The looks at 1.05, 2.55 and 4.05 s each
    // come shortly after one of them.
    stage.StepSeconds(1.05f);
    EXPECT_EQ(hero.countBullet, 11) << "first refill 1 s after start";
    stage.StepSeconds(1.5f);
    EXPECT_EQ(hero.countBullet, 12) << "then one per 1.5 s of the pistol";
    // Filled up just before the refill at 4 s, which would make it 31 if the count were not held
    // at the pistol's magazine of 30.
    hero.countBullet = 30;
    stage.StepSeconds(1.5f);
    EXPECT_EQ(hero.countBullet, 30) << "never above the magazine";
}

TEST(HeroStats, EachRefillRedrawsTheAmmunitionBarInSixteenths) {
    struct Case {
        int before; // of a magazine of 16; the refill adds one
        int lit;
    };
    // Half a magazine lights 7 segments, not 8: a segment needs the count strictly above its sixteenth.
    for (const Case c : {Case{7, 7}, Case{15, 16}, Case{16, 16}, Case{0, 0}, Case{1, 1}, Case{11, 11}}) {
        // Every row counts after the refill: 0 before means 1 bullet and no segment, 11 before
        // means 12 bullets and 11 segments. A full magazine is the exception, as all 16 light up
        // where the strict comparison alone would give 15.
        SCOPED_TRACE(testing::Message() << c.before << " bullets before the refill");
        HeroFixture stage([] {
            Plain();
            GameManager::idGun = 3;
            // The magazine grows with the gun's level: 6 bullets at level 1, 16 at level 20. With
            // 16 one bullet equals one sixteenth, which keeps the expected numbers easy to follow.
            GameManager::levelGun[3] = 20;
        });
        PlayerController& hero = stage.hero();
        // The table's numbers hold only for a magazine of 16, so another size stops the case
        // before they are compared.
        ASSERT_FLOAT_EQ(hero.maxBulletGun, 16.f);
        hero.countBullet = c.before;
        // Long enough for the first refill at 1 s, which also redraws the bar; setting countBullet
        // by hand above does not go through that step.
        stage.StepSeconds(1.05f);
        int lit = 0;
        for (const auto& pip : hero.bulletGunAll)
            lit += pip->activeSelf() ? 1 : 0;
        EXPECT_EQ(lit, c.lit);
    }
}

} // namespace
