/*
 * Checks that a ColorLayer takes the visible size unless given one, and that it draws as a single
 * rectangle without a texture.
 */
#include "engine/render/color_layer.h"

#include "tests/engine/render/recording_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class ColorLayerTest : public RenderFixture {};

TEST_F(ColorLayerTest, FillsTheVisibleAreaByDefault) {
    Director::instance().setFrameSize({1000, 1280});
    ColorLayer* layer = ColorLayer::create({20, 20, 20, 150});
    EXPECT_EQ(layer->contentSize(), Size(1000, 1280));
    EXPECT_EQ(layer->color(), (Color3{20, 20, 20}));
    EXPECT_EQ(layer->opacity(), 150);
    EXPECT_STREQ(layer->typeName(), "ColorLayer");
}

TEST_F(ColorLayerTest, DrawsAnUntexturedRectangleInItsColour) {
    ColorLayer* layer = ColorLayer::create({0, 0, 255, 255}, 30, 40);
    layer->setPosition(5, 6);
    RecordingRenderer renderer;

    layer->visit(renderer, 100);

    ASSERT_EQ(renderer.drawCalls(), 1);
    const RecordingRenderer::Call& draw = renderer.firstDraw();
    EXPECT_EQ(draw.texture, nullptr);
    EXPECT_EQ(draw.vertices[0].pos, Vec2(5, 6));
    // Vertices 0 and 3 are opposite corners: (5, 6) plus the size 30 x 40 gives (35, 46).
    EXPECT_EQ(draw.vertices[3].pos, Vec2(35, 46));
    // The layer's own alpha is 255, so the 100 passed to visit comes through unchanged.
    EXPECT_EQ(draw.vertices[0].color, (Color4{0, 0, 255, 100}));
}

}  // namespace
}  // namespace engine::test
