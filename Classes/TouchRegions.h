#pragma once

#include <functional>
#include <vector>

#include "engine/core/geometry.h"

// Where a touch of play lands, in the order the places are tried: the first
// place that holds the point takes the touch; none may.
class TouchRegions {
public:
    // A touch's point in the frame and in the cannon layer, where the places are.
    struct Point {
        engine::Vec2 frame;
        engine::Vec2 layer;
    };
    using Holds = std::function<bool(engine::Vec2 layerPoint)>;
    using Act = std::function<void(const Point&)>;

    void add(Holds holds, Act act) { m_regions.push_back({std::move(holds), std::move(act)}); }
    // False when no place holds the point.
    bool route(const Point& point) const;

private:
    struct Region {
        Holds holds;
        Act act;
    };
    std::vector<Region> m_regions;
};
