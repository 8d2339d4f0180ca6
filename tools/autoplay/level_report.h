#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/autoplay/level_stats.h"

// The level check's report: a Markdown table per level and a plot of win
// rate, median shots and closest approach to the lose line over the levels.
class LevelReport {
public:
    struct Summary {
        int runs = 0;
        int seeds = 0;
        double wallSeconds = 0;  // of the whole check; 0 when not measured
    };

    static std::string markdown(const std::map<int, LevelStats>& stats,
                                const std::vector<std::string>& faults, const Summary& summary,
                                const std::string& plotName);
    // False when the picture cannot be written.
    static bool plot(const std::map<int, LevelStats>& stats, const std::string& path);
};
