#pragma once
// What the hero's hits reach on a live enemy: its damage entry and the statuses a weapon puts on it. The enemy
// component implements it; the folders that deal hits sit below the enemies', so they know the enemy only
// through this.
#include "combat/Hit.h"

class MeleeTarget {
  public:
    virtual ~MeleeTarget() = default;

    // A dead enemy is still listed while it fades; the scans pass it by.
    virtual bool Dead() const = 0;
    virtual void Hit_Player(const Hit& hit) = 0;
    virtual void Slow() = 0;
    virtual void Fire(int dmg) = 0;
    virtual void Ice() = 0;
    virtual void Sock() = 0;
};
