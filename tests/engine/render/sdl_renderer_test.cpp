#include "engine/render/sdl_renderer.h"

#include "engine/render/clipping_node.h"
#include "tests/engine/render/sdl_fixture.h"

namespace engine::test {
namespace {

// A software renderer on a plain surface: no window needed.
class SdlRendererTest : public SdlFixture {
protected:
    SDL_Renderer* makeSdlRenderer() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        return surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    }
    void TearDown() override {
        SdlFixture::TearDown();
        if (surface_) SDL_FreeSurface(surface_);
    }
    SDL_Surface* surface_ = nullptr;
};

TEST_F(SdlRendererTest, DesignSpaceMapsOntoThePixelsWithYUp) {
    addSquare("red.png", {255, 0, 0, 255}, {200, 300});

    drawFrame();

    // Design (200, 300) is pixel (20, 128 - 30).
    EXPECT_TRUE(near(pixel(20, 98), {255, 0, 0, 255}));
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

        EXPECT_TRUE(near(pixel(40, 64), c.expected));
        sprite->removeFromParent();
    }
}

TEST_F(SdlRendererTest, BatchesRunsOfOneTextureAndKeepsTheDrawingOrder) {
    addSquare("red.png", {255, 0, 0, 255}, {200, 300});
    addSquare("red.png", {255, 0, 0, 255}, {600, 300});
    drawFrame();
    // The background, then both red squares in one call.
    EXPECT_EQ(renderer_->drawCalls(), 2);

    addSquare("green.png", {0, 255, 0, 255}, {250, 300});
    addSquare("red.png", {255, 0, 0, 255}, {300, 300});
    drawFrame();
    EXPECT_EQ(renderer_->drawCalls(), 4);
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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 80);
    EXPECT_EQ(rgba->h, 128);
    std::ptrdiff_t offset = std::ptrdiff_t{98} * rgba->pitch + std::ptrdiff_t{20} * 4;
    const uint8_t* centre = static_cast<const uint8_t*>(rgba->pixels) + offset;
    EXPECT_TRUE(near({centre[0], centre[1], centre[2], centre[3]}, {255, 0, 0, 255}));
    EXPECT_EQ(centre[3], 255);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(shot);
}

TEST_F(SdlRendererTest, WithoutCustomBlendingClippedChildrenDrawWhole) {
    ASSERT_FALSE(renderer_->canClip());
    writePng("red.png", 100, 100, {255, 0, 0, 255});
    Sprite* stencil = Sprite::createWithFile("red.png");
    stencil->setPosition(200, 300);
    ClippingNode* clip = ClippingNode::create(stencil);
    scene_->addChild(clip);
    addSquare("green.png", {0, 255, 0, 255}, {600, 300}, clip);

    drawFrame();

    EXPECT_TRUE(near(pixel(20, 98), kBackground));
    EXPECT_TRUE(near(pixel(60, 98), {0, 255, 0, 255}));
}

}  // namespace
}  // namespace engine::test
