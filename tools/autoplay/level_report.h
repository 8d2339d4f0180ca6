#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/autoplay/level_stats.h"

// The level check's report: a Markdown table with both players side by side
// and a plot of win rate, median shots, median seconds and closest approach to
// the lose line over the levels.
class LevelReport {
public:
    struct Curves {
        std::map<int, LevelStats> superhuman;
        std::map<int, LevelStats> human;
    };
    struct Summary {
        int seeds = 0;
        int humanSeeds = 0;
        int firstSeed = 1;  // both players' seeds run from here
        std::set<int> hard;
        double wallSeconds = 0;  // of the whole check; 0 when not measured
    };

    static std::string markdown(const Curves& curves, const std::vector<std::string>& faults,
                                const Summary& summary, const std::string& plotName);
    // False when the picture cannot be written.
    static bool plot(const Curves& curves, const std::string& path);
};
