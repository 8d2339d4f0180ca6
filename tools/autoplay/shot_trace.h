#pragma once

#include <vector>

#include "BoardGeometry.h"
#include "engine/core/geometry.h"

class GameZone;

// A shot's path as a person reads it off the board: a straight line from the
// cannon folded at the side walls, ending at the first bubble it touches. No
// board rule runs; the real board is only read.
class ShotTrace {
public:
    struct Path {
        int bounces = 0;
        BoardGeometry::CellIndex dock{-1, -1};        // the empty cell nearest the stop; (-1, -1) none
        std::vector<BoardGeometry::CellIndex> burst;  // glass and dragons passed close enough to burst
    };

    // `start` in board coordinates, `angle` in degrees (90 straight up). The
    // path stops early, with no dock, once it has bounced more than `mostBounces` times.
    static Path follow(const GameZone& board, engine::Vec2 start, float angle, int mostBounces);
    // The angle from `start` to `point`, both in board coordinates.
    static float angleTo(engine::Vec2 start, engine::Vec2 point);
    // Where to aim to reach `point` off the left (-1) or right (+1) wall; 0 is straight.
    static engine::Vec2 mirrored(engine::Vec2 point, int wall);

private:
    static bool touches(const GameZone& board, engine::Vec2 at, Path& path);
    static BoardGeometry::CellIndex nearestEmpty(const GameZone& board, engine::Vec2 at);
};
