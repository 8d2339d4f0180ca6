// Praise words and landing scores stay wholly inside the frame, and landing scores stay low,
// clear of the cannon and the queue.
#include <gtest/gtest.h>

#include "BoardEffects.h"
#include "FunnyNumber.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame_cache.h"
#include "run_frames.h"

namespace {

constexpr float kFrameWidth = 720, kFrameHeight = 1280;
// The lowest the cannon's and the next bubble's pictures reach.
constexpr float kCannonAreaBottom = 280;

class BoardEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        engine::LogSink::instance().setEcho(false);
        // The atlas names are relative to this path, so it has to be set before they are added.
        engine::FileUtils::instance().setSearchPaths({TEST_RESOURCE_DIR});
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas("images/pic1.plist"));
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas("images/pic3.plist"));
        scene = engine::Scene::create();
        frame = engine::Node::create();
        frame->setContentSize({kFrameWidth, kFrameHeight});
        scene->addChild(frame);
        engine::Director::instance().runWithScene(scene);
    }
    void TearDown() override { engine::Director::instance().reset(); }

    // The newest child's rectangle in the frame at a given scale about its position.
    static engine::Rect boxAt(engine::Node* node, float scale) {
        // The position is taken as the centre: a node 100 wide at x 50 and scale 0.9 spans 5 to
        // 95. Tilt is not counted, so the praise test enlarges the scale by 1.05 instead.
        const engine::Size size = node->contentSize();
        return {node->positionX() - size.width * scale / 2, node->positionY() - size.height * scale / 2,
                size.width * scale, size.height * scale};
    }
    static bool inFrame(const engine::Rect& box) {
        return box.minX() >= 0 && box.maxX() <= kFrameWidth && box.minY() >= 0 && box.maxY() <= kFrameHeight;
    }

    // Plain pointers that own nothing: the frame lives as a child of the scene, and the scene
    // through the director that runs it.
    engine::Scene* scene = nullptr;
    engine::Node* frame = nullptr;
};

TEST_F(BoardEffectsTest, APraiseWordNearAnEdgeIsMovedWhollyInside) {
    struct Case {
        engine::Vec2 at;
        bool moved;
    };
    // Near the left, right and top edges in turn, then mid-frame, where the word has room and must
    // stay exactly where it was asked for.
    for (Case c :
         {Case{{10, 600}, true}, Case{{715, 700}, true}, Case{{360, 1275}, true}, Case{{360, 640}, false}}) {
        SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.y));
        BoardEffects::praise(frame, "fatastic.png", c.at);
        engine::Node* word = frame->children().back();
        // At its largest (0.9), tilted by up to ten degrees.
        EXPECT_TRUE(inFrame(boxAt(word, 0.9f * 1.05f)));
        EXPECT_EQ(word->position() != c.at, c.moved);
        frame->removeAllChildren();
    }
}

TEST_F(BoardEffectsTest, ALandingScoreRisesFromItsCanBelowTheCannonAndFades) {
    // The two frame edges and a point 60 in from each. A number centred on x 0 or 720 would stick
    // out, so it has to be shifted inwards.
    for (float x : {0.0f, 60.0f, 660.0f, 720.0f}) {
        SCOPED_TRACE(x);
        BoardEffects::landedPoints(frame, 2000, x);
        auto* number = dynamic_cast<FunnyNumber*>(frame->children().back());
        ASSERT_NE(number, nullptr);
        const float startY = number->positionY();
        // At 1.1 s the number must still be a child but no longer opaque; 0.5 s later, at 1.6 s,
        // it must be gone.
        runFrames(1.1f);
        ASSERT_EQ(frame->children().size(), 1u) << "still fading";
        EXPECT_GT(number->positionY(), startY);
        EXPECT_LT(number->opacity(), 255);
        // Measured after the rise and at the scale of this moment, so the limits hold for the
        // number where it is now.
        const engine::Rect box = boxAt(number, number->scaleY());
        EXPECT_TRUE(inFrame(box));
        EXPECT_LT(box.maxY(), kCannonAreaBottom);
        runFrames(0.5f);
        EXPECT_TRUE(frame->children().empty()) << "gone once faded";
        frame->removeAllChildren();
    }
}

}  // namespace
