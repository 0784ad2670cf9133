#pragma once
// Reads one cell of an item stat table. The shops never hand out an id or a level outside the tables,
// but a damaged save can: an unknown item is logged and reads as 0, and a level outside the item's
// row is logged and reads the nearest level, so an equipped item at level 0 works as at level 1
// (a zero attack speed would freeze the hero's skeleton).
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

template <class T, std::size_t Rows>
T StatAt(const std::array<std::vector<T>, Rows>& table, const char* name, int row, int column) {
    if (row < 0 || static_cast<std::size_t>(row) >= Rows || table[static_cast<std::size_t>(row)].empty()) {
        engine::Log::Error("{}: no item {}; using 0", name, row);
        return T{};
    }
    const std::vector<T>& cells = table[static_cast<std::size_t>(row)];
    const int last = static_cast<int>(cells.size()) - 1;
    if (column < 0 || column > last) {
        const int nearest = std::clamp(column, 0, last);
        engine::Log::Error("{}: item {} has no entry {}; using entry {}", name, row, column, nearest);
        column = nearest;
    }
    return cells[static_cast<std::size_t>(column)];
}

// An entry of a per-item level array of the game state, 0 (logged) outside it.
inline int LevelAt(const std::vector<int>& levels, const char* name, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= levels.size()) {
        engine::Log::Error("{}: no entry {}; using 0", name, index);
        return 0;
    }
    return levels[static_cast<std::size_t>(index)];
}
