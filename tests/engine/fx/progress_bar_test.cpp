/*
 * Checks the shape a progress bar draws from a sprite, by recording its vertices and indices at a
 * given percentage. The picture is an atlas frame that covers half the texture, so the straight
 * bar's texture coordinates must stay within that half. The radial case follows the clockwise
 * sweep round a midpoint.
 */
#include "engine/fx/progress_bar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/director.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/anim/fixture_dir.h"
#include "tests/engine/fx/recording_renderer.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

class ProgressBarTest : public enginetest::TempFilesTest {
protected:
    void SetUp() override {
        TempFilesTest::SetUp();
        // The bar's picture is the right half of an 8 x 8 texture: 4 wide, 8 high.
        dir.writePng("bar.png", 8, 8);
        dir.writeText(
            "bar.plist",
            R"({ "format": "atlas", "texture": "bar.png", "frames": { "fill.png": { "rect": [4, 0, 4, 8] } } })");
        ASSERT_TRUE(SpriteFrameCache::instance().addAtlas("bar.plist"));
        bar = ProgressBar::create(Sprite::createWithFrameName("fill.png"));
        ASSERT_NE(bar, nullptr);
        bar->setAnchorPoint({0, 0});
    }

    // Each draw gets a fresh renderer, so the returned calls come from this percentage alone.
    std::vector<RecordingRenderer::Call> drawAt(float percent) {
        RecordingRenderer renderer;
        bar->setPercentage(percent);
        bar->draw(renderer);
        return renderer.calls;
    }

    FixtureDir dir{tempDir()};
    RefPtr<ProgressBar> bar;
};

// top is the expected upper edge of the fill in a picture 8 high: 25 percent gives 2, and 130 is
// held at 100 percent and gives 8.
struct BarCase {
    Vec2 midpoint;
    float percent;
    float top;
};

TEST_F(ProgressBarTest, BarWithAVerticalRateFillsFromTheBottom) {
    const BarCase cases[] = {
        {{0, 0}, 50, 4}, {{0.5f, 0}, 50, 4}, {{0, 0}, 100, 8}, {{0.5f, 0}, 25, 2}, {{0, 0}, 130, 8},
    };
    // With a rate of 0 across and 1 upward only the height follows the percentage; a midpoint
    // height of 0 fixes the bottom edge.
    bar->setBarChangeRate({0, 1});
    for (const BarCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.midpoint.x) + " at " + std::to_string(c.percent));
        bar->setMidpoint(c.midpoint);
        auto calls = drawAt(c.percent);
        ASSERT_EQ(calls.size(), 1u);
        ASSERT_EQ(calls[0].vertices.size(), 4u);
        for (const Vertex& v : calls[0].vertices) {
            EXPECT_TRUE(v.pos.x == 0 || v.pos.x == 4) << v.pos.x;  // full width always
            EXPECT_TRUE(v.pos.y == 0 || v.pos.y == c.top) << v.pos.y;
            EXPECT_FLOAT_EQ(v.u, v.pos.x == 0 ? 0.5f : 1.0f);
            // The picture's bottom row is v = 1; the shown top edge samples its own row.
            EXPECT_FLOAT_EQ(v.v, 1 - v.pos.y / 8);
        }
    }
    // Nothing to show means no draw call, not an empty one.
    EXPECT_TRUE(drawAt(0).empty());
}

TEST_F(ProgressBarTest, RadialSweepsClockwiseFromTwelve) {
    bar->setType(ProgressBar::Type::Radial);
    bar->setMidpoint({0.5f, 0.5f});
    auto quarter = drawAt(25);
    ASSERT_EQ(quarter.size(), 1u);
    const Vec2 expected[] = {{2, 4}, {2, 8}, {4, 8}, {4, 4}};  // centre, top, top-right corner, right
    ASSERT_EQ(quarter[0].vertices.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(quarter[0].vertices[i].pos.x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(quarter[0].vertices[i].pos.y, expected[i].y, 1e-4) << i;
    }
    // Both triangles start at vertex 0, the centre, and share the edge to the corner.
    EXPECT_EQ(quarter[0].indices, (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    auto full = drawAt(100);
    ASSERT_EQ(full.size(), 1u);
    // The sweep ends where it began, so the top appears twice; 6 outline points round the centre
    // make 5 triangles, 15 indices.
    EXPECT_EQ(full[0].vertices.size(), 7u);  // centre, top, four corners, top again
    EXPECT_EQ(full[0].indices.size(), 15u);
}

TEST_F(ProgressBarTest, NeedsASprite) { EXPECT_EQ(ProgressBar::create(nullptr), nullptr); }

}  // namespace
}  // namespace engine
