#pragma once

#include "rules/board_geometry.h"

// How the cannon turns towards a point, in the frame's units, y up.
namespace rules {

// The shot leaves from this far off the cannon's pivot.
inline constexpr Point kMuzzleOffset{1.5f, 8};
// Degrees either side of straight up.
inline constexpr float kMaxTurn = 75;

// Degrees clockwise from straight up that aim the cannon at `target`; the shot's
// angle is 90 less this.
float cannonTurn(Point cannon, Point target);

}  // namespace rules
