#pragma once
// A weapon's tier, 0 to 5: its level in GameManager::levelWeapon divided by 5. Levels run 1 to 25, so tier 5 is
// reached only at 25; a level outside that range still gives a tier inside it.
#include "state/GameManager.h"

#include <algorithm>
#include <cstddef>

inline int WeaponTier(std::size_t weapon) {
    const auto& levels = GameManager::levelWeapon;
    const int level = weapon < levels.size() ? levels[weapon] : 0;
    return std::clamp(level / 5, 0, 5);
}
