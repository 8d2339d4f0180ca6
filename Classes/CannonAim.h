#pragma once

#include "engine/core/geometry.h"

// Where the cannon points: its turn from straight up (degrees, clockwise), the
// angle a shot leaves at (90 straight up) and the direction it leaves in.
class CannonAim {
public:
    // Towards a point above the cannon's centre; false, and unchanged, for one at or below it.
    bool aimAt(engine::Vec2 cannon, engine::Vec2 point);

    float turn() const { return m_turn; }
    float angle() const { return m_angle; }
    engine::Vec2 direction() const { return m_direction; }

private:
    float m_turn = 0;
    float m_angle = 90;
    engine::Vec2 m_direction{0, 1};
};
