/*
 * Draws small scenes through an SdlRenderer onto an 80 x 128 software surface and checks the
 * pixels, the draw calls and the frame cost. A test puts nodes into the scene, calls drawFrame and
 * reads the output back; the counters tell of the latest frame, so they are read before the next
 * one is drawn. The redraw tests draw a frame, change something, draw again and keep that result,
 * then call invalidate and draw the same scene whole to compare the two. Loops over cases share
 * one scene, so they take out their nodes or rebuild the scene between cases.
 */
#include "engine/render/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/clipping_node.h"
#include "engine/render/pixel_rects.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"
#include "tests/engine/render/sdl_fixture.h"

namespace engine::test {
namespace {

class SdlRendererTest : public SoftwareSdlFixture {};

// Shows its children only inside a design rectangle, as an unturned scroll view does.
class ClipRectNode : public Node {
public:
    // The area is in design units with y up, so {100, 0, 400, 1280} is pixel columns 10 to 49 over
    // the full height.
    static ClipRectNode* create(Rect area) {
        auto* node = new ClipRectNode();
        node->area_ = area;
        // Gives up the creator's hold, so a test adds the node to a parent and does not delete it.
        node->releaseLater();
        return node;
    }

protected:
    // The begin and end calls bracket the visit, so a ClipRectNode further down opens its
    // rectangle while this one is still in force. Without the matching end, nodes visited later
    // would be clipped too. The area is passed as it stands, without the node's own position or
    // scale.
    void visitChildren(Renderer& renderer) override {
        renderer.beginClipRect(area_);
        Node::visitChildren(renderer);
        renderer.endClipRect();
    }

private:
    Rect area_;
};

TEST_F(SdlRendererTest, DesignSpaceMapsOntoThePixelsWithYUp) {
    addSquare("red.png", {255, 0, 0, 255}, {200, 300});

    drawFrame();

    // Design (200, 300) is pixel (20, 128 - 30).
    EXPECT_TRUE(near(pixel(20, 98), {255, 0, 0, 255}));
    // Row 30 is where the square would land if y were not turned over: 300 / 10 = 30. It must stay
    // blue.
    EXPECT_TRUE(near(pixel(20, 30), kBackground));
    EXPECT_TRUE(near(pixel(60, 98), kBackground));
}

TEST_F(SdlRendererTest, TintOpacityAndBlendModeShowInThePixels) {
    struct Case {
        const char* name;
        Color4 fill;
        Color3 tint;
        uint8_t opacity;
        BlendMode mode;
        Color4 expected;  // over the blue background
    };
    // The half cases mix white and the blue background: red is 255 x 128 / 255 = 128, and blue is
    // 128 + 100 x 127 / 255, about 178. The additive case sums the two colours: {0, 100, 0} and
    // {0, 0, 100} give {0, 100, 100}.
    const Case cases[] = {
        {"plain", {0, 100, 0, 255}, {255, 255, 255}, 255, BlendMode::Normal, {0, 100, 0, 255}},
        {"tinted", {255, 255, 255, 255}, {0, 255, 0}, 255, BlendMode::Normal, {0, 255, 0, 255}},
        {"half_opacity", {255, 255, 255, 255}, {255, 255, 255}, 128, BlendMode::Normal, {128, 128, 178, 255}},
        {"half_alpha_picture",
         {255, 255, 255, 128},
         {255, 255, 255},
         255,
         BlendMode::Normal,
         {128, 128, 178, 255}},
        {"additive", {0, 100, 0, 255}, {255, 255, 255}, 255, BlendMode::Additive, {0, 100, 100, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = addSquare(std::string(c.name) + ".png", c.fill, {400, 640});
        sprite->setColor(c.tint);
        sprite->setOpacity(c.opacity);
        sprite->setBlendMode(c.mode);

        drawFrame();

        // The square's centre, design (400, 640), is pixel (40, 128 - 64).
        EXPECT_TRUE(near(pixel(40, 64), c.expected));
        // The next case must be drawn over the bare background, not over this sprite.
        sprite->removeFromParent();
    }
}

TEST_F(SdlRendererTest, BatchesRunsOfOneTextureAndKeepsTheDrawingOrder) {
    addSquare("red.png", {255, 0, 0, 255}, {200, 300});
    addSquare("red.png", {255, 0, 0, 255}, {600, 300});
    drawFrame();
    // The background, then both red squares in one call.
    EXPECT_EQ(renderer_->drawCalls(), 2);

    // Green covers pixel columns 20 to 29 and the new red 25 to 34. That red cannot join the
    // earlier batch of reds, or green would be painted over it, so the calls are background, two
    // reds, green, red.
    addSquare("green.png", {0, 255, 0, 255}, {250, 300});
    addSquare("red.png", {255, 0, 0, 255}, {300, 300});
    drawFrame();
    EXPECT_EQ(renderer_->drawCalls(), 4);
    // Column 22 has green over the first red; column 28 has the last red over green.
    EXPECT_TRUE(near(pixel(22, 98), {0, 255, 0, 255}));
    EXPECT_TRUE(near(pixel(28, 98), {255, 0, 0, 255}));
}

TEST_F(SdlRendererTest, ScreenshotsHoldTheFrameOpaque) {
    addSquare("red.png", {255, 0, 0, 255}, {200, 300});
    drawFrame();
    std::string path = dir_ + "/shot.png";

    ASSERT_TRUE(renderer_->saveScreenshot(path));

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    // Whatever layout the loaded file has, this puts the bytes in the order r, g, b, a that the
    // checks below read.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 80);
    EXPECT_EQ(rgba->h, 128);
    // Row 98, column 20, at 4 bytes a pixel. Rows are stepped by the pitch, since a surface's row
    // may be longer than its width times 4.
    std::ptrdiff_t offset = std::ptrdiff_t{98} * rgba->pitch + std::ptrdiff_t{20} * 4;
    const uint8_t* centre = static_cast<const uint8_t*>(rgba->pixels) + offset;
    EXPECT_TRUE(near({centre[0], centre[1], centre[2], centre[3]}, {255, 0, 0, 255}));
    // near() compares only red, green and blue, so opacity needs a check of its own.
    EXPECT_EQ(centre[3], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

TEST_F(SdlRendererTest, WithoutCustomBlendingClippedChildrenDrawWhole) {
    // The test is about the fallback, so it has no meaning on a renderer that can clip.
    ASSERT_FALSE(renderer_->canClip());
    writePng("red.png", 100, 100, {255, 0, 0, 255});
    Sprite* stencil = Sprite::createWithFile("red.png");
    stencil->setPosition(200, 300);
    ClippingNode* clip = ClippingNode::create(stencil);
    scene_->addChild(clip);
    // The child spans x 550 to 650 and the stencil 150 to 250, so a working clip would hide the
    // child altogether.
    addSquare("green.png", {0, 255, 0, 255}, {600, 300}, clip);

    drawFrame();

    // The stencil is a mask and not a picture: its red must not show even when no clipping is
    // done.
    EXPECT_TRUE(near(pixel(20, 98), kBackground));
    EXPECT_TRUE(near(pixel(60, 98), {0, 255, 0, 255}));
}

TEST_F(SdlRendererTest, ClipRectanglesNestAndEnd) {
    // A green square over the whole output, clipped to x 100..500 and then to
    // x 300..700 inside that: only 300..500 shows; a red square after both
    // clips ends is whole again.
    ClipRectNode* outer = ClipRectNode::create({100, 0, 400, 1280});
    ClipRectNode* inner = ClipRectNode::create({300, 0, 400, 1280});
    scene_->addChild(outer);
    outer->addChild(inner);
    // 100 units scaled by 8 and 13 give 800 x 1300, enough to cover the 800 x 1280 design area, so
    // the clips alone decide where green shows.
    addSquare("green.png", {0, 255, 0, 255}, {400, 640}, inner)->setScale(8, 13);
    addSquare("red.png", {255, 0, 0, 255}, {400, 100});

    drawFrame();

    struct Case {
        int x, y;
        Color4 expected;
    };
    // On row 64, column 25 lies in the outer clip only, 35 and 45 in both, 55 in the inner only, 5
    // and 75 in neither. Row 118 is the middle of the red square, 128 - 10, which spans columns 35
    // to 44.
    const Case cases[] = {{5, 64, kBackground},        {25, 64, kBackground},      {35, 64, {0, 255, 0, 255}},
                          {45, 64, {0, 255, 0, 255}},  {55, 64, kBackground},      {75, 64, kBackground},
                          {36, 118, {255, 0, 0, 255}}, {44, 118, {255, 0, 0, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.x << ", " << c.y);
        EXPECT_TRUE(near(pixel(c.x, c.y), c.expected));
    }
}

TEST_F(SdlRendererTest, WhatCannotBeSeenIsNotDrawn) {
    // Off the output, and inside the output but outside the clip in force.
    addSquare("red.png", {255, 0, 0, 255}, {-300, 640});
    addSquare("red.png", {255, 0, 0, 255}, {400, 2000});
    ClipRectNode* clip = ClipRectNode::create({0, 0, 200, 200});
    scene_->addChild(clip);
    // Spans 550 to 650 both ways: on the output, but well beyond the clip, which ends at 200.
    addSquare("green.png", {0, 255, 0, 255}, {600, 600}, clip);

    drawFrame();

    // The background alone.
    EXPECT_EQ(renderer_->drawCalls(), 1);
    // The background covers 80 x 128 = 10240 pixels; a hidden square that was still counted would
    // add up to 100.
    EXPECT_NEAR(renderer_->lastFrameCost().pixels, kWidth * kHeight, 1);
}

TEST_F(SdlRendererTest, OnlyWhatIsNotOpaqueIsBlended) {
    struct Case {
        const char* name;
        Color4 fill;
        uint8_t opacity;
        BlendMode mode;
        bool blended;
    };
    // One case departs from opaque in each way: by opacity, by the picture's own alpha, where 254
    // is already enough, and by blend mode.
    const Case cases[] = {
        {"opaque", {0, 100, 0, 255}, 255, BlendMode::Normal, false},
        {"faded", {0, 100, 0, 255}, 128, BlendMode::Normal, true},
        {"translucent_picture", {0, 100, 0, 254}, 255, BlendMode::Normal, true},
        {"additive", {0, 100, 0, 255}, 255, BlendMode::Additive, true},
    };
    // A square is 10 x 10 pixels.
    constexpr double kSquare = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = addSquare(std::string(c.name) + ".png", c.fill, {400, 640});
        sprite->setOpacity(c.opacity);
        sprite->setBlendMode(c.mode);

        drawFrame();

        // The background is opaque, so it adds nothing here and the count is the square's alone.
        EXPECT_NEAR(renderer_->lastFrameCost().blendedPixels, c.blended ? kSquare : 0, 1);
        sprite->removeFromParent();
    }
}

TEST_F(SdlRendererTest, AtlasFramesNextToTransparentPixelsAreBlended) {
    // Left half opaque, right half clear: a frame well inside the left half
    // needs no blending, one touching the clear half does.
    std::vector<uint8_t> rgba(64 * 32 * 4, 255);
    // Sets only the alpha byte, the fourth of each pixel, to zero; the colours stay white.
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x) rgba[(y * 64 + x) * 4 + 3] = 0;
    // Held here for the whole loop, as both cases cut their frame from the same texture.
    RefPtr<Texture> texture = Texture::create(64, 32, rgba.data(), "atlas");
    struct Case {
        const char* name;
        Rect rect;
        bool blended;
    };
    // The second frame holds opaque texels only, columns 16 to 31, but column 32 beside it is
    // clear and filtered sampling can mix it in at the edge. The first ends at column 15, far from
    // the clear half.
    const Case cases[] = {{"inside", {0, 0, 16, 16}, false}, {"at_the_edge", {16, 0, 16, 16}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithFrame(SpriteFrame::create(texture.get(), c.rect, c.name));
        sprite->setPosition(400, 640);
        scene_->addChild(sprite);

        drawFrame();

        EXPECT_EQ(renderer_->lastFrameCost().blendedPixels > 0, c.blended);
        sprite->removeFromParent();
    }
}

TEST_F(SdlRendererTest, AnUnchangedFrameDrawsAndPresentsNothing) {
    addSquare("red.png", {255, 0, 0, 255}, {200, 300});
    drawFrame();
    EXPECT_TRUE(renderer_->lastFrameCost().drawn);
    // Presenting uses up the drawn frame: the next present has something to show only if another
    // frame was drawn in between.
    EXPECT_TRUE(renderer_->present());

    drawFrame();

    EXPECT_FALSE(renderer_->lastFrameCost().drawn);
    // drawFrame sets the counter to zero first, so zero means that this frame issued no call at
    // all.
    EXPECT_EQ(renderer_->drawCalls(), 0);
    EXPECT_FALSE(renderer_->present());
    // Skipping the frame must leave the earlier pixels in the output.
    EXPECT_TRUE(near(pixel(20, 98), {255, 0, 0, 255}));

    // Once the window has lost its pixels, the same frame is drawn whole.
    renderer_->invalidate();
    drawFrame();
    EXPECT_TRUE(renderer_->lastFrameCost().drawn);
    EXPECT_FALSE(renderer_->lastFrameCost().partial);
    EXPECT_TRUE(renderer_->present());
}

TEST_F(SdlRendererTest, AMovedPictureRedrawsOnlyAroundItsOldAndNewPlace) {
    Sprite* moving = addSquare("red.png", {255, 0, 0, 255}, {200, 300});
    addSquare("green.png", {0, 255, 0, 255}, {600, 1000});
    drawFrame();
    // The first frame has nothing to build on and is drawn whole, which makes it the measure for
    // the partial one.
    double whole = renderer_->lastFrameCost().pixels;

    moving->setPosition(300, 300);
    drawFrame();

    const SdlRenderer::FrameCost& cost = renderer_->lastFrameCost();
    EXPECT_TRUE(cost.partial);
    // The old place is columns 15 to 24 and the new one 25 to 34, ten rows high: about 200 of the
    // 10240 pixels, so a quarter leaves ample room for margins.
    EXPECT_LT(cost.pixels, whole / 4);
    EXPECT_TRUE(near(pixel(16, 98), kBackground));       // where it was
    EXPECT_TRUE(near(pixel(34, 98), {255, 0, 0, 255}));  // where it is
    EXPECT_TRUE(near(pixel(60, 28), {0, 255, 0, 255}));  // untouched, still there
}

// A host that puts the output on screen itself (a page's canvas) is handed, at each present,
// what was redrawn since the last: the whole output, then only around what moved.
TEST_F(SdlRendererTest, AHostShowingTheOutputItselfGetsWhatWasRedrawn) {
    std::vector<std::vector<SDL_Rect>> shown;
    // Keeps a copy of each list, so that the presents can be compared after the last of them.
    renderer_->setShowOutput([&shown](const std::vector<SDL_Rect>& redrawn) { shown.push_back(redrawn); });
    Sprite* moving = addSquare("red.png", {255, 0, 0, 255}, {200, 300});
    drawFrame();
    ASSERT_TRUE(renderer_->present());
    moving->setPosition(300, 300);
    drawFrame();
    ASSERT_TRUE(renderer_->present());
    drawFrame();
    // Nothing changed, so nothing is presented and the callback is not run; that is why two lists
    // are expected below and not three.
    EXPECT_FALSE(renderer_->present());

    ASSERT_EQ(shown.size(), 2u);
    ASSERT_EQ(shown[0].size(), 1u);
    EXPECT_TRUE(sameRect(shown[0][0], {0, 0, kWidth, kHeight}));
    ASSERT_FALSE(shown[1].empty());
    SDL_Rect around{};
    // The union must take the empty starting rectangle as nothing. If it counted as the point (0,
    // 0), the box would grow to at least 35 x 103 = 3605 pixels and break the limit of 2560 below.
    for (const SDL_Rect& r : shown[1]) around = unionOf(around, r);
    // The square's old and new place, 10 design units a pixel: x 15 to 35, y 93 to 103.
    EXPECT_LE(around.x, 15);
    EXPECT_GE(around.x + around.w, 35);
    EXPECT_LT(pixelArea(around), kWidth * kHeight / 4);
    EXPECT_TRUE(near(pixel(34, 98), {255, 0, 0, 255}));
}

// A scaled picture cut at the edge of a damaged rectangle must still fill
// that edge's last row and column, or every frame of a slow slide leaves a
// stripe of clear colour behind.
TEST_F(SdlRendererTest, ARedrawnPartMatchesTheWholeFrameWhilePicturesSlide) {
    // A soft gradient: a texel's worth of difference in sampling stays small,
    // a row left unpainted does not.
    SDL_Surface* ramp = SDL_CreateRGBSurfaceWithFormat(0, 64, 100, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(ramp, nullptr);
    // The largest and smallest values, 183, 101 and 140 at the far corner, stay within a byte, so
    // the gradient has no jump from wrapping. The pitch is in bytes and is divided by 4 to index
    // whole pixels.
    for (int y = 0; y < ramp->h; ++y)
        for (int x = 0; x < ramp->w; ++x)
            static_cast<uint32_t*>(ramp->pixels)[y * ramp->pitch / 4 + x] =
                SDL_MapRGBA(ramp->format, static_cast<uint8_t>(120 + x), static_cast<uint8_t>(200 - y),
                            static_cast<uint8_t>(60 + x / 2 + y / 2), 255);
    // Saved in dir_, where createWithFile finds it by its bare name.
    ASSERT_EQ(IMG_SavePNG(ramp, (dir_ + "/ramp.png").c_str()), 0);
    SDL_FreeSurface(ramp);
    // Overlapping tiles whose edges fall between pixels, as scaled pictures do on a phone.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 5; ++column) {
            Sprite* tile = Sprite::createWithFile("ramp.png");
            tile->setAnchorPoint({0, 0});
            // A tile is 172.8 x 270 units and the steps are 169.3 and 170.9, so neighbours overlap
            // and the grid covers the whole output. A gap in a redraw can then only come from the
            // redraw itself.
            tile->setScale(2.7f);
            tile->setPosition(column * 169.3f - 5.3f, row * 170.9f - 6.1f);
            scene_->addChild(tile);
        }
    Sprite* sliding = addSquare("red.png", {255, 0, 0, 255}, {370, 900});
    drawFrame();

    // Whole rows by pitch, as the surface's memory is copied and compared directly.
    const std::size_t bytes = static_cast<std::size_t>(surface_->pitch) * surface_->h;
    std::vector<uint8_t> partial(bytes);
    for (int step = 1; step <= 40; ++step) {
        // Each step is 0.37 pixels to the right and 1.33 down, so the damaged rectangle's edges
        // fall at ever different fractions of a pixel.
        sliding->setPosition(370 + step * 3.7f, 900 - step * 13.3f);
        drawFrame();
        // Without this check a renderer that redrew everything would pass, comparing one whole
        // frame with another.
        ASSERT_TRUE(renderer_->lastFrameCost().partial) << "step " << step;
        // The whole redraw below paints over the same surface, so the partial result has to be
        // copied out first.
        std::memcpy(partial.data(), surface_->pixels, bytes);
        // The whole frame is also what the next step builds on, so differences do not add up over
        // the 40 steps.
        renderer_->invalidate();
        drawFrame();
        const auto* whole = static_cast<const uint8_t*>(surface_->pixels);
        for (std::size_t i = 0; i < bytes; ++i)
            ASSERT_LE(std::abs(int(partial[i]) - int(whole[i])), 8)
                << "step " << step << ", pixel " << (i % surface_->pitch) / 4 << ", " << i / surface_->pitch;
    }
}

// Four quarters of one colour each, a picture whose turn and mirror show.
void writeQuarters(const std::string& path, Color4 topLeft, Color4 topRight, Color4 bottomLeft,
                   Color4 bottomRight) {
    constexpr int kSide = 20;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    // A failed ASSERT in a helper leaves only the helper, not the test that called it; the caller
    // therefore checks that its sprite was created.
    ASSERT_NE(surface, nullptr);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            bool right = x >= kSide / 2, bottom = y >= kSide / 2;
            Color4 c = bottom ? (right ? bottomRight : bottomLeft) : (right ? topRight : topLeft);
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            // RGBA32 is r, g, b, a in memory order on any machine, so single bytes can be written.
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

TEST_F(SdlRendererTest, ResizedPicturesKeepTheirTurnAndMirror) {
    const Color4 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    writeQuarters(dir_ + "/quarters.png", red, green, blue, white);
    struct Case {
        const char* name;
        float degrees;  // clockwise
        bool mirrored;
        Color4 topLeft, topRight, bottomLeft, bottomRight;
    };
    // Turning a quarter clockwise brings the bottom left to the top left, hence blue there.
    // Mirroring comes before the turn: green, red, white, blue turned once gives white, green,
    // blue, red. The other order would give red, blue, green, white.
    const Case cases[] = {
        {"upright", 0, false, red, green, blue, white},
        {"a_quarter", 90, false, blue, red, white, green},
        {"half", 180, false, white, blue, green, red},
        {"three_quarters", 270, false, green, white, red, blue},
        {"mirrored", 0, true, green, red, white, blue},
        {"mirrored_a_quarter", 90, true, white, green, blue, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 20 texels shown 40 pixels wide, centred on pixel (40, 64).
        Sprite* picture = Sprite::createWithFile("quarters.png");
        ASSERT_NE(picture, nullptr);
        // 20 texels x 20 are 400 design units, or 40 pixels: columns 20 to 59 and rows 44 to 83.
        // The four points checked, 10 pixels from the centre each way, are the middles of the
        // quarters.
        picture->setScale(20);
        picture->setPosition(400, 640);
        picture->setRotation(c.degrees);
        picture->setFlippedX(c.mirrored);
        scene_->addChild(picture);

        drawFrame();

        EXPECT_TRUE(near(pixel(30, 54), c.topLeft));
        EXPECT_TRUE(near(pixel(50, 54), c.topRight));
        EXPECT_TRUE(near(pixel(30, 74), c.bottomLeft));
        EXPECT_TRUE(near(pixel(50, 74), c.bottomRight));
        picture->removeFromParent();
    }
}

// A picture with detail in every texel, so that any other sampling shows;
// every third column half transparent unless `opaque`; clear within
// `clearBorder` texels of its edges.
void writeStripes(const std::string& path, int width, int height, bool opaque = false, int clearBorder = 0) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            // The products wrap at 256 on purpose of contrast: neighbouring columns and rows get
            // clearly different values.
            p[0] = static_cast<uint8_t>(x * 37);
            p[1] = static_cast<uint8_t>(y * 53);
            p[2] = static_cast<uint8_t>((x + y) % 2 ? 255 : 0);
            p[3] = static_cast<uint8_t>(opaque || x % 3 ? 255 : 128);
            // The distance to the nearest edge. With a border of 4 on 40 texels, 0 to 3 and 36 to
            // 39 are clear; with 0 the test is never true, as the distance is not negative.
            bool border = std::min({x, y, width - 1 - x, height - 1 - y}) < clearBorder;
            // Comes after the alpha above, so the border is clear even in an opaque picture.
            if (border) p[3] = 0;
        }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

TEST_F(SdlRendererTest, ARedrawOfWhatChangedGivesThePixelsOfAWholeRedraw) {
    struct Case {
        const char* name;
        float scaleX, scaleY;
        float degrees;
        Vec2 at;
        bool mirrored;
        uint8_t opacity;
    };
    // The picture is 40 x 40 texels; one pixel is 10 design units.
    const Case cases[] = {
        {"unscaled_on_pixels", 10, 10, 0, {400, 640}, false, 255},
        {"unscaled_between_pixels", 10, 10, 0, {403, 647}, false, 255},
        {"shrunk", 4.3f, 3.1f, 0, {401, 642}, false, 255},
        {"grown", 17.5f, 13, 0, {398, 636}, false, 255},
        {"mirrored", 6, 6, 0, {405, 640}, true, 255},
        {"faded", 5.5f, 7, 0, {402, 641}, false, 140},
        {"turned", 8, 8, 30, {404, 643}, false, 255},
        {"turned_a_quarter", 6, 9, 90, {404, 643}, false, 255},
    };
    writeStripes(dir_ + "/stripes.png", 40, 40);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This removes the background as well, so it is added again before the rest.
        scene_->removeAllChildren();
        scene_->addChild(ColorLayer::create(kBackground));
        Sprite* picture = Sprite::createWithFile("stripes.png");
        ASSERT_NE(picture, nullptr);
        picture->setScale(c.scaleX / 10, c.scaleY / 10);
        picture->setPosition(c.at);
        picture->setRotation(c.degrees);
        picture->setFlippedX(c.mirrored);
        picture->setOpacity(c.opacity);
        scene_->addChild(picture);
        // Half transparent, so what lies beneath shows through, and a layer left out or blended
        // twice in the redraw changes the pixels.
        Sprite* mover = addSquare("red.png", {255, 0, 0, 128}, {300, 600});
        // Elsewhere at once: a bar across the output that fades, crossed by a
        // second mover, and one far off; the damage is several rectangles.
        Sprite* bar = addSquare("bar.png", {0, 0, 255, 200}, {400, 1100});
        // 820 x 30 units: wider than the output, and at heights 1085 to 1115.
        bar->setScale(8.2f, 0.3f);
        Sprite* crossing = addSquare("yellow.png", {255, 255, 0, 200}, {150, 1180});
        Sprite* far = addSquare("cyan.png", {0, 255, 255, 255}, {700, 150});
        // Makes the first frame of the case a whole one, so that its cost is a fair measure for
        // the partial redraw.
        renderer_->invalidate();
        drawFrame();
        double wholeCost = renderer_->lastFrameCost().pixels;

        // Something small crosses the picture: only around it is redrawn.
        mover->setPosition(430, 650);
        bar->setOpacity(150);
        // Goes from above the bar, 1130 to 1230, to below it, 970 to 1070.
        crossing->setPosition(163, 1020);
        far->setPosition(690, 163);
        drawFrame();
        ASSERT_TRUE(renderer_->lastFrameCost().partial);
        EXPECT_LT(renderer_->lastFrameCost().pixels, wholeCost / 2);
        std::vector<uint32_t> partial = allPixels();
        renderer_->invalidate();
        drawFrame();
        // The reference has to be a whole frame, or the comparison would prove nothing.
        ASSERT_FALSE(renderer_->lastFrameCost().partial);
        std::vector<uint32_t> whole = allPixels();

        int differing = 0;
        // Compares all four channels exactly; no tolerance is given here, unlike in the sliding
        // test.
        for (std::size_t i = 0; i < whole.size(); ++i) differing += partial[i] != whole[i];
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SdlRendererTest, ARedrawUnderAnOpaquePictureSkipsWhatItHidesAndKeepsThePixels) {
    struct Case {
        const char* name;
        const char* picture;
        float scale;  // 1: a texel a pixel
        float degrees;
        uint8_t opacity;
        int calls;  // in the redraw: the cover and the mover, or all four layers
    };
    writeStripes(dir_ + "/opaque.png", 40, 40, true);
    writeStripes(dir_ + "/framed.png", 40, 40, true, 4);
    // The mover damages about x 350 to 470 and y 580 to 690. The unturned cover at scale 1 spans
    // 200 to 600 and 440 to 840, and its opaque part in framed.png 240 to 560 and 480 to 800, so
    // the damage is hidden behind it. The turned cover also contains the damage, yet all four
    // layers are expected to be drawn.
    const Case cases[] = {
        {"opaque_at_its_size", "opaque.png", 1, 0, 255, 2},
        {"opaque_stretched", "opaque.png", 1.3f, 0, 255, 2},
        {"blended_but_opaque_there", "framed.png", 1, 0, 255, 2},
        {"faded", "opaque.png", 1, 0, 200, 4},
        {"turned", "opaque.png", 1, 30, 255, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene_->removeAllChildren();
        scene_->addChild(ColorLayer::create(kBackground));
        Sprite* under = addSquare("green.png", {0, 255, 0, 128}, {400, 640});
        // 600 units wide, more than the cover at scale 1, so green shows around it and the
        // comparison covers that part too.
        under->setScale(6);
        Sprite* cover = Sprite::createWithFile(c.picture);
        ASSERT_NE(cover, nullptr);
        cover->setScale(c.scale * 10);
        cover->setPosition(400, 640);
        cover->setRotation(c.degrees);
        cover->setOpacity(c.opacity);
        scene_->addChild(cover);
        Sprite* mover = addSquare("red.png", {255, 0, 0, 128}, {400, 640});
        renderer_->invalidate();
        drawFrame();

        // The move keeps the mover within the cover, so the cover alone decides whether the
        // background and the green square are needed.
        mover->setPosition(420, 630);
        drawFrame();
        ASSERT_TRUE(renderer_->lastFrameCost().partial);
        EXPECT_EQ(renderer_->drawCalls(), c.calls);
        std::vector<uint32_t> partial = allPixels();
        renderer_->invalidate();
        drawFrame();
        EXPECT_TRUE(partial == allPixels());
    }
}

TEST_F(SdlRendererTest, AnInvisibleLayerIsNotDrawn) {
    addSquare("red.png", {255, 0, 0, 255}, {200, 300});
    drawFrame();
    int calls = renderer_->drawCalls();
    double pixels = renderer_->lastFrameCost().pixels;
    scene_->addChild(ColorLayer::create({0, 0, 0, 0}));
    // Adding a fully clear layer might leave nothing to redraw; forcing a whole frame makes both
    // counts comparable with the first frame's.
    renderer_->invalidate();
    drawFrame();
    EXPECT_EQ(renderer_->drawCalls(), calls);
    EXPECT_EQ(renderer_->lastFrameCost().pixels, pixels);
}

TEST_F(SdlRendererTest, ATintOverAWholeOpaquePictureIsDrawnInOnePassWithTheSamePixels) {
    writeStripes(dir_ + "/opaque.png", kWidth, kHeight, true);
    writeStripes(dir_ + "/seethrough.png", kWidth, kHeight);
    writePng("clear.png", 10, 10, {0, 0, 0, 0});
    struct Case {
        const char* name;
        const char* picture;
        Color4 tint;
        float tintHeight;  // design units; the screen is 1280 high
        bool onePass;
    };
    // Folding takes an opaque picture and a tint over all of it. A tint 600 high leaves part of
    // the picture plain, and every third column of seethrough.png is half transparent, so those
    // cases keep two calls.
    const Case cases[] = {
        {"dimmed", "opaque.png", {20, 20, 20, 50}, 1280, true},
        {"darkened", "opaque.png", {0, 0, 0, 160}, 1280, true},
        {"tint_over_a_part", "opaque.png", {0, 0, 0, 160}, 600, false},
        {"picture_not_opaque", "seethrough.png", {20, 20, 20, 50}, 1280, false},
    };
    // The same frame, or with a clear picture between the two, which keeps
    // them apart and changes no pixel.
    auto draw = [&](const Case& c, bool apart) {
        // The background goes too and is not put back: the picture, 80 x 128 texels at 10 units
        // each, fills the output.
        scene_->removeAllChildren();
        Sprite* picture = Sprite::createWithFile(c.picture);
        picture->setScale(10);
        picture->setPosition(400, 640);
        scene_->addChild(picture);
        if (apart) {
            Sprite* clear = Sprite::createWithFile("clear.png");
            // Ten units square, a single pixel near the corner: it changes nothing there but still
            // costs a call.
            clear->setPosition(50, 50);
            scene_->addChild(clear);
        }
        scene_->addChild(ColorLayer::create(c.tint, 800, c.tintHeight));
        renderer_->invalidate();
        drawFrame();
        return std::make_pair(allPixels(), renderer_->drawCalls());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto [together, togetherCalls] = draw(c, false);
        auto [apart, apartCalls] = draw(c, true);
        EXPECT_TRUE(together == apart);
        // Apart: the picture, the clear one and the tint; folded, one call.
        EXPECT_EQ(apartCalls - togetherCalls, c.onePass ? 2 : 1);
    }
}

TEST_F(SdlRendererTest, AFoldedTintThatChangesIsRedrawn) {
    writeStripes(dir_ + "/opaque.png", kWidth, kHeight, true);
    // Leaves just the picture and the tint, next to each other, so that they can be folded.
    scene_->removeAllChildren();
    Sprite* picture = Sprite::createWithFile("opaque.png");
    picture->setScale(10);
    picture->setPosition(400, 640);
    scene_->addChild(picture);
    ColorLayer* tint = ColorLayer::create({0, 0, 0, 50});
    scene_->addChild(tint);
    drawFrame();
    ASSERT_TRUE(renderer_->present());

    // The picture itself stays the same; only the tint folded into it differs, and that has to be
    // enough to count as a change.
    tint->setOpacity(120);
    drawFrame();
    EXPECT_TRUE(renderer_->lastFrameCost().drawn);
    std::vector<uint32_t> changed = allPixels();
    renderer_->invalidate();
    drawFrame();
    // A redraw that missed part of the tinted area would differ here from the whole frame.
    EXPECT_TRUE(changed == allPixels());
}

}  // namespace
}  // namespace engine::test
