#pragma once
// One blow, as its attacker deals it: the damage before the target's spread, the hit code, whether it is a gun or a
// skill hit, and everything the attacker adds of its own (talents, zodiac sign, pickups, combo tier). The target
// applies it with its own rules: which hits can hurt it, when it rolls, how its state (health, first hit, kind)
// turns a bonus on. A target tells the attacker back only through `by`.
#include <optional>

class HitSource;

// The attacker's bonuses as they stood when the hit was dealt. A percentage that is empty does not apply; the
// target decides whether one that is set applies to it.
struct HitBonuses {
    std::optional<float> battleTrance; // gun hits while the hero is in its rage
    std::optional<float> doubleEdged;  // melee hits
    std::optional<float> freshBlood;   // the first melee hit on a target
    float merciless = 0.f;             // melee hits on a target at 2/5 of its health or less
    std::optional<float> assasin;      // any hit while the window that critical hits open is open
    bool opensCritWindow = false;      // a hit that is no head shot opens (or keeps open) that window
    float headshot = 0.f;              // the chance in 100 that a rolled gun hit is a head shot
    bool doubleDamage = false;         // the damage pickup: 3/2
    std::optional<float> lion;         // the Lion sign's percentage
    int combo = 0;                     // the combo tier: each adds 1/20
    float savagery = 0.f;              // a factor, for gun hits on the kinds that take it
};

struct Hit {
    // Codes below kFirstRolled roll critical and head shot; kBurnTick and up keep the target's last roll.
    static constexpr int kFirstRolled = 10;
    static constexpr int kBurnTick = 10;
    // Blasts, thorns, pets, towers, the whip blade: no combo, and hurts kinds that turn direct hits away.
    static constexpr int kIndirect = 20;

    int damage = 0;
    int wayMove = 0; // the hit code; below kFirstRolled it is also the way the target is knocked
    bool isGun = false;
    bool isSkill = false;
    HitBonuses bonuses;
    // Who hears back (a reflected blow, the critical window, the combo); null: the target's own opponent.
    HitSource* by = nullptr;
};
