/*
 * Sprites are built from an atlas frame, from a picture file, or from a name that may be either,
 * and then drawn into a recording renderer. SetUp puts one 2 x 4 frame, ball.png, and one 4 x 6
 * file in place, so a sprite's size shows which picture it took. Creation never yields null here:
 * a missing picture gives an empty sprite and a log line, and a failed change keeps the old
 * picture. The drawing tests call visit once and read back the recorded texture, blend mode,
 * vertices and colours.
 */
#include "engine/render/sprite.h"

#include "tests/engine/render/recording_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {
namespace {

class SpriteTest : public RenderFixture {
protected:
    void SetUp() override {
        // Runs first because the writing helpers below belong to the base fixture.
        RenderFixture::SetUp();
        writePng("atlas.png", 8, 8);
        writePng("pics/face.png", 4, 6);
        // In the 8 x 8 texture this frame covers u 0.25 to 0.5 and v 0 to 0.5, the numbers the
        // drawing tests expect.
        writeText("atlas.plist", R"({ "format": "atlas", "texture": "atlas.png",
            "frames": { "ball.png": { "rect": [2, 0, 2, 4] } } })");
        // A fatal failure in SetUp keeps the test body from running, so no test starts without
        // ball.png.
        ASSERT_TRUE(SpriteFrameCache::instance().addAtlas("atlas.plist"));
    }
    RecordingRenderer renderer;
};

TEST_F(SpriteTest, SizeAndNameComeFromThePicture) {
    Sprite* fromFrame = Sprite::createWithFrameName("ball.png");
    EXPECT_EQ(fromFrame->contentSize(), Size(2, 4));
    EXPECT_EQ(fromFrame->resourceName(), "ball.png");
    // The drawing test relies on this centre anchor for its corner positions.
    EXPECT_EQ(fromFrame->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_STREQ(fromFrame->typeName(), "Sprite");

    Sprite* fromFile = Sprite::createWithFile("pics/face.png");
    EXPECT_EQ(fromFile->contentSize(), Size(4, 6));
    EXPECT_EQ(fromFile->resourceName(), "pics/face.png");

    // Switching the picture resizes the sprite.
    fromFile->setFrameName("ball.png");
    EXPECT_EQ(fromFile->contentSize(), Size(2, 4));
}

TEST_F(SpriteTest, PictureNamesTryAFrameThenAFileThenGiveAnEmptySprite) {
    struct Case {
        const char* name;
        Size size;
        std::string resource;
    };
    const Case cases[] = {
        {"ball.png", {2, 4}, "ball.png"},
        {"pics/face.png", {4, 6}, "pics/face.png"},
        {"nowhere.png", {0, 0}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithPicture(c.name);
        // Even nowhere.png must give a sprite, one with size 0 x 0 and no resource name, so
        // callers can use the result without a null check.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->contentSize(), c.size);
        EXPECT_EQ(sprite->resourceName(), c.resource);
    }
    EXPECT_TRUE(logged("nowhere.png"));
}

TEST_F(SpriteTest, MissingPicturesLogAndLeaveTheSpriteAsItWas) {
    Sprite* unnamed = Sprite::createWithFrameName("no_such_frame.png");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->frame(), nullptr);
    EXPECT_TRUE(logged("Sprite: no frame named no_such_frame.png"));

    Sprite* sprite = Sprite::createWithFrameName("ball.png");
    // Both setters report failure through their result and leave ball.png in place, as the name
    // check below confirms.
    EXPECT_FALSE(sprite->setFile("gone.png"));
    EXPECT_FALSE(sprite->setFrameName("gone.png"));
    EXPECT_EQ(sprite->resourceName(), "ball.png");
    EXPECT_TRUE(logged("TextureCache: cannot load gone.png"));

    // A sprite without a frame can be visited; it issues no draw call.
    unnamed->visit(renderer, 255);
    EXPECT_EQ(renderer.drawCalls(), 0);
}

TEST_F(SpriteTest, DrawsItsFrameOverItsContentRectTinted) {
    Sprite* sprite = Sprite::createWithFrameName("ball.png");
    sprite->setPosition(100, 50);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(128);

    sprite->visit(renderer, 255);

    ASSERT_EQ(renderer.drawCalls(), 1);
    const RecordingRenderer::Call& draw = renderer.firstDraw();
    EXPECT_EQ(draw.texture, sprite->texture()->handle());
    EXPECT_EQ(draw.mode, BlendMode::Normal);
    ASSERT_EQ(draw.vertices.size(), 4u);
    // Two triangles share the four corners, hence six indices.
    EXPECT_EQ(draw.indexCount, 6);
    // Bottom-left corner: the frame's left edge, its bottom row (v grows down).
    EXPECT_EQ(draw.vertices[0].pos, Vec2(99, 48));
    // The 2 x 4 sprite is centred on (100, 50), so this corner is at 100 - 1 = 99 and 50 - 2 = 48.
    // Its u is 2/8 and its v is (0 + 4)/8.
    EXPECT_FLOAT_EQ(draw.vertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(draw.vertices[0].v, 0.5f);
    // Top-right corner: the frame's right edge, its top row.
    EXPECT_EQ(draw.vertices[3].pos, Vec2(101, 52));
    EXPECT_FLOAT_EQ(draw.vertices[3].u, 0.5f);
    EXPECT_FLOAT_EQ(draw.vertices[3].v, 0.0f);
    // Colour and opacity travel in the vertices; visited with 255, the sprite's own 128 arrives
    // unchanged as alpha.
    EXPECT_EQ(draw.vertices[0].color, (Color4{10, 20, 30, 128}));
}

TEST_F(SpriteTest, BlendModeAndMirroringReachTheRenderer) {
    Sprite* sprite = Sprite::createWithFrameName("ball.png");
    sprite->setBlendMode(BlendMode::Additive);
    sprite->setFlippedX(true);

    sprite->visit(renderer, 255);

    const RecordingRenderer::Call& draw = renderer.firstDraw();
    EXPECT_EQ(draw.mode, BlendMode::Additive);
    ASSERT_EQ(draw.vertices.size(), 4u);
    // Unflipped, vertex 0 reads u 0.25. Mirroring swaps the horizontal texture coordinates, so it
    // reads 0.5 and vertex 1 gets 0.25.
    EXPECT_FLOAT_EQ(draw.vertices[0].u, 0.5f);
    EXPECT_FLOAT_EQ(draw.vertices[1].u, 0.25f);
}

}  // namespace
}  // namespace engine::test
