#pragma once

#include <map>
#include <vector>

#include "tools/autoplay/level_result.h"

// The reference player's results of one level over all seeds.
struct LevelStats {
    int level = 0;
    int runs = 0;
    int wins = 0;
    double medianShots = 0;
    double medianSeconds = 0;
    // The closest the bubbles came to the lose line (450) in any run, frame units.
    double closestEdge = 0;
    double medianWonShots = 0;  // of the won runs only; 0 without a win
    double medianWonSeconds = 0;
    int fewestInSight = 0;  // the fewest trapped dragons on screen at the start of any run

    double winRate() const { return runs == 0 ? 0 : static_cast<double>(wins) / runs; }

    // One entry per level that has results, by level.
    static std::map<int, LevelStats> collect(const std::vector<LevelResult>& results);
};
