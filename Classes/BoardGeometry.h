#pragma once

#include <array>

#include "engine/core/geometry.h"
#include "rules/board_geometry.h"

// The board's cells for the game's nodes: the shared geometry with engine
// points, the centres worked out once.
class BoardGeometry {
public:
    static constexpr int kRows = rules::kRows;
    static constexpr int kColumns = rules::kColumns;
    static constexpr float kRadius = rules::kRadius;
    static constexpr float kRowPitch = rules::kRowPitch;
    static constexpr float kWidth = rules::kBoardWidth;
    static constexpr float kHeight = rules::kBoardHeight;
    static constexpr float kBubbleScale = rules::kBubbleScale;

    using CellIndex = rules::CellIndex;

    BoardGeometry();

    static bool inGrid(int row, int col) { return rules::inGrid(row, col); }
    // The centre of a cell inside the grid.
    engine::Vec2 centre(int row, int col) const { return m_centres[row][col]; }
    static std::array<CellIndex, 6> neighbours(int row, int col) { return rules::neighbours(row, col); }
    static rules::Point point(engine::Vec2 p) { return {p.x, p.y}; }
    static engine::Vec2 vec(rules::Point p) { return {p.x, p.y}; }

private:
    std::array<std::array<engine::Vec2, kColumns>, kRows> m_centres;
};
