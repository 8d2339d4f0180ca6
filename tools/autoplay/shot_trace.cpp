/*
 * Steps a point along the aim line in short moves, folding it back at the side walls, until it
 * comes close enough to a bubble that stops it or reaches the ceiling. After each step the rows
 * near the point are scanned, and glass and trapped dragons it passes are gathered in the path
 * without stopping it. The stopping point is then turned into the nearest empty cell. Nothing is
 * kept between calls, and the board is only read.
 */
#include "tools/autoplay/shot_trace.h"

#include <algorithm>
#include <cmath>

#include "GameZone.h"
#include "rules/bubble_codes.h"
#include "rules/float_math.h"

namespace {

constexpr float kR = BoardGeometry::kRadius;
constexpr float kHitDistance = 80;
constexpr float kBurstDistance = 116;
// Finer than the board's 40-unit sub-steps: the line is judged, not flown.
constexpr float kStep = 20;
constexpr float kGamePi = 3.1416f;

bool passesThrough(int code) { return code == rules::kGlass || code == rules::kTrappedDragon; }

}  // namespace

float ShotTrace::angleTo(engine::Vec2 start, engine::Vec2 point) {
    return rules::atan2Of(point.y - start.y, point.x - start.x) * 180 / kGamePi;
}

// The bubble's centre turns one radius inside the wall, so the point is reflected across that
// line. A straight aim at the image then meets the real point after one bounce.
engine::Vec2 ShotTrace::mirrored(engine::Vec2 point, int wall) {
    if (wall < 0) return {2 * kR - point.x, point.y};
    if (wall > 0) return {2 * (BoardGeometry::kWidth - kR) - point.x, point.y};
    return point;
}

ShotTrace::Path ShotTrace::follow(const GameZone& board, engine::Vec2 start, float angle, int mostBounces) {
    Path path;
    float dx = std::cos(angle * kGamePi / 180) * kStep;
    const float dy = std::sin(angle * kGamePi / 180) * kStep;
    engine::Vec2 at = start;
    const float ceiling = BoardGeometry::kHeight - kR;
    // Above the top row by a pitch the bubble has left the board and lands nowhere.
    const float gone = board.geometry().centre(board.top(), 0).y + BoardGeometry::kRowPitch;
    // Reaching the ceiling ends the loop without a touch, and a dock is still looked for there.
    while (at.y < ceiling) {
        at = at + engine::Vec2(dx, dy);
        if (at.x <= kR || at.x >= BoardGeometry::kWidth - kR) {
            // The overshoot is reflected, not cut off, so the path keeps its length: a centre 5
            // units past the turning line comes back to 5 units inside it. This comes before the
            // touch test, which therefore sees a point on the board.
            at.x = at.x <= kR ? 2 * kR - at.x : 2 * (BoardGeometry::kWidth - kR) - at.x;
            dx = -dx;
            // The dock is still (-1, -1) here, while cells already gathered in `burst` stay. With
            // `mostBounces` 0 the first wall ends the path.
            if (++path.bounces > mostBounces) return path;
        }
        if (at.y > gone) return path;
        if (touches(board, at, path)) break;
    }
    path.dock = nearestEmpty(board, at);
    return path;
}

bool ShotTrace::touches(const GameZone& board, engine::Vec2 at, Path& path) {
    bool hit = false;
    // Row numbers fall as y rises, so the scan climbs: rows too far below are skipped, and the
    // first one too far above ends it.
    for (int row = board.bottom(); row >= std::max(board.top() - 1, 0); --row) {
        const float rowY = board.geometry().centre(row, 0).y;
        if (rowY - at.y > 2 * kR) break;
        if (at.y - rowY > 2 * kR) continue;
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            const int code = board.cell(row, col).code;
            if (code == 0) continue;
            const float d = board.geometry().centre(row, col).distance(at);
            if (passesThrough(code)) {
                const BoardGeometry::CellIndex cell{row, col};
                // Steps are much shorter than the burst distance, so the same cell is met on
                // several of them and must be listed once.
                if (d < kBurstDistance &&
                    std::find(path.burst.begin(), path.burst.end(), cell) == path.burst.end())
                    path.burst.push_back(cell);
            } else if (d < kHitDistance) {
                // The scan goes on after a hit, so that glass and dragons near the stopping point
                // are still gathered.
                hit = true;
            }
        }
    }
    return hit;
}

BoardGeometry::CellIndex ShotTrace::nearestEmpty(const GameZone& board, engine::Vec2 at) {
    BoardGeometry::CellIndex best{-1, -1};
    // A cell must be nearer than one bubble diameter, otherwise the result stays (-1, -1). Of two
    // cells equally near, the first one scanned is kept.
    float bestDistance = 2 * kR;
    // One row beyond the board's top and bottom rows is searched too, since a bubble may settle
    // just outside them; the limits keep the row within the grid.
    for (int row = std::max(board.top() - 1, 0);
         row <= std::min(board.bottom() + 1, BoardGeometry::kRows - 1); ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            const float d = board.geometry().centre(row, col).distance(at);
            if (board.cell(row, col).code == 0 && d < bestDistance) {
                best = {row, col};
                bestDistance = d;
            }
        }
    return best;
}
