#include "tools/autoplay/level_stats.h"

#include <algorithm>

namespace {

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
        std::vector<double> shots, seconds;
        s.closestEdge = runs.front()->lowestEdge;
        for (const LevelResult* r : runs) {
            s.wins += r->won;
            shots.push_back(r->shots);
            seconds.push_back(r->seconds);
            s.closestEdge = std::min(s.closestEdge, r->lowestEdge);
        }
        s.medianShots = median(shots);
        s.medianSeconds = median(seconds);
        stats[level] = s;
    }
    return stats;
}
