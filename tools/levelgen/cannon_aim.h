#pragma once

#include "rules/board_model.h"

namespace levelgen {

// How far a bubble flies in one frame of 1/60 s.
inline constexpr float kFlightPerFrame = rules::kShotSpeed / 60;

// Where the game frame stands when a guide fires: frame units, y up.
struct CannonPose {
    float cannonY = 330;
    float descent = 0;  // how far the board has sunk below its line since it was placed
};

// A shot fired by a guide that turned the cannon towards a point of the frame; its first frame
// flies `firstFrameBudget`, which may start anywhere within the frame.
rules::BoardModel::Shot aimedShot(rules::Point frameTarget, const CannonPose& pose,
                                  const rules::BoardModel& board, int code, float firstFrameBudget);

}  // namespace levelgen
