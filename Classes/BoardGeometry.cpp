#include "BoardGeometry.h"

BoardGeometry::BoardGeometry() {
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) {
            auto r = static_cast<float>(row);
            auto c = static_cast<float>(col);
            m_centres[row][col] = {kRadius + static_cast<float>(row % 2) * kRadius + 2 * kRadius * c,
                                   kHeight - kRadius - r * 1.733f * kRadius};
        }
}

std::array<BoardGeometry::CellIndex, 6> BoardGeometry::neighbours(int row, int col) {
    int shift = row % 2;
    return {{{row - 1, col - 1 + shift},
             {row - 1, col + shift},
             {row, col - 1},
             {row, col + 1},
             {row + 1, col - 1 + shift},
             {row + 1, col + shift}}};
}
