#include <cmath>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_frame.h"
#include "tests/engine/render/sdl_fixture.h"

namespace engine::test {
namespace {

// The software renderer given its output surface, which turned pictures are
// drawn into directly.
class TurnedPictureTest : public SoftwareSdlFixture {
protected:
    void SetUp() override {
        SoftwareSdlFixture::SetUp();
        if (IsSkipped()) return;
        renderer_ = std::make_unique<SdlRenderer>(sdl_, surface_);
        Director::instance().setRenderer(renderer_.get());
    }

    // Pixel centres farther than a pixel from the turned square's edges:
    // inside or outside, and nothing on the edges themselves.
    static int side(int x, int y, Vec2 centre, float half, float degrees) {
        float a = degrees * static_cast<float>(M_PI) / 180;
        float dx = (static_cast<float>(x) + 0.5f) - centre.x, dy = (static_cast<float>(y) + 0.5f) - centre.y;
        // Turned clockwise on the screen, y down.
        float along = std::fabs(dx * std::cos(a) + dy * std::sin(a)),
              across = std::fabs(dy * std::cos(a) - dx * std::sin(a));
        float reach = std::max(along, across);
        return reach < half - 1 ? 1 : reach > half + 1 ? -1 : 0;
    }
};

TEST_F(TurnedPictureTest, ATurnedPictureFillsItsTurnedSquareWithoutSeamsAndBlendsAsGlDoes) {
    struct Case {
        float degrees;
        uint8_t opacity;
        Color4 expected;  // over the blue background
    };
    const Case cases[] = {
        {10, 255, {255, 0, 0, 255}},
        {30, 128, {128, 0, 50, 255}},
        {45, 255, {255, 0, 0, 255}},
        {80, 64, {64, 0, 75, 255}},
    };
    writePng("red.png", 100, 100, {255, 0, 0, 255});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Sprite* square = Sprite::createWithFile("red.png");
        square->setPosition({400, 640});
        square->setScale(4);
        square->setRotation(c.degrees);
        square->setOpacity(c.opacity);
        scene_->addChild(square);
        drawFrame();

        // Design (400, 640) is pixel (40, 64); the square is 40 pixels wide.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                int where = side(x, y, {40, 64}, 20, c.degrees);
                if (where == 0) continue;
                wrong += !near(pixel(x, y), where > 0 ? c.expected : kBackground);
            }
        }
        EXPECT_EQ(wrong, 0);
        square->removeFromParent();
    }
}

TEST_F(TurnedPictureTest, ARedrawOfWhatChangedAroundATurnedPictureGivesTheWholeRedrawsPixels) {
    writePng("red.png", 100, 100, {255, 0, 0, 200});
    Sprite* turned = Sprite::createWithFile("red.png");
    turned->setPosition({400, 640});
    turned->setScale(5);
    turned->setRotation(33);
    scene_->addChild(turned);
    Sprite* mover = addSquare("green.png", {0, 255, 0, 255}, {150, 400});
    drawFrame();
    renderer_->present();

    // The mover crosses the turned picture's corner: only around it is redrawn.
    mover->setPosition({230, 520});
    drawFrame();
    ASSERT_TRUE(renderer_->lastFrameCost().partial);
    std::vector<uint32_t> part = allPixels();
    renderer_->present();

    renderer_->invalidate();
    drawFrame();
    EXPECT_EQ(part, allPixels());
}

// Twelve rays of one colour, each half of its 30 degrees wide, the first along +x.
void writeRays(const std::string& path, int size, Color4 fill) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    auto* pixels = static_cast<uint32_t*>(surface->pixels);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = static_cast<float>(x) + 0.5f - size / 2.0f,
                  dy = static_cast<float>(y) + 0.5f - size / 2.0f;
            float turn = std::fmod(std::atan2(dy, dx) * 180 / static_cast<float>(M_PI) + 360 + 7.5f, 30.0f);
            bool in = turn < 15 && std::hypot(dx, dy) < size / 2.0f;
            pixels[y * surface->pitch / 4 + x] =
                in ? SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, fill.a) : 0;
        }
    }
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

TEST_F(TurnedPictureTest, APictureOfRaysDrawnAsItsWedgesShowsAllOfItsRays) {
    writeRays(dir_ + "/rays.png", 400, {255, 255, 0, 255});
    for (float degrees : {0.0f, 11.0f, 26.0f}) {
        SCOPED_TRACE(degrees);
        Sprite* rays = Sprite::createWithFile("rays.png");
        rays->setWedges(12);
        rays->setPosition({400, 640});
        rays->setScale(2);
        rays->setRotation(degrees);
        scene_->addChild(rays);
        drawFrame();

        // Centred on pixel (40, 64), 40 pixels out; turned clockwise on the screen.
        int wrong = 0;
        for (int y = 24; y < 104; ++y) {
            for (int x = 0; x < 80; ++x) {
                float dx = static_cast<float>(x) + 0.5f - 40, dy = static_cast<float>(y) + 0.5f - 64;
                float r = std::hypot(dx, dy);
                float turn = std::fmod(
                    std::atan2(dy, dx) * 180 / static_cast<float>(M_PI) - degrees + 720 + 7.5f, 30.0f);
                // A pixel clear of every edge, at its distance from the centre.
                float clear = 1 / r * 180 / static_cast<float>(M_PI);
                if (r < 6 || r > 38 || std::fabs(turn - 15) < clear || turn < clear || turn > 30 - clear)
                    continue;
                wrong += !near(pixel(x, y), turn < 15 ? Color4{255, 255, 0, 255} : kBackground);
            }
        }
        EXPECT_EQ(wrong, 0);
        rays->removeFromParent();
    }
}

}  // namespace
}  // namespace engine::test
