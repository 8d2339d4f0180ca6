/*
 * Judges growth from running maxima and sums, without storing each sample. add() must be called
 * once a return, in order, because its count decides when the baseline is taken and places the
 * value on the trend line. faults() compares what was gathered with the bounds and changes
 * nothing, so it may be asked at any point.
 */
#include "tools/autoplay/soak_verdict.h"

#include <cmath>

namespace {

// Takes out what the open levels account for: 100 nodes with 5 levels open and 103 with 6 both
// give 85, so opening a level is no growth.
long long netNodes(const SoakFigures& f) { return f.nodes - SoakVerdict::kNodesPerOpenLevel * f.open; }
long long netObjects(const SoakFigures& f) { return f.objects - SoakVerdict::kObjectsPerOpenLevel * f.open; }
long long netHeap(const SoakFigures& f) { return f.heapBytes - SoakVerdict::kHeapBytesPerOpenLevel * f.open; }

std::string atReturn(int at) { return " (return " + std::to_string(at) + ")"; }

}  // namespace

// `most` starts at 0, so a figure that shrinks leaves no mark; on an equal growth the earlier
// return is kept.
void SoakVerdict::Drift::see(long long change, int at) {
    if (change <= most) return;
    most = change;
    atReturn = at;
}

void SoakVerdict::Trend::see(double at, double value) {
    n += 1;
    x += at;
    y += value;
    xy += at * value;
    xx += at * at;
}

// The least-squares slope, in bytes a return. Values start at return 11, so the tenth one, and
// with it the first slope, comes at return 20. The spread is 0 when the returns do not differ and
// must not be divided by.
std::optional<double> SoakVerdict::Trend::slope() const {
    const double spread = n * xx - x * x;
    if (n < kWarmUpReturns || spread <= 0) return std::nullopt;
    return (n * xy - x * y) / spread;
}

void SoakVerdict::add(const SoakFigures& figures) {
    ++m_returns;
    m_last = figures;
    // Tested before the warm-up check, so bodies count from the first return on; only the first
    // sighting is kept.
    if (figures.bodies != 0 && m_firstBodies == 0) {
        m_firstBodies = m_returns;
        m_bodies = figures.bodies;
    }
    // The tenth return becomes the baseline and is not compared itself; from the eleventh on the
    // optional is filled.
    if (m_returns == kWarmUpReturns) m_baseline = figures;
    if (m_returns <= kWarmUpReturns) return;
    const SoakFigures& base = *m_baseline;
    // Only growth counts: a map without a next level's popup holds less, and memory handed back is no fault.
    m_nodes.see(netNodes(figures) - netNodes(base), m_returns);
    m_objects.see(netObjects(figures) - netObjects(base), m_returns);
    // The bound takes the heap as measured, opened levels included, while the trend below leaves
    // their share out.
    m_heap.see(figures.heapBytes - base.heapBytes, m_returns);
    m_heapTrend.see(m_returns, static_cast<double>(netHeap(figures)));
    m_rss.see(figures.rssKB - base.rssKB, m_returns);
}

std::vector<std::string> SoakVerdict::faults() const {
    std::vector<std::string> faults;
    if (m_firstBodies)
        faults.push_back(std::to_string(m_bodies) + " physics bodies alive on the map" +
                         atReturn(m_firstBodies));
    // A growth equal to the bound passes: 8 nodes are no fault, 9 are. The objects share this
    // bound.
    if (m_nodes.most > kMostNodeGrowth)
        faults.push_back("the map's tree grew by " + std::to_string(m_nodes.most) +
                         " nodes beyond its open levels" + atReturn(m_nodes.atReturn));
    if (m_objects.most > kMostNodeGrowth)
        faults.push_back("the engine's objects grew by " + std::to_string(m_objects.most) +
                         " beyond the map's open levels" + atReturn(m_objects.atReturn));
    if (m_heap.most > kMostHeapGrowth)
        faults.push_back("the heap grew by " + std::to_string(m_heap.most) + " bytes, more than " +
                         std::to_string(kMostHeapGrowth) + atReturn(m_heap.atReturn));
    const std::optional<double> rise = m_heapTrend.slope();
    // The unrounded slope is compared, so 1024.3 is a fault although the text says 1024.
    if (rise && *rise > kMostHeapRisePerReturn)
        faults.push_back("the heap rose by " + std::to_string(std::llround(*rise)) +
                         " bytes a return beyond the open levels, more than " +
                         std::to_string(kMostHeapRisePerReturn));
    if (m_judgeResidentSize && m_rss.most > kMostRssGrowthKB)
        faults.push_back("the resident size grew by " + std::to_string(m_rss.most) + " kB, more than " +
                         std::to_string(kMostRssGrowthKB) + atReturn(m_rss.atReturn));
    return faults;
}
