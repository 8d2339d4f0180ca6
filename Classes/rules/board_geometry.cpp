#include "rules/board_geometry.h"

#include <cmath>

namespace rules {

// The row's offset is factor times row times radius, in that order: the rounding is the board's.
Point cellCentre(int row, int col) {
    auto r = static_cast<float>(row);
    auto c = static_cast<float>(col);
    return {kRadius + static_cast<float>(row % 2) * kRadius + 2 * kRadius * c,
            kBoardHeight - kRadius - r * kPitchFactor * kRadius};
}

float distance(Point a, Point b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

std::array<CellIndex, 6> neighbours(int row, int col) {
    const int shift = row % 2;
    return {{{row - 1, col - 1 + shift},
             {row - 1, col + shift},
             {row, col - 1},
             {row, col + 1},
             {row + 1, col - 1 + shift},
             {row + 1, col + shift}}};
}

}  // namespace rules
