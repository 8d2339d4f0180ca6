#pragma once

#include <array>

namespace levelgen {

// The board's own units; the frame shows it scaled by kFrameWidth / kBoardWidth.
inline constexpr int kRows = 100;
inline constexpr int kCols = 10;
inline constexpr double kRadius = 50.0;
inline constexpr double kPitch = 1.733 * kRadius;
inline constexpr double kBoardWidth = 21 * kRadius;
inline constexpr double kBoardHeight = kPitch * kRows + 2 * kRadius;
inline constexpr double kHitDistance = 0.8 * 2 * kRadius;
inline constexpr double kPunctureDistance = 1.45 * kHitDistance;
inline constexpr double kFrameWidth = 720.0;
inline constexpr double kBoardScale = kFrameWidth / kBoardWidth;

struct Point {
    double x = 0;
    double y = 0;
};

struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
};

Point cellCentre(int row, int col);
double distance(Point a, Point b);
bool onGrid(int row, int col);
// The fixed order every search of the game visits neighbours in.
std::array<Cell, 6> neighbours(int row, int col);

}  // namespace levelgen
