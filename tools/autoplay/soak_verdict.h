#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/autoplay/soak_figures.h"

// Decides whether a soak stayed flat. Physics bodies never outlive their game.
// After the warm-up returns to the map (caches fill while pictures and sounds
// first appear), the map's tree and the engine's objects do not grow beyond
// what each newly opened level adds to the map, and the heap and the resident
// size grow by no more than a small bound over the rest of the run.
class SoakVerdict {
public:
    static constexpr int kWarmUpReturns = 10;
    // An open level's button shows three stars and has its own touch listener.
    static constexpr long long kNodesPerOpenLevel = 3;
    static constexpr long long kObjectsPerOpenLevel = 4;
    // The coin counter's digits and the coins flown in after a win, not after a loss.
    static constexpr long long kMostNodeGrowth = 8;
    // Measured over 190 returns: about 0.5 MB, from the simulated host keeping every
    // message (1 kB a level) and each newly opened level's button (1 kB); twice that.
    static constexpr long long kMostHeapGrowth = 1 << 20;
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
    Drift m_nodes, m_objects, m_heap, m_rss;
};
