#pragma once

#include <vector>

#include "BoardGeometry.h"
#include "engine/core/geometry.h"
#include "rules/board_model.h"

class GameZone;

// Chooses the reference player's next shot: every aim of the cannon with the
// current bubble, and with the next one after a swap, is played on the board's
// rule model and the boards after them compared.
class ShotPlanner {
public:
    struct Plan {
        float angle = 90;                       // aim angle in degrees, 90 straight up
        bool swap = false;                      // swap first: the next bubble makes the better shot
        double gain = 0;                        // how much better the board looks after the shot
        BoardGeometry::CellIndex dock{-1, -1};  // where the model saw the shot settle
    };

    // `start` is the shot origin in board coordinates; `lowestEdge` the lower
    // edge of the lowest row in frame units.
    Plan choose(const GameZone& board, engine::Vec2 start, int current, int next, float lowestEdge,
                bool swapAllowed);

    // The aims tried, from far right to far left.
    static std::vector<float> aims();

private:
    struct Tried {
        float angle;
        BoardGeometry::CellIndex dock;
        double gain;
    };

    // The best aim for one bubble; its gain is the best found.
    Plan bestFor(const GameZone& board, engine::Vec2 start, int code, float lowestEdge);
    static double gainOf(const rules::BoardModel& board, const rules::BoardModel& after,
                         BoardGeometry::CellIndex dock, int code, double before, float lowestEdge);
    // Among the aims as good as the best, the middle of the widest run that docks in the same cell.
    static const Tried& steadiest(const std::vector<Tried>& tried, double best);
};
