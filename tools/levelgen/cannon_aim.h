#pragma once

#include "board.h"
#include "shot_simulator.h"

namespace levelgen {

// Where the game frame stands when a guide fires: frame units, y up.
struct CannonPose {
    float cannonY = 330;
    float descent = 0;  // how far the board has sunk below its line since it was placed
};

// A shot fired by a guide that turned the cannon towards a point of the frame.
Shot aimedShot(rules::Point frameTarget, const CannonPose& pose, const Board& board, int code,
               float firstFrameBudget);

}  // namespace levelgen
