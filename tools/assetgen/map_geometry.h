#pragma once

#include "geometry.h"

// Where the 30 level buttons of one map page sit; pages repeat every kPageHeight, so the
// path is periodic and the map picture of one page tiles.
class MapGeometry {
public:
    static constexpr int kButtons = 30;
    static constexpr double kPageHeight = 3840;
    static constexpr double kWidth = 800;

    static constexpr int kLevels = 200;
    // The map's end piece stands from a little under the last button to above the map's top.
    static constexpr double kEndBelowLast = 130;
    static constexpr double kEndWidth = 400, kEndHeight = 640;  // drawn twice as large

    static Vec button(int index);  // index from 0; may run past one page
    static Vec lastButton() { return button(kLevels - 1); }
};
