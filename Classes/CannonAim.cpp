#include "CannonAim.h"

#include <cmath>

#include "rules/cannon_aim.h"
#include "rules/shot_flight.h"

// The turn uses the board's value of pi, not the library's.
bool CannonAim::aimAt(engine::Vec2 cannon, engine::Vec2 point) {
    if (point.y <= cannon.y) return false;
    m_turn = rules::cannonTurn({cannon.x, cannon.y}, {point.x, point.y});
    m_angle = 90 - m_turn;
    const float radians = m_angle * 2 * rules::kPi / 360;
    m_direction = {std::cos(radians), std::sin(radians)};
    return true;
}
