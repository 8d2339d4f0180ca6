/*
 * Checks how a touch is routed: regions are tried in the order they were added, and the handler of
 * the first match receives the touch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TouchRegions.h"

namespace {

// Two overlapping boxes and a catch-all, as the frame's routing has them.
TEST(TouchRegionsTest, TheFirstPlaceThatHoldsThePointTakesTheTouch) {
    std::string took;
    TouchRegions regions;
    const auto box = [](float x0, float x1) {
        return [=](engine::Vec2 p) { return p.x >= x0 && p.x <= x1; };
    };
    // Both boxes hold x from 5 to 10, so for 7 the order of adding decides and "a" wins. At 30
    // neither box matches: route answers false and took stays empty.
    regions.add(box(0, 10), [&](const TouchRegions::Point&) { took += "a"; });
    regions.add(box(5, 20), [&](const TouchRegions::Point&) { took += "b"; });
    struct Case {
        float x;
        const char* took;
    };
    for (const Case c : {Case{2, "a"}, Case{7, "a"}, Case{15, "b"}, Case{30, ""}}) {
        took.clear();
        EXPECT_EQ(regions.route({{0, 0}, {c.x, 0}}), *c.took != '\0') << c.x;
        EXPECT_EQ(took, c.took) << c.x;
    }
}

TEST(TouchRegionsTest, ThePlaceGetsTheFramePointToo) {
    TouchRegions regions;
    engine::Vec2 seen;
    regions.add([](engine::Vec2) { return true; }, [&](const TouchRegions::Point& p) { seen = p.frame; });
    EXPECT_TRUE(regions.route({{3, 4}, {0, 0}}));
    EXPECT_EQ(seen, engine::Vec2(3, 4));
}

}  // namespace
