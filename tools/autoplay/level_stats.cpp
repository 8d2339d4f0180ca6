/*
 * Groups single results by level and reduces each group to counts, medians and extremes. collect
 * groups pointers into the caller's vector instead of copies; they are used only during the call,
 * so the returned map does not depend on that vector.
 */
#include "tools/autoplay/level_stats.h"

#include <algorithm>

namespace {

// Works on its own copy, because sorting would reorder the caller's list. An even count averages
// the two middle values: 4, 6, 9 and 12 give 7.5.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

std::map<int, LevelStats> LevelStats::collect(const std::vector<LevelResult>& results) {
    std::map<int, std::vector<const LevelResult*>> byLevel;
    for (const LevelResult& r : results) byLevel[r.level].push_back(&r);
    std::map<int, LevelStats> stats;
    for (const auto& [level, runs] : byLevel) {
        LevelStats s;
        s.level = level;
        s.runs = static_cast<int>(runs.size());
        std::vector<double> shots, seconds, wonShots, wonSeconds;
        // A group exists only because a result was put into it, so front() is valid. The minima
        // start from a real run, since a start at 0 would stay below every positive edge.
        s.closestEdge = runs.front()->lowestEdge;
        s.fewestInSight = runs.front()->dragonsInSight;
        for (const LevelResult* r : runs) {
            s.wins += r->won;
            shots.push_back(r->shots);
            seconds.push_back(r->seconds);
            s.closestEdge = std::min(s.closestEdge, r->lowestEdge);
            s.fewestInSight = std::min(s.fewestInSight, r->dragonsInSight);
            if (r->won) {
                wonShots.push_back(r->shots);
                wonSeconds.push_back(r->seconds);
            }
        }
        s.medianShots = median(shots);
        s.medianSeconds = median(seconds);
        s.medianWonShots = median(wonShots);
        s.medianWonSeconds = median(wonSeconds);
        stats[level] = s;
    }
    return stats;
}
