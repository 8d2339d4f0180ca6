#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay/soak_figures.h"

// Decides whether a soak stayed flat. Physics bodies never outlive their game.
// After the warm-up returns to the map (caches fill while pictures and sounds
// first appear), the map's tree and the engine's objects do not grow beyond
// what each newly opened level adds to the map, the heap and the resident
// size grow by no more than a small bound over the rest of the run, and the
// heap does not rise steadily beyond what the open levels hold: a small leak a
// level stays under the bound over 200 levels but not under the rise.
class SoakVerdict {
public:
    static constexpr int kWarmUpReturns = 10;
    // An open level's button shows three stars and has its own touch listener.
    static constexpr long long kNodesPerOpenLevel = 3;
    static constexpr long long kObjectsPerOpenLevel = 4;
    // The coin counter's digits and the coins flown in after a win, not after a loss.
    static constexpr long long kMostNodeGrowth = 8;
    // Measured over 190 returns: about 0.25 MB, each newly opened level's button.
    static constexpr long long kMostHeapGrowth = 1 << 20;
    // What one more open level's button holds on the heap: measured 1.15 to 1.25 kB.
    static constexpr long long kHeapBytesPerOpenLevel = 1280;
    // The heap's rise a return (least squares over the returns after the warm-up)
    // beyond the open levels' buttons: measured 250 to 630 bytes, from a slow rise
    // not yet traced and the threads' timing; a message's record kept each level
    // is 1.3 kB, a board or frame left alive tens of kB.
    static constexpr long long kMostHeapRisePerReturn = 1024;
    // Measured flat within a few pages; the bound leaves the allocator room.
    static constexpr long long kMostRssGrowthKB = 4096;

    // Without `judgeResidentSize` the resident size is only reported: a sanitizer's
    // quarantine keeps freed memory resident until it is full.
    explicit SoakVerdict(bool judgeResidentSize = true) : m_judgeResidentSize(judgeResidentSize) {}

    void add(const SoakFigures& figures);
    // One line per fault; empty when flat.
    std::vector<std::string> faults() const;
    // Returns past the warm-up have been seen.
    bool judged() const { return m_returns > kWarmUpReturns; }

    int returns() const { return m_returns; }
    // The figures at the end of the warm-up, and the last ones.
    const std::optional<SoakFigures>& baseline() const { return m_baseline; }
    const std::optional<SoakFigures>& last() const { return m_last; }

private:
    bool m_judgeResidentSize;
    // The most a figure grew after the warm-up, over its baseline, and at which return.
    struct Drift {
        long long most = 0;
        int atReturn = 0;
        void see(long long change, int at);
    };

    int m_returns = 0;
    std::optional<SoakFigures> m_baseline;
    std::optional<SoakFigures> m_last;
    int m_firstBodies = 0;  // the first return with bodies alive, 0 for none
    long long m_bodies = 0;
    // The least-squares line of the heap beyond the open levels, over the returns.
    struct Trend {
        double n = 0, x = 0, y = 0, xy = 0, xx = 0;
        void see(double at, double value);
        // Nothing before a warm-up's worth of returns: a short line says little.
        std::optional<double> slope() const;
    };

    Drift m_nodes, m_objects, m_heap, m_rss;
    Trend m_heapTrend;
};
