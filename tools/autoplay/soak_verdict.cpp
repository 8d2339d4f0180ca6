/*
 * Judges a soak run from the figures handed to add() at each return to the map. The warm-up
 * returns only lead up to a baseline; each later return is compared with it, and the largest
 * growth of each figure is kept with the return that reached it. faults() then holds those peaks
 * against the bounds, so growth that later went away still counts.
 */
#include "tools/autoplay/soak_verdict.h"

namespace {

// What newly opened levels add is taken out first: 300 nodes with 20 open levels and 303 with 21
// both net 240, so the change is 0.
long long netNodes(const SoakFigures& f) { return f.nodes - SoakVerdict::kNodesPerOpenLevel * f.open; }
long long netObjects(const SoakFigures& f) { return f.objects - SoakVerdict::kObjectsPerOpenLevel * f.open; }

std::string atReturn(int at) { return " (return " + std::to_string(at) + ")"; }

}  // namespace

void SoakVerdict::Drift::see(long long change, int at) {
    // The peak starts at 0, so shrinking is ignored, and a tie keeps the earlier return.
    if (change <= most) return;
    most = change;
    atReturn = at;
}

void SoakVerdict::add(const SoakFigures& figures) {
    ++m_returns;
    m_last = figures;
    // Bodies are checked before the warm-up test because they count from the first return on.
    if (figures.bodies != 0 && m_firstBodies == 0) {
        m_firstBodies = m_returns;
        m_bodies = figures.bodies;
    }
    // Must come before the early return below: from the eleventh return on, the baseline is read
    // without a check.
    if (m_returns == kWarmUpReturns) m_baseline = figures;
    if (m_returns <= kWarmUpReturns) return;
    const SoakFigures& base = *m_baseline;
    // Only growth counts: a map without a next level's popup holds less, and memory handed back is no fault.
    m_nodes.see(netNodes(figures) - netNodes(base), m_returns);
    m_objects.see(netObjects(figures) - netObjects(base), m_returns);
    m_heap.see(figures.heapBytes - base.heapBytes, m_returns);
    m_rss.see(figures.rssKB - base.rssKB, m_returns);
}

std::vector<std::string> SoakVerdict::faults() const {
    std::vector<std::string> faults;
    if (m_firstBodies)
        faults.push_back(std::to_string(m_bodies) + " physics bodies alive on the map" +
                         atReturn(m_firstBodies));
    if (m_nodes.most > kMostNodeGrowth)
        faults.push_back("the map's tree grew by " + std::to_string(m_nodes.most) +
                         " nodes beyond its open levels" + atReturn(m_nodes.atReturn));
    if (m_objects.most > kMostNodeGrowth)
        faults.push_back("the engine's objects grew by " + std::to_string(m_objects.most) +
                         " beyond the map's open levels" + atReturn(m_objects.atReturn));
    if (m_heap.most > kMostHeapGrowth)
        faults.push_back("the heap grew by " + std::to_string(m_heap.most) + " bytes, more than " +
                         std::to_string(kMostHeapGrowth) + atReturn(m_heap.atReturn));
    if (m_judgeResidentSize && m_rss.most > kMostRssGrowthKB)
        faults.push_back("the resident size grew by " + std::to_string(m_rss.most) + " kB, more than " +
                         std::to_string(kMostRssGrowthKB) + atReturn(m_rss.atReturn));
    return faults;
}
