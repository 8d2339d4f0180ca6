#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/autoplay/level_stats.h"

// The difficulty curve the human-paced player must show over the levels: the
// first levels nearly always won, then a gentle fall with no cliffs except at
// a few listed hard levels, more shots as the levels go on, a level a few
// minutes long at most, and a dragon in sight from the start. One line per fault.
class HumanCurve {
public:
    static constexpr int kFirstLevels = 10;
    static constexpr double kFirstWinRate = 0.95;
    static constexpr int kEarlyLevels = 30;
    static constexpr double kEarlyWinRate = 0.85;
    static constexpr double kLeastWinRate = 0.35;
    // Two neighbours may not both be won less often than this.
    static constexpr double kHardPairRate = 0.5;
    static constexpr double kLargestStep = 0.25;
    // Hard levels come at most once in every ten (levels 1-10, 11-20, ...).
    static constexpr int kHardSpacing = 10;
    // Median shots of the first level played without a guide (a guide level is won by its guided
    // shots), and the mean of the last ten levels' medians.
    static constexpr double kFirstShotsLow = 3;
    static constexpr double kFirstShotsHigh = 8;
    static constexpr int kLastBlock = 10;
    static constexpr double kLastShotsLow = 25;
    static constexpr double kLastShotsHigh = 40;
    // Median game seconds of a won run.
    static constexpr double kShortestWin = 20;
    static constexpr double kLongestWin = 180;
    // The guide levels teach one shot each and are won in a handful of them: a person at about
    // three seconds a shot cannot take 20 s over them, so the shortest-win rule starts after them.
    static constexpr int kGuideLevels = 4;
    static constexpr int kFirstUnguided = kGuideLevels + 1;
    // After the early levels the win rate falls: the last twenty levels are won
    // less often on average than the twenty after the early ones.
    static constexpr int kTrendBlock = 20;

    // Every level in `stats` must have `runs` results; levels 1 to `lastLevel` must all be there
    // (0: any levels, and the rules about the last levels are left out).
    static std::vector<std::string> check(const std::map<int, LevelStats>& stats, int runs, int lastLevel,
                                          const std::set<int>& hard);

private:
    static void checkLevel(const LevelStats& s, bool hard, std::vector<std::string>& faults);
    static void checkNeighbours(const LevelStats& a, const LevelStats& b, const std::set<int>& hard,
                                std::vector<std::string>& faults);
    static void checkShape(const std::map<int, LevelStats>& stats, int lastLevel, const std::set<int>& hard,
                           std::vector<std::string>& faults);
};
