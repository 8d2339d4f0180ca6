/*
 * Compares per-level statistics with fixed thresholds and returns the violations as text lines.
 * check first looks for missing levels, then runs its rules on the entries that exist, so one
 * level can yield several lines. neighbourShots gives the spike rule its baseline, and nothing is
 * kept between calls.
 */
#include "tools/autoplay/level_gate.h"

#include <algorithm>
#include <cstdio>

namespace {

// Both values arrive as double, also the run counts, so a pattern needs one %d for the level and
// then only %f forms.
std::string format(const char* pattern, int level, double a, double b) {
    char text[200];
    std::snprintf(text, sizeof text, pattern, level, a, b);
    return text;
}

}  // namespace

double LevelGate::neighbourShots(const std::map<int, LevelStats>& stats, int level) {
    std::vector<double> around;
    for (int other = level - kNeighbours; other <= level + kNeighbours; ++other) {
        auto found = stats.find(other);
        if (other != level && found != stats.end()) around.push_back(found->second.medianShots);
    }
    if (around.empty()) return 0;
    std::sort(around.begin(), around.end());
    // With an even number of neighbours this is the upper of the two middle values: 4, 6, 9 and 12
    // give 9.
    return around[around.size() / 2];
}

std::vector<std::string> LevelGate::check(const std::map<int, LevelStats>& stats, int runs, int lastLevel) {
    std::vector<std::string> faults;
    for (int level = 1; level <= lastLevel; ++level)
        if (stats.count(level) == 0) faults.push_back(format("level %d: no result", level, 0, 0));
    for (const auto& [level, s] : stats) {
        if (s.runs != runs)
            faults.push_back(format("level %d: %.0f runs, expected %.0f", level, s.runs, runs));
        if (s.winRate() < kLeastWinRate)
            faults.push_back(format("level %d: won %.0f%% of runs, needs %.0f%%", level, s.winRate() * 100,
                                    kLeastWinRate * 100));
        if (level <= kEasyLevels && s.medianShots > kEasyShots)
            faults.push_back(format("level %d: %.1f median shots, an early level needs at most %.0f", level,
                                    s.medianShots, kEasyShots));
        if (level <= kEasyLevels && s.closestEdge < kEasyEdge)
            faults.push_back(
                format("level %d: the bubbles came down to %.0f, an early level stays above %.0f", level,
                       s.closestEdge, kEasyEdge));
        const double around = neighbourShots(stats, level);
        // With neighbours at 7 the limit is 7 * 2 + 6 = 20, so 20 passes and 20.5 does not. A
        // baseline of 0 means that no neighbour has results, and the rule is skipped.
        if (around > 0 && s.medianShots > around * kSpikeFactor + kSpikeSlack)
            faults.push_back(format("level %d: %.1f median shots, far above its neighbours' %.1f", level,
                                    s.medianShots, around));
    }
    return faults;
}
