/*
 * Spaces buttons 128 apart in y along a sine that repeats every ten.
 */
#include "map_geometry.h"

#include <cmath>

Vec MapGeometry::button(int index) {
    constexpr double kTwoPi = 6.283185307179586;
    double step = kPageHeight / kButtons;
    double phase = kTwoPi * 3 * index / kButtons;
    return {kWidth / 2 + 240 * std::sin(phase), 110 + step * index};
}
