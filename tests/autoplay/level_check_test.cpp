/*
 * Checks how autoplay runs are written, summed up per level and judged, all on made-up results
 * without a game. Runs built by run() go through LevelStats::collect, and the statistics then go
 * to LevelGate::check or HumanCurve::check, which return their faults as text. The gate and curve
 * tests start from a set of results that passes, change one thing and compare the fault that comes
 * out. The base sets must therefore stay free of faults themselves, or the cases would report
 * something other than their own change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tools/autoplay/human_curve.h"
#include "tools/autoplay/level_gate.h"
#include "tools/autoplay/level_result.h"
#include "tools/autoplay/level_stats.h"

namespace {

// The seed, score and dragon counts keep their defaults, so a test that needs them sets them
// afterwards. The seconds follow from the shots: 40 shots make 24.0.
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
    // The seed only varies the shots, 5 to 9, which gives each level a median of 7; the gate cases
    // below count on that number.
    for (int level = 1; level <= 20; ++level)
        for (int seed = 0; seed < 5; ++seed) results.push_back(run(level, true, 5 + seed, 720));
    return results;
}

TEST(LevelResultTest, ALineReadsBackAsWritten) {
    // 448.25 lies exactly between two tenths and has to be written as 448.3, so a tie rounds up.
    LevelResult lost = run(12, false, 40, 448.25);
    lost.seed = 3;
    lost.score = 12345;
    lost.dragonsFreed = 1;
    const std::string line = lost.toJson();
    EXPECT_EQ(line,
              R"({"level":12,"seed":3,"won":false,"shots":40,"seconds":24.0,"score":12345,"dragonsFreed":1,)"
              R"("lowestEdge":448.3,"dragonsInSight":0,"reason":"lose line"})");
    LevelResult back;
    ASSERT_TRUE(LevelResult::fromJson(line, back));
    // The lines are compared and not the fields, because writing drops digits: the edge comes back
    // from the line as 448.3, no longer 448.25.
    EXPECT_EQ(back.toJson(), line);
    EXPECT_NE(run(1, true, 3, 700).toJson().find(R"("reason":null)"), std::string::npos);
    // The last two are valid JSON and still refused: one lacks fields, the other has the level as
    // a string.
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
    // The lost run counts too: of 4, 6, 10 and 30 shots the middle two average 8, while the wins
    // alone would give 6.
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
    // Each change has to break one rule only. The early level that comes close keeps to 5 shots,
    // for example, so that the rule about long early levels stays quiet.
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
        // All five runs of the level become the same run, so its median is simply the shots of the
        // case, and its win rate is 0% or 100%.
        for (LevelResult& r : results)
            if (r.level == c.changed.level) r = c.changed;
        const std::vector<std::string> faults = LevelGate::check(LevelStats::collect(results), 5, 20);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            ASSERT_EQ(faults.size(), 1u);
            // Only the beginning is compared, which leaves the rest of the message free to change.
            EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
        }
    }
}

TEST(LevelGateTest, MissingRunsAndLevelsAreFaults) {
    std::vector<LevelResult> results = calm();
    // Level 20 loses all its runs; level 9 loses only the one with 5 shots, seed 0, and keeps
    // four.
    std::erase_if(results,
                  [](const LevelResult& r) { return r.level == 20 || (r.level == 9 && r.shots == 5); });
    const std::vector<std::string> faults = LevelGate::check(LevelStats::collect(results), 5, 20);
    // The order is part of the check: the level without a result comes before the lower level that
    // is short of runs.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0], "level 20: no result");
    EXPECT_EQ(faults[1], "level 9: 4 runs, expected 5");
    EXPECT_TRUE(LevelGate::check(LevelStats::collect(calm()), 5, 0).empty());
}

// A human curve that holds: 200 levels, ten runs each, won nine or ten times in
// the first thirty, then falling slowly to seven in ten; shots from 5 to 30.
std::vector<LevelResult> humanCurve() {
    std::vector<LevelResult> results;
    for (int level = 1; level <= 200; ++level) {
        // The integer division makes steps: 9 wins up to level 87, 8 from 88 (57 * 3 / 170 = 1)
        // and 7 from 145 (114 * 3 / 170 = 2). Neighbours thus differ by one win at most.
        const int wins = level <= 10 ? 10 : level <= 30 ? 9 : 9 - (level - 31) * 3 / 170;
        for (int seed = 0; seed < 10; ++seed) {
            // Whole numbers again: level 1 takes 5 shots, level 100 takes 17 and level 200 takes
            // 30.
            LevelResult r = run(level, seed < wins, 5 + level * 25 / 200, 600);
            // The cases below choose the won runs by seed, so the seeds must run from 0 to 9
            // within each level.
            r.seed = seed;
            r.seconds = 20 + level * 0.4;
            r.dragonsInSight = 1;
            results.push_back(r);
        }
    }
    return results;
}

struct CurveCase {
    const char* name;
    std::vector<int> levels;  // every run of these levels is changed
    int wins;                 // of ten; -1 keeps them
    double seconds;           // 0 keeps them
    int inSight;              // -1 keeps it
    std::set<int> hard;
    const char* fault;  // empty: the curve holds
};

TEST(HumanCurveTest, EveryRuleHasItsFault) {
    // Level 120 normally has 8 wins, like level 119. Five wins therefore make a step of 30 points,
    // which is a fault unless the level is listed as hard.
    const CurveCase cases[] = {
        {"the curve holds", {}, -1, 0, -1, {}, ""},
        {"a first level lost once in ten",
         {7},
         9,
         0,
         -1,
         {},
         "level 7: the human won 90% of runs, needs 95%"},
        {"an early level lost twice in ten",
         {22},
         8,
         0,
         -1,
         {},
         "level 22: the human won 80% of runs, needs 85%"},
        {"a late level under the floor",
         {120},
         3,
         0,
         -1,
         {120},
         "level 120: the human won 30% of runs, needs 35%"},
        {"two hard neighbours", {120, 121}, 4, 0, -1, {120}, "levels 120 and 121: both won"},
        {"a cliff between neighbours",
         {120},
         5,
         0,
         -1,
         {},
         "levels 119 and 120: the human's win rate steps 30"},
        {"a listed hard level may be a cliff", {120}, 5, 0, -1, {120}, ""},
        {"two hard levels in one ten", {}, -1, 0, -1, {121, 125}, "levels 121 and 125: two hard levels"},
        {"a hard level among the early ones",
         {},
         -1,
         0,
         -1,
         {20},
         "level 20: a hard level among the first 30"},
        {"a win too quick", {40}, -1, 12, -1, {}, "level 40: a human win takes 12.0 s"},
        {"the guide levels may be won quickly", {1, 2, 3, 4}, -1, 8, -1, {}, ""},
        {"the first level after the guides may not",
         {5},
         -1,
         12,
         -1,
         {},
         "level 5: a human win takes 12.0 s"},
        {"a win too long", {40}, -1, 200, -1, {}, "level 40: a human win takes 200.0 s"},
        {"no dragon in sight", {40}, -1, 0, 0, {}, "level 40: no trapped dragon on screen"},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<LevelResult> results = humanCurve();
        for (LevelResult& r : results) {
            if (std::find(c.levels.begin(), c.levels.end(), r.level) == c.levels.end()) continue;
            // The lowest seeds win, so wins is exactly the number of won runs out of ten.
            if (c.wins >= 0) r.won = r.seed < c.wins;
            if (c.seconds > 0) r.seconds = c.seconds;
            if (c.inSight >= 0) r.dragonsInSight = c.inSight;
        }
        const std::vector<std::string> faults =
            HumanCurve::check(LevelStats::collect(results), 10, 200, c.hard);
        if (std::string(c.fault).empty()) {
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            // One change can break several rules, as a very low win rate may also make a cliff, so
            // only the first fault is compared. The order in which the rules report matters here.
            ASSERT_FALSE(faults.empty());
            EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
        }
    }
}

TEST(HumanCurveTest, TheShapeOverAllLevels) {
    // Each of the three sets bends one stretch of the curve: the wins after level 10, the shots of
    // the last ten levels, or the shots of level 5.
    std::vector<LevelResult> flat = humanCurve();
    for (LevelResult& r : flat)
        if (r.level > 10) r.won = r.seed < 9;
    std::vector<LevelResult> few = humanCurve();
    for (LevelResult& r : few)
        if (r.level > 190) r.shots = 18;
    std::vector<LevelResult> slow = humanCurve();
    for (LevelResult& r : slow)
        if (r.level == 5) r.shots = 12;
    const std::pair<std::vector<LevelResult>, const char*> cases[] = {
        {flat, "the human's win rate does not fall: 90% after the early levels, 90% at the end"},
        {few, "the last levels: the human wins in 18.0 median shots, not 25 to 40"},
        {slow, "level 5: the human wins in 12.0 median shots, not 3 to 8"},
    };
    for (const auto& [results, fault] : cases) {
        const std::vector<std::string> faults = HumanCurve::check(LevelStats::collect(results), 10, 200, {});
        // Unlike the cases above, these must give one fault and no other, word for word.
        ASSERT_EQ(faults.size(), 1u) << fault;
        EXPECT_EQ(faults[0], fault);
    }
    // A sample of levels leaves the rules about the last levels out.
    EXPECT_TRUE(HumanCurve::check(LevelStats::collect(few), 10, 0, {}).empty());
}

}  // namespace
