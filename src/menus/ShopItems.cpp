/*
 * Turns an item's kind and id into the texts the shop lists print, and maps each kind to its level
 * list and equipped id in the game state. Levels and Equipped hand out references to that state,
 * so a write through them changes the game and not a copy. The name tables and stat tables share
 * one id order, and a stat row is a level less one, which callers work out before they ask for
 * texts.
 */
#include "menus/ShopItems.h"

#include "menus/ShopText.h"
#include "state/Data.h"
#include "state/FighterLoadout.h"
#include "state/GameManager.h"
#include "state/StatLookup.h"
#include "state/WeaponKind.h"

#include <algorithm>

namespace shop_items {

// The position in the array is the weapon id, so a new name goes at the end; inserting one would
// shift the name of every later weapon.
const std::array<const char*, 12>& WeaponNames() {
    static const std::array<const char*, 12> names{"PUNCH",    "NUNCHAKU",    "SWORD",          "DOUBLE BLADE",
                                                   "SHURIKEN", "GIANT SWORD", "SHIELD & SWORD", "HAMMER",
                                                   "SCYTHE",   "LONG SWORD",  "WHIP SWORD",     "MACE"};
    return names;
}

const std::array<const char*, 11>& GunNames() {
    static const std::array<const char*, 11> names{"PISTOL",   "MP5",         "SHOTGUN", "SNIPER RIFLE",
                                                   "LASER",    "MEGA BUSTER", "GUITAR",  "MACHINE",
                                                   "ELECTRIC", "SOCCER",      "GATLING"};
    return names;
}

const std::array<const char*, 15>& SkinNames() {
    static const std::array<const char*, 15> names{"IRON",    "MAJOR",     "SOLDIER", "ASSASSIN", "SANTA",
                                                   "PERVERT", "TAVORIN",   "KELTHAR", "WARRIOR",  "BEAST",
                                                   "REAPER",  "CHRISTMAS", "SAMURAI", "PANTHER",  "COWBOYS"};
    return names;
}

// An id outside the kind's table gives an empty text instead of reading past the array. The
// generic lambda is needed because the three tables have different lengths and so different types.
std::string Name(ShopKind kind, int id) {
    const auto pick = [id](const auto& names) -> std::string {
        return id >= 0 && id < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(id)] : "";
    };
    switch (kind) {
    case ShopKind::Weapon:
        return pick(WeaponNames());
    case ShopKind::Gun:
        return pick(GunNames());
    case ShopKind::Skin:
        return pick(SkinNames());
    }
    return "";
}

std::vector<int>& Levels(ShopKind kind) {
    switch (kind) {
    case ShopKind::Weapon:
        return GameManager::levelWeapon;
    case ShopKind::Gun:
        return GameManager::levelGun;
    case ShopKind::Skin:
        break;
    }
    // Skins are handled after the switch, so each path through the function returns a valid
    // reference.
    return GameManager::levelSkin;
}

int Level(ShopKind kind, int id) { return LevelAt(Levels(kind), id); }

int& Equipped(ShopKind kind) {
    switch (kind) {
    case ShopKind::Weapon:
        return GameManager::idWp;
    case ShopKind::Gun:
        return GameManager::idGun;
    case ShopKind::Skin:
        break;
    }
    return GameManager::idSkin;
}

std::array<std::string, 4> StatTexts(ShopKind kind, int id, int row, bool skin0Percent) {
    using shop_text::Number;
    using shop_text::Percent;
    switch (kind) {
    case ShopKind::Weapon:
        return {Number(Data::damageWp.At(id, row)), Percent(Data::critchanceWp.At(id, row)),
                Number(Data::atkSpeedWpShop.At(id, row)),
                id == WeaponKind::kPunch ? std::string("None") : Percent(Data::EffChanceWp.At(id, row))};
    case ShopKind::Gun:
        return {Number(Data::damageGun.At(id, row)), Percent(Data::critchanceGun.At(id, row)),
                Number(Data::atkSpeedGunShop.At(id, row)), Number(Data::numberBulletGun.At(id, row))};
    case ShopKind::Skin:
        break;
    }
    std::string special;
    if (id == 0) {
        // This array is indexed directly, so the row is held to 0..9: row 12 would read entry 9
        // and row -1 entry 0.
        const float bonus = FighterLoadout::showatkspeedShop[static_cast<std::size_t>(std::clamp(row, 0, 9))];
        special = skin0Percent ? Percent(bonus) : Number(bonus);
    } else {
        special = Percent(Data::specialSkin.At(id, row));
    }
    return {Number(Data::damageSkin.At(id, row)), Number(Data::hpSkin.At(id, row)),
            Percent(Data::dodgeSkin.At(id, row)), special};
}

} // namespace shop_items
