/*
 * Turns a set of items, levels and talents into the final fight numbers. FromSave gathers the
 * loadout from the calling thread's game state, and Stats works from the loadout and the Data
 * tables alone, without reading that state. The order inside Stats matters: the skin's bonuses are
 * assigned first, the pet's are added on top, and only then are health, damage, critical chance
 * and speed worked out from the sums.
 */
#include "state/FighterLoadout.h"

#include "state/Data.h"
#include "state/StatLookup.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// Talents, by their index in their tree.
constexpr std::size_t kFury = 0, kCleave = 1;         // weapon tree
constexpr std::size_t kPierce = 0, kAnnihilation = 1; // gun tree
constexpr std::size_t kExplorer = 2, kScars = 3, kSmart = 9;

// Pets, by id.
constexpr int kHealthPet = 1, kDamagePet = 2, kHunterPet = 3;

int Trunc(float v) { return static_cast<int>(v); }

template <std::size_t N> std::array<int, N> Levels(const std::vector<int>& levels) {
    std::array<int, N> out{};
    for (std::size_t i = 0; i < N; ++i)
        out[i] = LevelAt(levels, static_cast<int>(i));
    return out;
}

// The skin's special value goes to one bonus, by skin.
void SkinSpecial(int skin, int special, std::size_t slot, bool coop, LoadoutStats& s) {
    constexpr int kCoopDamageSkin = 14;
    if (coop && skin == kCoopDamageSkin) {
        s.percentDmg = s.percentDmgSkin = special;
        return;
    }
    switch (skin) {
    case 0:
        s.percentatkSpeed = static_cast<float>(special);
        // The shop table has ten slots, so a slot past 9 reads the last one, 0.5. Slots 0 to 2 all
        // give 0.1.
        s.percentatkSpeedShop = FighterLoadout::showatkspeedShop[std::min<std::size_t>(slot, 9)];
        break;
    case 1:
    case 4:
        s.percentCrit = special;
        break;
    case 2:
    case 3:
    case 7:
    case 9:
    case 11:
    case 13:
        s.percentHp = static_cast<float>(special);
        break;
    case 5:
    case 6:
    case 8:
    case 10:
    case 12:
        s.percentDmg = s.percentDmgSkin = special;
        break;
    default:
        break;
    }
}

void Pet(int pet, LoadoutStats& s) {
    switch (pet) {
    case kHealthPet:
        s.percentHp += 30.f;
        break;
    case kDamagePet:
        s.percentDmg += 20;
        break;
    case kHunterPet:
        s.percentDmg += 30;
        s.percentCrit += 10;
        break;
    default:
        break;
    }
}

// Table damage with the damage talent at TALENT and the player's part, then the damage bonus.
int ArmDamage(int table, float talent, const LoadoutStats& s) {
    // The talent raises only the table value, while the bonus also covers the player's part. Both
    // steps drop their fraction: with damagePlayer 100, table 45 and talent 10, the talent adds 4
    // (from 4.5) and d is 149; a percentDmg of 20 then adds 29 (from 29.8), giving 178.
    const int d = s.damagePlayer + table + Trunc(talent * static_cast<float>(table) / 100.f);
    return d + d * s.percentDmg / 100;
}

int CritTalent(float value, int level) { return level >= 1 ? Trunc(value) : 0; }

} // namespace

const std::array<float, 10> FighterLoadout::showatkspeedShop{0.1f, 0.1f, 0.1f, 0.2f, 0.2f,
                                                             0.3f, 0.3f, 0.4f, 0.4f, 0.5f};

FighterLoadout FighterLoadout::FromSave() {
    using G = GameManager;
    // coop keeps its default of false here, so a co-op fighter needs it set before Stats is
    // called.
    FighterLoadout l;
    l.weapon = G::idWp;
    l.weaponLevel = LevelAt(G::levelWeapon, G::idWp);
    l.gun = G::idGun;
    l.gunLevel = LevelAt(G::levelGun, G::idGun);
    l.skin = G::idSkin;
    l.skinLevel = G::idSkin >= 0 ? LevelAt(G::levelSkin, G::idSkin) : 0;
    l.pet = G::idPet;
    l.playerLevel = G::levelPlayer;
    l.talentWp = Levels<G::kTalentWpCount>(G::levelTalentWp);
    l.talentGun = Levels<G::kTalentGunCount>(G::levelTalentGun);
    l.talentDef = Levels<G::kTalentDefCount>(G::levelTalentDef);
    l.sign = G::idZodiac;
    l.signLevel = G::idZodiac >= 0 ? LevelAt(G::levelZodiac, G::idZodiac) : 0;
    return l;
}

LoadoutStats FighterLoadout::Stats() const {
    LoadoutStats s;
    if (skin >= 0) {
        // An item's row is its level - 1: a level of 0 is logged by the table and reads level 1.
        const int row = skinLevel - 1;
        s.dodge = Data::dodgeSkin.At(skin, row);
        if (talentDef[kSmart] >= 1) s.dodge += Trunc(Data::TalentDef.At(kSmart, talentDef[kSmart]));
        s.damageSkin = Data::damageSkin.At(skin, row);
        s.healthSkin = Data::hpSkin.At(skin, row);
        SkinSpecial(skin, Data::specialSkin.At(skin, row), static_cast<std::size_t>(std::max(row, 0)), coop, s);
    }
    // Must follow SkinSpecial, which assigns the bonuses that Pet adds to. percentDmgSkin stays
    // free of the pet's share: a skin special of 10 with pet 2 gives percentDmg 30 and
    // percentDmgSkin 10.
    Pet(pet, s);

    // Player level 1 without a skin gives 500 + 2000 = 2500. The health pet's 30 percent adds 750
    // for 3250, and Scars then takes its percentage of that 3250, not of the 2500.
    float h = s.healthSkin + static_cast<float>(Trunc(std::pow(static_cast<float>(playerLevel), 1.4f) * 500.f) + 2000);
    h = h + static_cast<float>(Trunc(s.percentHp * h / 100.f));
    if (talentDef[kScars] >= 1)
        h = h + static_cast<float>(Trunc(h * Data::TalentDef.At(kScars, talentDef[kScars]) / 100.f));
    s.health = h;
    // Level 1 without a skin gives 0 + 50 + 50 = 100. ArmDamage reads this field, so it must be
    // set before both calls below.
    s.damagePlayer = s.damageSkin + 50 * playerLevel + 50;

    const int w = weaponLevel - 1;
    // The talent is read at its level, not level - 1: entry 0 holds 0, so an unlearned Fury adds
    // nothing and needs no check.
    s.damageWp = ArmDamage(Data::damageWp.At(weapon, w), Data::TalentWp.At(kFury, talentWp[kFury]), s);
    s.critWp = Data::critchanceWp.At(weapon, w) +
               CritTalent(Data::TalentWp.At(kCleave, talentWp[kCleave]), talentWp[kCleave]) + s.percentCrit;
    s.atkSpeedWp = Data::atkSpeedWp.At(weapon, w) + s.percentatkSpeed;
    s.atkSpeedWpShop = Data::atkSpeedWpShop.At(weapon, w) + s.percentatkSpeedShop;
    s.effChanceWp = Data::EffChanceWp.At(weapon, w);

    const int g = gunLevel - 1;
    s.tableDamageGun = Data::damageGun.At(gun, g);
    s.damageGun = ArmDamage(s.tableDamageGun, Data::TalentGun.At(kPierce, talentGun[kPierce]), s);
    s.critGun = Data::critchanceGun.At(gun, g) +
                CritTalent(Data::TalentGun.At(kAnnihilation, talentGun[kAnnihilation]), talentGun[kAnnihilation]) +
                s.percentCrit;
    s.atkSpeedGun = Data::atkSpeedGun.At(gun, g) + s.percentatkSpeed;
    s.atkSpeedGunShop = Data::atkSpeedGunShop.At(gun, g) + s.percentatkSpeedShop;
    s.numberBulletGun = Data::numberBulletGun.At(gun, g);

    if (talentDef[kExplorer] >= 1) s.speedPercent = Data::TalentDef.At(kExplorer, talentDef[kExplorer]);
    if (sign >= 0) {
        s.signPower = Data::Constellation.At(sign, signLevel);
        s.signTime = Data::Constellation2.At(sign, signLevel);
    }
    return s;
}
