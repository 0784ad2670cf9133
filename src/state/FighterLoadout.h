#pragma once
// What a fighter takes into a fight — its weapon, gun and skin with their levels, its pet, its talents and its
// zodiac sign — and the one rule for the stats they give. The hero in play and the shop's summary both read
// Stats(); a fighter of another player is given the loadout its owner sends.
#include "state/GameManager.h"
#include "state/GunKind.h"
#include "state/WeaponKind.h"

#include <array>

// The stats of a loadout. Percentages are whole percent; health and attack speeds are single-precision floats.
struct LoadoutStats {
    // What the skin gives, by its bonus kind; the talent Smart adds to the dodge.
    int dodge = 0;
    int damageSkin = 0;
    float healthSkin = 0.f;
    int percentDmgSkin = 0; // the skin's part of percentDmg, all that the pet's beam takes
    // Bonuses of the skin and the pet.
    int percentDmg = 0;
    float percentHp = 0.f;
    int percentCrit = 0;
    float percentatkSpeed = 0.f;     // skin 0: added to the attack speeds the skeletons play at
    float percentatkSpeedShop = 0.f; // skin 0: added to the attack speeds the shop shows

    float health = 0.f;   // the full health: skin, player level, the bonuses and the talent Scars
    int damagePlayer = 0; // what the skin and the player level add to every weapon and gun hit

    // The weapon with the talents Fury (damage) and Cleave (critical chance).
    int damageWp = 0;
    int critWp = 0;
    float atkSpeedWp = 0.f;     // percent of the skeleton's speed
    float atkSpeedWpShop = 0.f; // as the shop shows it
    int effChanceWp = 0;        // chance of the weapon's hit effect

    // The gun with the talents Pierce (damage) and Annihilation (critical chance). The gun's table damage is
    // kept apart for the pet's beam, which adds only the player's part to it.
    int tableDamageGun = 0;
    int damageGun = 0;
    int critGun = 0;
    float atkSpeedGun = 0.f;
    float atkSpeedGunShop = 0.f;
    int numberBulletGun = 0;

    float speedPercent = 0.f; // the talent Explorer

    // The sign's power and duration at its level; 0 without a sign.
    float signPower = 0.f;
    float signTime = 0.f;
};

struct FighterLoadout {
    int weapon = WeaponKind::kPunch;
    int weaponLevel = 1; // 0: not owned, read as level 1
    int gun = GunKind::kPistol;
    int gunLevel = 1;
    int skin = -1; // -1: none
    int skinLevel = 0;
    int pet = -1; // negative: none
    int playerLevel = 1;
    std::array<int, GameManager::kTalentWpCount> talentWp{};
    std::array<int, GameManager::kTalentGunCount> talentGun{};
    std::array<int, GameManager::kTalentDefCount> talentDef{};
    int sign = -1; // -1: none
    int signLevel = 0;
    // The co-op fighter's rule: skin 14's special is a damage bonus there (the hero takes none from it).
    bool coop = false;

    // Skin 0's attack speed bonus as the shop shows it, by level slot.
    static const std::array<float, 10> showatkspeedShop;

    // The local player's loadout as the game state holds it.
    static FighterLoadout FromSave();

    LoadoutStats Stats() const;
};
