/*
 * Checks the ways to make an aiming point: from a frame name, a sprite frame, a picture path or
 * nothing. The fixture adds the atlas after the base set-up, so that frame names can be looked up
 * in the shared cache. A point must come out centred with distance 0, and a missing picture must
 * give null.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AimingPoint.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "tests/support/engine_test.h"

namespace {

class AimingPointTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas("images/pic1.plist"));
    }

    static bool logged(const std::string& line) {
        const auto& lines = engine::LogSink::instance().lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(AimingPointTest, FactoriesMakeAPointAtTheCannonOrNoneWithoutAPicture) {
    engine::SpriteFrame* dot = engine::SpriteFrameCache::instance().frame("aiming03.png");
    ASSERT_NE(dot, nullptr);
    for (AimingPoint* point :
         {AimingPoint::createWithSpriteFrameName("aiming03.png"), AimingPoint::createWithSpriteFrame(dot),
          AimingPoint::create("map/redalert.png")}) {
        ASSERT_NE(point, nullptr);
        EXPECT_EQ(point->distance, 0);
        EXPECT_GT(point->contentSize().width, 0);
        EXPECT_EQ(point->anchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
    // Pointers are compared, so the point must show the cache's own frame.
    EXPECT_EQ(AimingPoint::createWithSpriteFrameName("aiming03.png")->frame(), dot);
    ASSERT_NE(AimingPoint::create(), nullptr);

    // Only the unknown name is also checked for its exact log line.
    EXPECT_EQ(AimingPoint::createWithSpriteFrameName("aiming99.png"), nullptr);
    EXPECT_TRUE(logged("Invalid spriteFrameName: aiming99.png"));
    EXPECT_EQ(AimingPoint::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(AimingPoint::create("map/no_such_picture.png"), nullptr);
}

}  // namespace
