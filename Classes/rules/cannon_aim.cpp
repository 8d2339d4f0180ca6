/*
 * Measures the cannon's turn as the arc tangent of sideways over upright distance.
 */
#include "rules/cannon_aim.h"

#include <algorithm>
#include <cmath>

#include "rules/float_math.h"
#include "rules/shot_flight.h"

namespace rules {

float cannonTurn(Point cannon, Point target) {
    // The upright distance loses its sign, so a target below the cannon aims as if mirrored above
    // it.
    float turn = atanOf((target.x - cannon.x) / std::fabs(target.y - cannon.y)) * 180 / kPi;
    return std::clamp(turn, -kMaxTurn, kMaxTurn);
}

}  // namespace rules
