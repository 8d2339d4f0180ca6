#pragma once

#include <array>

// Where the cells of the board are and which cells touch, in the board's own
// units. The board is 100 rows of ten cells, row 0 at the top, y up; odd rows
// sit one radius to the right. Single precision, as the game computes it.
namespace rules {

inline constexpr int kRows = 100;
inline constexpr int kColumns = 10;
inline constexpr float kRadius = 50;
inline constexpr float kPitchFactor = 1.733f;
inline constexpr float kRowPitch = kPitchFactor * kRadius;
inline constexpr float kBoardWidth = 21 * kRadius;
inline constexpr float kBoardHeight = kPitchFactor * kRadius * kRows + 2 * kRadius;
// The frame is this wide; it shows the board scaled to fit.
inline constexpr float kFrameWidth = 720;
inline constexpr float kBoardScale = kFrameWidth / kBoardWidth;
// The frame's line the lowest row is held on.
inline constexpr float kTargetLine = 850;
// The scale bubble pictures are drawn at to fill a cell.
inline constexpr float kBubbleScale = 1.35f;

struct Point {
    float x = 0;
    float y = 0;
};

struct CellIndex {
    int row = 0;
    int col = 0;
    constexpr bool operator==(const CellIndex&) const = default;
};

inline bool inGrid(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kColumns; }
Point cellCentre(int row, int col);
float distance(Point a, Point b);
// The six neighbours in the one order every search uses; they may lie
// outside the grid, each search rejects what is out of its range.
std::array<CellIndex, 6> neighbours(int row, int col);

}  // namespace rules
