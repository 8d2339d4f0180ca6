#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/autoplay/level_stats.h"

// What the level file must give the reference player: every level won in at
// least four runs of five, the first levels easy, and no level far harder than
// its neighbours. One line per fault.
class LevelGate {
public:
    static constexpr double kLeastWinRate = 0.8;
    // Levels 1 to 10 are won quickly and never come near the lose line.
    static constexpr int kEasyLevels = 10;
    static constexpr double kEasyShots = 8;
    static constexpr double kEasyEdge = 650;
    // A level's median shots against the median of the levels around it.
    static constexpr int kNeighbours = 5;
    static constexpr double kSpikeFactor = 2.0;
    static constexpr double kSpikeSlack = 6;

    // Every level in `stats` must have `runs` results, and levels 1 to `lastLevel` must all be there
    // (0: any levels).
    static std::vector<std::string> check(const std::map<int, LevelStats>& stats, int runs, int lastLevel);
    // The median of the median shots of the levels within kNeighbours, the level itself left out.
    static double neighbourShots(const std::map<int, LevelStats>& stats, int level);
};
