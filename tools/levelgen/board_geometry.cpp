/*
 * Places the cells of a staggered grid in board units, with y growing upwards and row 0 at the
 * top.
 */
#include "board_geometry.h"

#include <cmath>

namespace levelgen {

Point cellCentre(int row, int col) {
    return {kRadius + (row % 2) * kRadius + 2 * kRadius * col, kBoardHeight - kRadius - row * kPitch};
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool onGrid(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }

std::array<Cell, 6> neighbours(int row, int col) {
    // Odd rows sit one radius further right, so they touch col and col + 1 above and below, even
    // rows col - 1 and col; cells off the grid are included.
    const int shift = row % 2;
    return {{{row - 1, col - 1 + shift},
             {row - 1, col + shift},
             {row, col - 1},
             {row, col + 1},
             {row + 1, col - 1 + shift},
             {row + 1, col + shift}}};
}

}  // namespace levelgen
