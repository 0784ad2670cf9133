#pragma once
// The arena fighter's answers to its animation events: melee weapons 0 to 6 and guns 0 to 6, in the hero's
// row format, so that WeaponHitTable::RunRow carries them out.
#include "hero/WeaponHitTable.h"

#include <span>

class ArenaHitTable {
  public:
    ArenaHitTable() = delete;
    static std::span<const WeaponHitRow> Rows();
    // The second fighter's rows for the heavy weapons 7 to 11 on "attack" (outside the jump attack) and
    // "attackS", tried before Rows(); a row without actions does nothing.
    static std::span<const WeaponHitRow> HeavyRows();
};
