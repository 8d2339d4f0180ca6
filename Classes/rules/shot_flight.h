#pragma once

#include <algorithm>

#include "rules/board_geometry.h"

// How a fired bubble crosses the board, in the board's units and in single
// precision: a frame's flight is cut into sub-steps shorter than a radius, so
// no cell is jumped over; after each the cells in reach are tested.
namespace rules {

// 60 x 60 units a second.
inline constexpr float kShotSpeed = 60 * 60;
inline constexpr float kSubStep = 40;
// The game's own rounding of pi, which tilts a straight-up shot by a hair.
inline constexpr float kPi = 3.1416f;
// The cells a moving bubble can reach lie within two radii of it.
inline constexpr float kReach = 2 * kRadius;
inline constexpr float kHitDistance = 0.8f * 2 * kRadius;
// Glass and dragons burst a little farther out than a bubble stops.
inline constexpr float kPassingBurstDistance = 1.45f * kHitDistance;

struct Heading {
    float cos = 0;
    float sin = 0;
};

// 90 degrees is straight up.
Heading headingOf(float degrees);
// A shot more than a row above the highest row searched has left the board.
bool aboveBoard(float y, int top);
// Moves p one sub-step of `step` units, bouncing off the side walls (which
// turns cos round); true when it reached the ceiling, where it stops.
bool flightSubStep(Point& p, float& cos, float sin, float step);

// Flies `budget` units in sub-steps; subStep(length) answers false once the
// bubble has hit something, which ends the frame's flight.
template <class SubStep>
void flyFrame(float budget, SubStep subStep) {
    float step = kSubStep;
    while (budget > 0) {
        if (step > budget) step = budget;
        if (!subStep(step)) return;
        budget -= kSubStep;
    }
}

enum class Contact {
    None,
    Bursts,  // glass or a trapped dragon, burst in passing
    Stops,
};
// What a bubble `gap` units away from a cell holding `code` meets.
Contact contactWith(int code, float gap);

// Visits the cells within reach of p in rows `from` to `to`, walking up the
// board (row numbers falling) or down it, columns left to right. The first row
// beyond reach in the walking direction ends the walk, rows not yet in reach
// are skipped; likewise the columns. Stops when visit(row, col) answers true.
template <class Visit>
bool scanNear(Point p, int from, int to, bool upward, Visit visit) {
    for (int row = from; upward ? row >= to : row <= to; row += upward ? -1 : 1) {
        float above = cellCentre(row, 0).y - p.y;
        float ahead = upward ? above : -above;
        if (ahead > kReach) break;
        if (ahead < -kReach) continue;
        for (int col = 0; col < kColumns; ++col) {
            float x = cellCentre(row, col).x;
            if (p.x - x > kReach) continue;
            if (x - p.x > kReach) break;
            if (visit(row, col)) return true;
        }
    }
    return false;
}

// The empty cell nearest a stopped bubble, from the row above `top` to the row
// below `bottom`; ties go to the cell met first: the upper row, then the left
// column. (-1, -1) when none is in reach.
template <class IsEmpty>
CellIndex dockingCell(Point p, int top, int bottom, IsEmpty isEmpty) {
    CellIndex best{-1, -1};
    float bestGap = 65536;
    scanNear(p, std::max(top - 1, 0), std::min(bottom + 1, kRows - 1), false, [&](int row, int col) {
        const float gap = distance(cellCentre(row, col), p);
        if (isEmpty(row, col) && gap < bestGap) {
            best = {row, col};
            bestGap = gap;
        }
        return false;
    });
    return best;
}

}  // namespace rules
