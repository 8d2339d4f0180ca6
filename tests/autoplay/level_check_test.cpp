#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/autoplay/level_gate.h"
#include "tools/autoplay/level_result.h"
#include "tools/autoplay/level_stats.h"

namespace {

LevelResult run(int level, bool won, int shots, double edge) {
    LevelResult r;
    r.level = level;
    r.won = won;
    r.shots = shots;
    r.seconds = shots * 0.6;
    r.lowestEdge = edge;
    r.reason = won ? "" : "lose line";
    return r;
}

// Twenty levels, five runs each, all won in a few shots far from the lose line.
std::vector<LevelResult> calm() {
    std::vector<LevelResult> results;
    for (int level = 1; level <= 20; ++level)
        for (int seed = 0; seed < 5; ++seed) results.push_back(run(level, true, 5 + seed, 720));
    return results;
}

TEST(LevelResultTest, ALineReadsBackAsWritten) {
    LevelResult lost = run(12, false, 40, 448.25);
    lost.seed = 3;
    lost.score = 12345;
    lost.dragonsFreed = 1;
    const std::string line = lost.toJson();
    EXPECT_EQ(line,
              R"({"level":12,"seed":3,"won":false,"shots":40,"seconds":24.0,"score":12345,"dragonsFreed":1,)"
              R"("lowestEdge":448.3,"reason":"lose line"})");
    LevelResult back;
    ASSERT_TRUE(LevelResult::fromJson(line, back));
    EXPECT_EQ(back.toJson(), line);
    EXPECT_NE(run(1, true, 3, 700).toJson().find(R"("reason":null)"), std::string::npos);
    for (const char* bad : {"", "not json", "[1,2]", R"({"level":1})", R"({"level":"1","won":true})"})
        EXPECT_FALSE(LevelResult::fromJson(bad, back)) << bad;
}

TEST(LevelStatsTest, MediansAndTheClosestRun) {
    const auto stats =
        LevelStats::collect({run(3, true, 4, 700), run(3, false, 30, 449), run(3, true, 6, 650),
                             run(3, true, 10, 600), run(4, true, 1, 800)});
    ASSERT_EQ(stats.size(), 2u);
    const LevelStats& s = stats.at(3);
    EXPECT_EQ(s.runs, 4);
    EXPECT_EQ(s.wins, 3);
    EXPECT_DOUBLE_EQ(s.medianShots, 8);
    EXPECT_DOUBLE_EQ(s.closestEdge, 449);
    EXPECT_DOUBLE_EQ(stats.at(4).medianShots, 1);
}

struct GateCase {
    const char* name;
    LevelResult changed;  // replaces every run of its level
    const char* fault;    // empty: the gate passes
};

TEST(LevelGateTest, EveryRuleHasItsFault) {
    const GateCase cases[] = {
        {"calm levels pass", run(15, true, 7, 720), ""},
        {"a level lost in every run", run(15, false, 7, 440), "level 15: won 0% of runs, needs 80%"},
        {"an early level that takes long", run(6, true, 9, 720), "level 6: 9.0 median shots, an early level"},
        {"an early level that comes close", run(6, true, 5, 640), "level 6: the bubbles came down to 640"},
        {"a level far harder than its neighbours", run(15, true, 31, 700),
         "level 15: 31.0 median shots, far above its neighbours' 7.0"},
        {"a level just within its neighbours' reach", run(15, true, 20, 700), ""},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelResult> results = calm();
        for (LevelResult& r : results)
            if (r.level == c.changed.level) r = c.changed;
        const std::vector<std::string> faults = LevelGate::check(LevelStats::collect(results), 5, 20);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
        }
    }
}

TEST(LevelGateTest, MissingRunsAndLevelsAreFaults) {
    std::vector<LevelResult> results = calm();
    std::erase_if(results,
                  [](const LevelResult& r) { return r.level == 20 || (r.level == 9 && r.shots == 5); });
    const std::vector<std::string> faults = LevelGate::check(LevelStats::collect(results), 5, 20);
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "level 20: no result");
    EXPECT_EQ(faults[1], "level 9: 4 runs, expected 5");
    EXPECT_TRUE(LevelGate::check(LevelStats::collect(calm()), 5, 0).empty());
}

}  // namespace
