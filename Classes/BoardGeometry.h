#pragma once

#include <array>

#include "engine/core/geometry.h"

// Where the cells of the board are and which cells touch. The board is 100 rows
// of ten cells, row 0 at the top; odd rows sit one radius to the right.
class BoardGeometry {
public:
    static constexpr int kRows = 100;
    static constexpr int kColumns = 10;
    static constexpr float kRadius = 50;
    static constexpr float kRowPitch = 1.733f * kRadius;
    static constexpr float kWidth = 21 * kRadius;
    static constexpr float kHeight = 1.733f * kRadius * kRows + 2 * kRadius;
    // The scale bubble pictures are drawn at to fill a cell.
    static constexpr float kBubbleScale = 1.35f;

    struct CellIndex {
        int row;
        int col;
        constexpr bool operator==(const CellIndex&) const = default;
    };

    BoardGeometry();

    static bool inGrid(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kColumns; }
    // The centre of a cell inside the grid.
    engine::Vec2 centre(int row, int col) const { return m_centres[row][col]; }
    // The six neighbours in the one order every search uses; they may lie
    // outside the grid, each search rejects what is out of its range.
    static std::array<CellIndex, 6> neighbours(int row, int col);

private:
    std::array<std::array<engine::Vec2, kColumns>, kRows> m_centres;
};
