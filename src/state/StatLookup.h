#pragma once
// Reads an entry of a per-item level array of the game state (GameManager::levelWeapon, levelTalentDef, ...).
// A damaged save can hold an id outside the array: it is logged under the array's own name and reads as 0.
#include "platform/core/Log.h"
#include "state/GameManager.h"

#include <cstddef>
#include <vector>

inline int LevelAt(const std::vector<int>& levels, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) {
        engine::Log::Error("{}: no entry {}; using 0", GameManager::NameOf(levels), index);
        return 0;
    }
    return levels[static_cast<std::size_t>(index)];
}
