#pragma once

#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object.h"

class AimingPoint;
class GameZone;
namespace engine {
class Node;
}

// The dotted aiming line: 32 dots creeping outward from the cannon, folded back
// between the board's side walls and cut at the first bubble.
class AimingLine {
public:
    static constexpr int kDots = 32;

    // The dots in `colour`, children of `parent` (the game frame), hidden.
    void init(engine::Node* parent, int colour, engine::Vec2 origin);
    // A special bubble (above 6) gets a random colour instead of its own.
    void takeColour(int code);
    void fadeIn();
    void fadeOut();
    // One frame: origin and direction in the parent's space, the cut length
    // measured along the unfolded ray.
    void advance(GameZone& board, engine::Vec2 origin, engine::Vec2 direction, float length);

    const std::vector<engine::RefPtr<AimingPoint>>& dots() const { return m_dots; }
    int colour() const { return m_colour; }

private:
    void paint();

    std::vector<engine::RefPtr<AimingPoint>> m_dots;
    int m_colour = 0;
};
