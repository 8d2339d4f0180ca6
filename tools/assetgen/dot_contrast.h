#pragma once

#include <string>
#include <vector>

#include "asset.h"

// How well each aiming dot stands out from each game background, measured on the pictures the
// table paints. Luminance is the relative luminance of sRGB (0 black, 1 white); contrast is the
// ratio (L1 + 0.05) / (L2 + 0.05) of the lighter to the darker, 1 to 21.
class DotContrast {
public:
    struct Figure {
        std::string dot;         // "aiming01.png"
        std::string background;  // "map/bgGame1.jpg"
        double core = 0;         // the dot's core luminance
        double ring = 0;         // its outline's luminance
        double darkest = 0;      // the background's luminance range where the line runs
        double brightest = 0;
        // The least, over the background's pixels there, of the better of core and outline contrast.
        double worst = 0;
    };

    // Every dot over every background, dimmed as the game scene dims it.
    static std::vector<Figure> measure(const std::vector<Asset>& table);
    // A table of the figures, one line each.
    static std::string report(const std::vector<Figure>& figures);
};
