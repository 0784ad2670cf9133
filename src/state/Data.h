#pragma once
// Item stat tables by [item][level slot]: equipment rows (weapon, gun, skin) are read at level - 1,
// talent rows (levels 0 to 5) and zodiac rows (levels 0 to 10) at the level itself, where entry 0
// holds 0. Each row is exactly as long as the item has levels. Built once before main, never
// written, shared by every world.
#include "state/StatTable.h"

#include <cstddef>

class Data {
  public:
    Data() = delete;

    template <class T, std::size_t Rows> using Table = StatTable<T, Rows>;

    // Melee weapons 0 to 11 (weapon 0: 20 levels, the others 25).
    static const Table<int, 12> damageWp;
    static const Table<int, 12> damageWpArena; // arena: column 0 only
    static const Table<float, 12> atkSpeedWp;  // animation speed in percent
    static const Table<float, 12> atkSpeedWpShop;
    static const Table<int, 12> critchanceWp; // rows 8 to 11 hold a 26th value no level reaches
    static const Table<int, 12> EffChanceWp;

    // Guns 0 to 10, 20 levels.
    static const Table<int, 11> damageGun;
    static const Table<int, 10> damageGunArena; // arena: column 0 only, guns 0 to 9
    static const Table<float, 11> atkSpeedGun;
    static const Table<float, 11> atkSpeedGunShop;
    static const Table<int, 11> critchanceGun;
    static const Table<int, 11> numberBulletGun;

    // Skins 0 to 14, 10 levels.
    static const Table<int, 15> damageSkin;
    static const Table<int, 15> damageSkinArena; // arena: column 0 only
    static const Table<float, 15> hpSkin;
    static const Table<float, 15> hpSkinArena; // arena: column 0 only
    static const Table<int, 15> dodgeSkin;
    static const Table<int, 15> specialSkin;

    // Talent trees, levels 0 to 5.
    static const Table<float, 8> TalentWp;
    static const Table<float, 8> TalentGun;
    static const Table<float, 11> TalentDef;

    // Zodiac signs 0 Lion, 1 Shield, 2 Assassin, 3 Power, levels 0 to 10.
    static const Table<float, 4> Constellation;
    static const Table<float, 4> Constellation2;
};
