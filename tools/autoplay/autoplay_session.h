#pragma once

#include <iosfwd>
#include <optional>

// What the game program's --autoplay asks for.
struct AutoplayRequest {
    int firstLevel = 1;
    int lastLevel = 1;
    int dragon = 1;  // BubbleDragonType
    int item = 0;    // bonus item, 0 none
    std::optional<unsigned> seed;
    // Through the real screens between levels, with figures at every return to the map.
    bool soak = false;
    // The human-paced player instead of the planner that tries every aim.
    bool human = false;
};

// Launches the game (headless: the caller has set up the renderer and audio),
// then plays each level of the request with the reference player at full speed,
// one JSON result line per level on `out`; a soak goes through the screens
// (see SoakSession). Returns the exit code: 0, or 1 when the game could not
// start or the soak failed.
int runAutoplay(const AutoplayRequest& request, std::ostream& out);
