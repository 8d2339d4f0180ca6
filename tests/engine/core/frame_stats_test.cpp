/*
 * Feeds made-up frames to FrameStats and checks the averages in its summary and whether the
 * formatted text shows changed pixels. A negative changed count marks a frame that was not
 * counted, which differs from a frame with 0 changes.
 */
#include "engine/core/frame_stats.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

FrameStats::Frame frame(double seconds, bool presented, double pixels, double changed = -1) {
    FrameStats::Frame f;
    f.seconds = seconds;
    f.cpuSeconds = seconds / 2;
    f.presented = presented;
    f.pixels = pixels;
    f.changed = changed;
    return f;
}

TEST(FrameStats, ChangedPixelsAreAveragedOverTheFramesThatCountedThemOnly) {
    struct Case {
        const char* what;
        std::vector<double> changed;  // one frame each; below 0 not counted
        double expected;              // below 0: none counted, and not shown
    };
    const Case cases[] = {
        {"none counted", {-1, -1, -1}, -1},
        {"one of three", {-1, 600, -1}, 600},
        {"an unchanged frame counts as nothing changed", {0, -1, 300}, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameStats stats;
        // For 0, -1 and 300 the average is 300 / 2 = 150; dividing by all three frames would give
        // 100.
        for (double changed : c.changed) stats.add(frame(0.004, true, 1000, changed));
        FrameStats::Summary s = stats.summary(1, 4000);
        EXPECT_DOUBLE_EQ(s.changedPerFrame, c.expected);
        EXPECT_DOUBLE_EQ(s.pixelsPerFrame, 1000);
        // 1000 pixels per frame over the 4000 passed to summary.
        EXPECT_DOUBLE_EQ(s.overdraw, 0.25);
        bool shown = FrameStats::format(s).find("changed/frame") != std::string::npos;
        EXPECT_EQ(shown, c.expected >= 0);
    }
}

}  // namespace
}  // namespace engine
