// The loadout rule read from a value: the stats a weapon, gun, skin, pet, talents and sign give, whatever the local
// save holds, and the same stats from the save when it holds that loadout.
#include "state/FighterLoadout.h"
#include "state/Data.h"
#include "state/GameManager.h"

#include <gtest/gtest.h>

namespace {

using G = GameManager;

FighterLoadout Weapon3At10WithFury5() {
    FighterLoadout l;
    l.weapon = 3;
    l.weaponLevel = 10;
    l.talentWp[0] = 5;
    return l;
}

TEST(FighterLoadout, AValueGivesItsStatsWhateverTheSaveHolds) {
    G::ResetToDefaults(); // the save: punch and pistol, no talent
    struct Case {
        const char* name;
        int pet;
        int damageWp; // 100 for level 1, 6972 of the table, 697 of Fury 5 (10%), then the pet's percent
        int percentCrit;
    };
    const Case cases[] = {
        {"no pet", -1, 7769, 0},
        {"the damage pet", 2, 7769 + 7769 * 20 / 100, 0},
        {"the hunter pet", 3, 7769 + 7769 * 30 / 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FighterLoadout l = Weapon3At10WithFury5();
        l.pet = c.pet;
        const LoadoutStats s = l.Stats();
        EXPECT_EQ(s.damagePlayer, 100);
        EXPECT_EQ(s.damageWp, c.damageWp);
        EXPECT_EQ(s.percentCrit, c.percentCrit);
        EXPECT_EQ(s.critWp, Data::critchanceWp[3][9] + c.percentCrit);
        EXPECT_FLOAT_EQ(s.health, 2500.f);
    }
    // A gun and a skin of its own, and the sign with its level.
    FighterLoadout l = Weapon3At10WithFury5();
    l.gun = 5;
    l.gunLevel = 4;
    l.skin = 12; // a damage skin
    l.skinLevel = 10;
    l.sign = 1;
    l.signLevel = 4;
    const LoadoutStats s = l.Stats();
    EXPECT_EQ(s.percentDmgSkin, Data::specialSkin[12][9]);
    EXPECT_EQ(s.damagePlayer, Data::damageSkin[12][9] + 100);
    EXPECT_EQ(s.tableDamageGun, Data::damageGun[5][3]);
    const int gun = s.damagePlayer + Data::damageGun[5][3];
    EXPECT_EQ(s.damageGun, gun + gun * s.percentDmgSkin / 100);
    EXPECT_EQ(s.numberBulletGun, Data::numberBulletGun[5][3]);
    EXPECT_FLOAT_EQ(s.signPower, Data::Constellation[1][4]);
    EXPECT_FLOAT_EQ(s.signTime, Data::Constellation2[1][4]);
}

TEST(FighterLoadout, TheSaveHoldingALoadoutGivesItsStats) {
    G::ResetToDefaults();
    G::levelWeapon[3] = 10;
    G::idWp = 3;
    G::levelGun[5] = 4;
    G::idGun = 5;
    G::levelSkin[0] = 6;
    G::idSkin = 0;
    G::idPet = 1;
    G::levelPlayer = 12;
    G::levelTalentWp[0] = 5;
    G::levelTalentGun[1] = 2;
    G::levelTalentDef[2] = 3;
    G::levelTalentDef[3] = 4;
    G::levelTalentDef[9] = 1;
    G::levelZodiac[3] = 7;
    G::idZodiac = 3;
    const FighterLoadout saved = FighterLoadout::FromSave();
    FighterLoadout value = Weapon3At10WithFury5();
    value.gun = 5;
    value.gunLevel = 4;
    value.skin = 0;
    value.skinLevel = 6;
    value.pet = 1;
    value.playerLevel = 12;
    value.talentGun[1] = 2;
    value.talentDef[2] = 3;
    value.talentDef[3] = 4;
    value.talentDef[9] = 1;
    value.sign = 3;
    value.signLevel = 7;
    const LoadoutStats a = saved.Stats(), b = value.Stats();
    EXPECT_EQ(a.dodge, b.dodge);
    EXPECT_GT(a.dodge, Data::dodgeSkin[0][5]); // the talent adds to the skin's
    EXPECT_FLOAT_EQ(a.percentatkSpeed, b.percentatkSpeed);
    EXPECT_FLOAT_EQ(a.percentatkSpeed, static_cast<float>(Data::specialSkin[0][5]));
    EXPECT_FLOAT_EQ(a.percentatkSpeedShop, FighterLoadout::showatkspeedShop[5]);
    EXPECT_FLOAT_EQ(a.percentHp, 30.f);
    EXPECT_FLOAT_EQ(a.health, b.health);
    EXPECT_EQ(a.damageWp, b.damageWp);
    EXPECT_EQ(a.damageGun, b.damageGun);
    EXPECT_EQ(a.critGun, b.critGun);
    EXPECT_FLOAT_EQ(a.atkSpeedWp, Data::atkSpeedWp[3][9] + a.percentatkSpeed);
    EXPECT_FLOAT_EQ(a.atkSpeedGunShop, b.atkSpeedGunShop);
    EXPECT_FLOAT_EQ(a.speedPercent, Data::TalentDef[2][3]);
    EXPECT_FLOAT_EQ(a.signTime, b.signTime);
    EXPECT_FLOAT_EQ(a.signTime, Data::Constellation2[3][7]);
    G::ResetToDefaults();
}

} // namespace
