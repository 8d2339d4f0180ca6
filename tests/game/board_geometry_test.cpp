/*
 * Pins down the board's staggered grid: where cell centres lie, and the order in which a cell's
 * six neighbours are listed. Both tests compare the geometry with fixed tables.
 */
#include <gtest/gtest.h>

#include "BoardGeometry.h"

namespace {

using Cell = BoardGeometry::CellIndex;

TEST(BoardGeometry, OddRowsShiftRightAndRowsStepDownByOnePitch) {
    struct Case {
        int row, col;
        float x, y;
    };
    // Rows are 86.65 apart: 8715 - 99 * 86.65 = 136.65 for the last one. Odd rows add 50 to x, so
    // column 9 moves from 950 to 1000.
    const Case cases[] = {{0, 0, 50, 8715}, {0, 9, 950, 8715}, {1, 0, 100, 8628.35f}, {99, 9, 1000, 136.65f}};
    BoardGeometry geometry;
    for (const Case& c : cases) {
        engine::Vec2 centre = geometry.centre(c.row, c.col);
        EXPECT_FLOAT_EQ(centre.x, c.x) << c.row << "," << c.col;
        EXPECT_NEAR(centre.y, c.y, 1e-3) << c.row << "," << c.col;
    }
    EXPECT_EQ(BoardGeometry::kWidth, 1050);
    EXPECT_NEAR(BoardGeometry::kHeight, 8765, 1e-3);
}

TEST(BoardGeometry, NeighboursComeInOneOrderAboveBesideBelow) {
    struct Case {
        Cell cell;
        std::array<Cell, 6> neighbours;
    };
    // Above and below, an even row touches columns col - 1 and col, an odd row col and col + 1.
    const Case cases[] = {
        {{2, 3}, {{{1, 2}, {1, 3}, {2, 2}, {2, 4}, {3, 2}, {3, 3}}}},
        {{1, 3}, {{{0, 3}, {0, 4}, {1, 2}, {1, 4}, {2, 3}, {2, 4}}}},
        // Off the grid at the edges; the searches drop those.
        {{0, 0}, {{{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoardGeometry::neighbours(c.cell.row, c.cell.col), c.neighbours)
            << c.cell.row << "," << c.cell.col;
}

}  // namespace
