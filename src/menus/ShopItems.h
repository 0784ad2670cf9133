#pragma once
// What the shop shows of an item: its name, the four stat texts of one row of its stat tables, and the level it
// is read at (an owned item saved at level 0 reads as level 1).
#include "menus/UpgradePrices.h"

#include <array>
#include <string>
#include <vector>

namespace shop_items {

const std::array<const char*, 12>& WeaponNames();
const std::array<const char*, 11>& GunNames();
const std::array<const char*, 15>& SkinNames();
std::string Name(ShopKind kind, int id);

// The item's level in the game state, 0 (logged) for an unknown item.
int Level(ShopKind kind, int id);
std::vector<int>& Levels(ShopKind kind);
// The equipped item of the kind: idWp, idGun or idSkin.
int& Equipped(ShopKind kind);

// The stat texts of ROW (level - 1; 0 while locked): weapons damage, crit %, attack speed, effect chance % ("None"
// for weapon 0); guns damage, crit %, attack speed, magazine; skins damage, health, dodge %, special % (skin 0 its
// attack-speed bonus, with "%" only when SKIN0PERCENT).
std::array<std::string, 4> StatTexts(ShopKind kind, int id, int row, bool skin0Percent);

} // namespace shop_items
