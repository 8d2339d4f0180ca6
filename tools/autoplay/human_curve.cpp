/*
 * Tests one player's results against a set of difficulty rules and returns a line of text for each
 * broken one. Absent levels come first, then each level is tested alone and with the next, and
 * last come the rules about the whole run of levels. The helpers append to one shared list, so a
 * fault does not stop the search for more.
 */
#include "tools/autoplay/human_curve.h"

#include <cmath>
#include <cstdio>

namespace {

// All four doubles are passed each time and snprintf ignores the spare ones. Whole numbers arrive
// as doubles too, so a pattern must use %.0f for them, not %d.
std::string say(const char* pattern, double a = 0, double b = 0, double c = 0, double d = 0) {
    char text[240];
    std::snprintf(text, sizeof text, pattern, a, b, c, d);
    return text;
}

// For messages only: the tests compare unrounded rates, so 0.846 fails a limit of 0.85 yet is
// printed as 85.
double percent(double rate) { return std::round(rate * 100); }

// The mean of `value` over levels first to last that have results; NaN when none do.
template <class Value>
double mean(const std::map<int, LevelStats>& stats, int first, int last, Value value) {
    // Levels without results are skipped, not counted as 0: if only 31, 32 and 35 are there, the
    // sum is divided by 3.
    double sum = 0;
    int n = 0;
    for (auto it = stats.lower_bound(first); it != stats.end() && it->first <= last; ++it, ++n)
        sum += value(it->second);
    return n == 0 ? std::nan("") : sum / n;
}

}  // namespace

std::vector<std::string> HumanCurve::check(const std::map<int, LevelStats>& stats, int runs, int lastLevel,
                                           const std::set<int>& hard) {
    std::vector<std::string> faults;
    for (int level = 1; level <= lastLevel; ++level)
        if (stats.count(level) == 0) faults.push_back(say("level %.0f: no human result", level));
    for (const auto& [level, s] : stats) {
        if (s.runs != runs)
            faults.push_back(say("level %.0f: %.0f human runs, expected %.0f", level, s.runs, runs));
        checkLevel(s, hard.count(level) > 0, faults);
        // Looks up level + 1 instead of taking the next entry, so levels on either side of a gap
        // are not compared.
        auto next = stats.find(level + 1);
        if (next != stats.end()) checkNeighbours(s, next->second, hard, faults);
    }
    checkShape(stats, lastLevel, hard, faults);
    return faults;
}

void HumanCurve::checkLevel(const LevelStats& s, bool hard, std::vector<std::string>& faults) {
    const double level = s.level;
    // The bounds are inclusive: level 10 needs 0.95, level 30 needs 0.85 and level 31 needs 0.35.
    const double least = s.level <= kFirstLevels   ? kFirstWinRate
                         : s.level <= kEarlyLevels ? kEarlyWinRate
                                                   : kLeastWinRate;
    if (s.winRate() < least)
        faults.push_back(say("level %.0f: the human won %.0f%% of runs, needs %.0f%%", level,
                             percent(s.winRate()), percent(least)));
    if (hard && s.level <= kEarlyLevels)
        faults.push_back(say("level %.0f: a hard level among the first %.0f", level, kEarlyLevels));
    const bool tooQuick = s.level > kGuideLevels && s.medianWonSeconds < kShortestWin;
    // The median is judged only when there was a win. A 12 s median passes at level 4 but is a
    // fault at level 5.
    if (s.wins > 0 && (tooQuick || s.medianWonSeconds > kLongestWin))
        faults.push_back(say("level %.0f: a human win takes %.1f s, not %.0f s to 3 min", level,
                             s.medianWonSeconds, kShortestWin));
    if (s.fewestInSight < 1)
        faults.push_back(say("level %.0f: no trapped dragon on screen at the start of a run", level));
}

void HumanCurve::checkNeighbours(const LevelStats& a, const LevelStats& b, const std::set<int>& hard,
                                 std::vector<std::string>& faults) {
    // A place in the hard list excuses a pair from the step rule below, not from this one.
    if (a.winRate() < kHardPairRate && b.winRate() < kHardPairRate)
        faults.push_back(say("levels %.0f and %.0f: both won by the human in under %.0f%% of runs", a.level,
                             b.level, percent(kHardPairRate)));
    const bool deliberate = hard.count(a.level) > 0 || hard.count(b.level) > 0;
    // The 1e-9 lets a step of exactly 25 points pass when the subtraction rounds to just over
    // 0.25.
    if (!deliberate && std::abs(a.winRate() - b.winRate()) > kLargestStep + 1e-9)
        faults.push_back(say("levels %.0f and %.0f: the human's win rate steps %.0f points", a.level, b.level,
                             percent(std::abs(a.winRate() - b.winRate()))));
}

void HumanCurve::checkShape(const std::map<int, LevelStats>& stats, int lastLevel, const std::set<int>& hard,
                            std::vector<std::string>& faults) {
    // Integer division numbers the tens: 11 and 20 both give 1 and clash, while 20 and 21 give 1
    // and 2. The test other > level reports a pair once.
    for (const int level : hard)
        for (const int other : hard)
            if (other > level && (other - 1) / kHardSpacing == (level - 1) / kHardSpacing)
                faults.push_back(say("levels %.0f and %.0f: two hard levels in one ten", level, other));
    auto first = stats.find(kFirstUnguided);
    if (first != stats.end() &&
        (first->second.medianWonShots < kFirstShotsLow || first->second.medianWonShots > kFirstShotsHigh))
        faults.push_back(say("level %.0f: the human wins in %.1f median shots, not %.0f to %.0f",
                             kFirstUnguided, first->second.medianWonShots, kFirstShotsLow, kFirstShotsHigh));
    if (lastLevel == 0) return;
    const auto shots = [](const LevelStats& s) { return s.medianWonShots; };
    const auto wins = [](const LevelStats& s) { return s.winRate(); };
    const double last = mean(stats, lastLevel - kLastBlock + 1, lastLevel, shots);
    // Negated so that NaN, the mean of a block without results, counts as a fault: comparisons
    // with NaN are false.
    if (!(last >= kLastShotsLow && last <= kLastShotsHigh))
        faults.push_back(say("the last levels: the human wins in %.1f median shots, not %.0f to %.0f", last,
                             kLastShotsLow, kLastShotsHigh));
    // Compares levels 31 to 50 with the last twenty, 81 to 100 when lastLevel is 100. The two
    // blocks share levels until lastLevel reaches 70.
    const double early = mean(stats, kEarlyLevels + 1, kEarlyLevels + kTrendBlock, wins);
    const double late = mean(stats, lastLevel - kTrendBlock + 1, lastLevel, wins);
    if (!(late < early))
        faults.push_back(
            say("the human's win rate does not fall: %.0f%% after the early levels, %.0f%% at the end",
                percent(early), percent(late)));
}
