#include <string>

#include "engine/render/clipping_node.h"
#include "engine/render/sdl_renderer.h"
#include "tests/engine/render/sdl_fixture.h"

namespace engine::test {
namespace {

// Clipping needs custom blending: an OpenGL renderer in an offscreen window.
class SdlRendererClippingTest : public GlSdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // A skip in the base SetUp() returns only from that function and leaves renderer_ null, so
        // IsSkipped() has to be asked before canClip().
        if (!IsSkipped() && !renderer_->canClip()) GTEST_SKIP() << "this renderer cannot clip";
    }

    // A clip whose stencil is a square at (200, 300) and whose child, a green
    // square four times as large, covers the stencil and more.
    ClippingNode* addClip(uint8_t stencilAlpha, Node* parent) {
        std::string name = "stencil" + std::to_string(stencilAlpha) + ".png";
        writePng(name, 100, 100, {255, 0, 0, stencilAlpha});
        Sprite* stencil = Sprite::createWithFile(name);
        stencil->setPosition(200, 300);
        ClippingNode* clip = ClippingNode::create(stencil);
        parent->addChild(clip);
        // Scaled by 4 the square spans design 100..500 both ways, the stencil only 150..250 by
        // 250..350.
        addSquare("green.png", kGreen, {300, 300}, clip)->setScale(4);
        return clip;
    }

    static constexpr Color4 kGreen{0, 255, 0, 255};
    // Pixels inside the stencil, and outside it but on the green square.
    static constexpr int kInsideX = 20, kOutsideX = 40, kRowY = 98;
};

TEST_F(SdlRendererClippingTest, ChildrenShowOnlyWhereTheMaskSays) {
    struct Case {
        const char* name;
        uint8_t stencilAlpha;
        bool inverted;
        float threshold;
        Color4 inside;
        Color4 outside;
    };
    // Alpha 102 is 102 / 255 = 0.4. With threshold 0 it weighs the child: green 255 * 0.4 = 102
    // over blue 100 * 0.6 = 60. A threshold of 0.5 rejects the whole stencil, so nothing shows, or
    // everything when inverted; 0.3 lets it pass and the child shows at full strength.
    const Case cases[] = {
        {"inside", 255, false, 0, kGreen, kBackground},
        {"inverted", 255, true, 0, kBackground, kGreen},
        {"soft_mask", 102, false, 0, {0, 102, 60, 255}, kBackground},
        {"below_threshold", 102, false, 0.5f, kBackground, kBackground},
        {"above_threshold", 102, false, 0.3f, kGreen, kBackground},
        {"inverted_below_threshold", 102, true, 0.5f, kGreen, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClippingNode* clip = addClip(c.stencilAlpha, scene_);
        clip->setInverted(c.inverted);
        clip->setAlphaThreshold(c.threshold);

        drawFrame();

        EXPECT_TRUE(near(pixel(kInsideX, kRowY), c.inside));
        EXPECT_TRUE(near(pixel(kOutsideX, kRowY), c.outside));
        clip->removeFromParent();
    }
}

// A clip whose children show nothing (faded out, as the tutorial's clear shade) changes no
// pixel: neither its mask nor its children are drawn, offscreen or on the output.
TEST_F(SdlRendererClippingTest, AClipShowingNothingDrawsNothing) {
    drawFrame();
    const int background = renderer_->drawCalls();
    ClippingNode* clip = addClip(255, scene_);
    clip->setInverted(true);
    clip->children().front()->setOpacity(0);

    drawFrame();

    EXPECT_EQ(renderer_->drawCalls(), background);
    EXPECT_TRUE(near(pixel(kInsideX, kRowY), kBackground));
    EXPECT_TRUE(near(pixel(kOutsideX, kRowY), kBackground));
}

TEST_F(SdlRendererClippingTest, NestedClipsShowTheOverlapAndLaterDrawsAreUnclipped) {
    writePng("outer.png", 100, 100, {255, 0, 0, 255});
    Sprite* outerStencil = Sprite::createWithFile("outer.png");
    outerStencil->setPosition(250, 300);
    ClippingNode* outer = ClippingNode::create(outerStencil);
    scene_->addChild(outer);
    addClip(255, outer);
    addSquare("red.png", {255, 0, 0, 255}, {600, 900});

    drawFrame();

    // Design x 200..250 lies in both stencils.
    EXPECT_TRUE(near(pixel(22, kRowY), kGreen));
    // Pixel 17 is design 170, in the inner stencil (150..250) alone; pixel 28 is 280, in the outer
    // one (200..300) alone.
    EXPECT_TRUE(near(pixel(17, kRowY), kBackground));
    EXPECT_TRUE(near(pixel(28, kRowY), kBackground));
    EXPECT_TRUE(near(pixel(60, 38), {255, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::test
