/*
 * Moves a shot by small steps, turning it at the side walls and ending it at the ceiling, and
 * decides by distance what a cell does to it.
 */
#include "rules/shot_flight.h"

#include <cmath>

#include "rules/bubble_codes.h"

namespace rules {

namespace {
constexpr float kDegreesToRadians = 2 * kPi / 360;
}  // namespace

Heading headingOf(float degrees) {
    return {std::cos(degrees * kDegreesToRadians), std::sin(degrees * kDegreesToRadians)};
}

bool aboveBoard(float y, int top) { return y > cellCentre(top, 0).y + kRowPitch; }

bool flightSubStep(Point& p, float& cos, float sin, float step) {
    float dx = cos * step;
    float dy = sin * step;
    bool ceiling = false;
    if (p.x + dx <= kRadius) {
        // The step is cut short at the wall and the height shrinks in proportion. From x 70 with
        // cos -0.8, sin 0.6 and step 40, dx becomes -20 and dy 15, then cos turns to 0.8.
        dx = kRadius - p.x;
        dy = sin * dx / cos;
        cos = -cos;
    }
    if (p.x + cos * step >= kBoardWidth - kRadius) {
        dx = (kBoardWidth - kRadius) - p.x;
        dy = sin * dx / cos;
        cos = -cos;
    }
    if (p.y + dy >= kBoardHeight - kRadius) {
        dy = (kBoardHeight - kRadius) - p.y;
        dx = cos * dy / sin;
        ceiling = true;
    }
    p.x += dx;
    p.y += dy;
    return ceiling;
}

Contact contactWith(int code, float gap) {
    // Tested first, so glass bursts even within stopping distance. At a gap of 90 glass bursts
    // (limit 116) but a coloured bubble does nothing (limit 80).
    if ((code == kGlass || code == kTrappedDragon) && gap < kPassingBurstDistance) return Contact::Bursts;
    return code > kEmpty && gap < kHitDistance ? Contact::Stops : Contact::None;
}

}  // namespace rules
