#pragma once
// An item stat table by [item][level slot] that knows its own name, so a read outside it says which table it
// missed. The shops never hand out an id or a level outside the tables, but a damaged save can: an unknown item
// is logged and reads as 0, and a level outside the item's row is logged and reads the nearest level, so an
// equipped item at level 0 works as at level 1 (a zero attack speed would freeze the hero's skeleton).
#include "platform/core/Log.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

template <class T, std::size_t Rows> class StatTable : public std::array<std::vector<T>, Rows> {
  public:
    using Cells = std::array<std::vector<T>, Rows>;

    StatTable(const char* name, Cells cells) : Cells(std::move(cells)), name_(name) {}

    const char* name() const { return name_; }

    // The cell of item ROW at level slot COLUMN, read as described above.
    T At(int row, int column) const {
        if (row < 0 || static_cast<std::size_t>(row) >= Rows || (*this)[static_cast<std::size_t>(row)].empty()) {
            engine::Log::Error("{}: no item {}; using 0", name_, row);
            return T{};
        }
        const std::vector<T>& cells = (*this)[static_cast<std::size_t>(row)];
        const int last = static_cast<int>(cells.size()) - 1;
        if (column < 0 || column > last) {
            const int nearest = std::clamp(column, 0, last);
            engine::Log::Error("{}: item {} has no entry {}; using entry {}", name_, row, column, nearest);
            column = nearest;
        }
        return cells[static_cast<std::size_t>(column)];
    }

  private:
    const char* name_;
};
