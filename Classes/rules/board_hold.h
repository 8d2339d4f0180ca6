#pragma once

#include <algorithm>
#include <cstdint>

#include "rules/board_geometry.h"

// What holds on to the board: every bubble reached from row top - 2 through
// bubbles, rows above top - 3 never looked at. The rest has lost its hold.
namespace rules {

inline constexpr int kRowsSearchedAboveTop = 3;
inline constexpr int8_t kHeld = 1;
inline constexpr int8_t kEmptyVisited = 2;

// Marks from one cell on; a cell already marked is not entered again.
template <class IsEmpty, class MarkOf>
void markHeldFrom(int row, int col, int top, int bottom, IsEmpty isEmpty, MarkOf markOf) {
    if (row < 0 || row < top - kRowsSearchedAboveTop || row > bottom || col < 0 || col >= kColumns) return;
    int8_t& mark = markOf(row, col);
    if (mark != 0) return;
    if (isEmpty(row, col)) {
        mark = kEmptyVisited;
        return;
    }
    mark = kHeld;
    for (const CellIndex n : neighbours(row, col)) markHeldFrom(n.row, n.col, top, bottom, isEmpty, markOf);
}

// isEmpty(row, col) tells an empty cell; markOf(row, col) is the cell's mark, 0 until visited.
template <class IsEmpty, class MarkOf>
void markHeld(int top, int bottom, IsEmpty isEmpty, MarkOf markOf) {
    const int seedRow = std::max(top - 2, 0);
    for (int col = 0; col < kColumns; ++col) markHeldFrom(seedRow, col, top, bottom, isEmpty, markOf);
}

}  // namespace rules
