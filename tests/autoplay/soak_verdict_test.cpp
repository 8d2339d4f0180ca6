/*
 * Feeds SoakVerdict made-up figures, one set for each return to the map, and checks which growth
 * it reports as a fault. healthy() gives a run without faults, a case's change bends one or more
 * figures of it, and faultsOf() adds the returns in order and collects the faults. The limits come
 * from the verdict's own constants, but the expected messages contain fixed numbers that hold for
 * a warm-up of 10 returns.
 */
#include "tools/autoplay/soak_verdict.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A return some way past the warm-up.
constexpr int kLate = SoakVerdict::kWarmUpReturns + 5;

// Return n of a healthy soak: each win opens one more level, whose button adds
// its stars and its listener; the heap and the resident size jitter.
SoakFigures healthy(int n) {
    // nodes and objects are worked out from open, so open has to be set first. The heap swings by
    // up to 40,000 bytes and the resident size by 100 KB, without any trend.
    SoakFigures f;
    f.open = n + 1;
    f.nodes = 1170 + SoakVerdict::kNodesPerOpenLevel * f.open;
    f.objects = 1500 + SoakVerdict::kObjectsPerOpenLevel * f.open;
    f.heapBytes = 1'300'000 + (n % 3) * 20'000;
    f.rssKB = 53'000 + n % 2 * 100;
    f.peakRssKB = 64'000;
    return f;
}

std::vector<std::string> faultsOf(int returns, const std::function<void(int, SoakFigures&)>& change,
                                  bool judgeResidentSize = true) {
    SoakVerdict verdict(judgeResidentSize);
    // Returns count from 1, as the messages do, and change gets the healthy figures to alter
    // before the verdict sees them.
    for (int n = 1; n <= returns; ++n) {
        SoakFigures f = healthy(n);
        change(n, f);
        verdict.add(f);
    }
    return verdict.faults();
}

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

struct Case {
    const char* name;
    std::function<void(int, SoakFigures&)> change;
    std::vector<const char*> faults;  // a part of each fault expected, in order; none: flat
};

TEST(SoakVerdictTest, JudgesEachFigureAfterTheWarmUp) {
    // Growth counts from the last warm-up return. An extra object a return makes 40 - 10 = 30 at
    // the end, and nodes that start growing after return 15 make 25. Falling figures are no fault,
    // but a leftover body is one even during the warm-up, at return 3. The small heap rise adds
    // only 39,000 bytes in 30 returns, less than the healthy swing, so only the rate of 1,300 a
    // return gives it away.
    const std::vector<Case> cases = {
        {"healthy", [](int, SoakFigures&) {}, {}},
        {"open levels' buttons",
         [](int n, SoakFigures& f) { f.heapBytes += n * SoakVerdict::kHeapBytesPerOpenLevel; },
         {}},
        {"warm-up fills caches",
         [](int n, SoakFigures& f) { f.heapBytes += n <= 10 ? n * 400'000 : 4'000'000; },
         {}},
        {"last map has no popup", [](int n, SoakFigures& f) { f.nodes -= n == 40 ? 20 : 0; }, {}},
        {"heap handed back", [](int n, SoakFigures& f) { f.heapBytes -= n > 20 ? 500'000 : 0; }, {}},
        {"body left behind",
         [](int n, SoakFigures& f) { f.bodies = n == 3 ? 12 : 0; },
         {"12 physics bodies alive on the map (return 3)"}},
        {"node per return",
         [](int n, SoakFigures& f) { f.nodes += n > kLate ? n - kLate : 0; },
         {"the map's tree grew by 25 nodes beyond its open levels (return 40)"}},
        {"object per return",
         [](int n, SoakFigures& f) { f.objects += n; },
         {"the engine's objects grew by 30 beyond the map's open levels (return 40)"}},
        {"heap creeps",
         [](int n, SoakFigures& f) { f.heapBytes += n * 40'000; },
         {"the heap grew by", "the heap rose by"}},
        // A message's record kept each level: far under the bound, but never ending.
        {"heap rises a little a level",
         [](int n, SoakFigures& f) { f.heapBytes += n * (SoakVerdict::kHeapBytesPerOpenLevel + 1'300); },
         {"bytes a return beyond the open levels, more than 1024"}},
        {"resident size creeps",
         [](int n, SoakFigures& f) { f.rssKB += n * 200; },
         {"the resident size grew by"}},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> faults = faultsOf(40, c.change);
        // The numbers of faults must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(faults.size(), c.faults.size()) << c.name << ":\n" << joined(faults);
        for (std::size_t i = 0; i < faults.size(); ++i)
            EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << c.name << ": " << faults[i];
    }
}

TEST(SoakVerdictTest, UnderASanitizerOnlyTheHeapCounts) {
    const auto creep = [](int n, SoakFigures& f) {
        // This adds 60,000 KB after the warm-up, yet must not appear among the faults, since the
        // resident size is not judged here.
        f.rssKB += n * 2'000;
        f.heapBytes += n * 40'000;
    };
    const std::vector<std::string> faults = faultsOf(40, creep, false);
    ASSERT_EQ(faults.size(), 2u) << joined(faults);
    EXPECT_NE(faults[0].find("the heap grew by"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("the heap rose by"), std::string::npos) << faults[1];
}

TEST(SoakVerdictTest, ARunWithinTheWarmUpIsNotJudged) {
    SoakVerdict verdict;
    for (int n = 1; n <= SoakVerdict::kWarmUpReturns; ++n) {
        SoakFigures f = healthy(n);
        f.heapBytes += n * 10'000'000;
        verdict.add(f);
    }
    EXPECT_FALSE(verdict.judged());
    EXPECT_TRUE(verdict.faults().empty());
    // The first return after the warm-up makes the run count as judged. The baseline stays the
    // last warm-up return, bent figures included: 1,320,000 + 100,000,000 bytes of heap.
    verdict.add(healthy(SoakVerdict::kWarmUpReturns + 1));
    EXPECT_TRUE(verdict.judged());
    EXPECT_EQ(verdict.baseline()->heapBytes,
              healthy(SoakVerdict::kWarmUpReturns).heapBytes + SoakVerdict::kWarmUpReturns * 10'000'000LL);
}

}  // namespace
