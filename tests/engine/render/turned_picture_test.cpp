/*
 * Draws turned sprites and textured triangles in software and checks the resulting pixels. The
 * fixture tests put a sprite in the scene, draw a frame and compare each pixel with what plane
 * geometry says belongs there, leaving out a band around the edges where rounding decides. Another
 * test sets a partial redraw against a whole one. The last works on the triangle rasteriser alone,
 * with no scene or renderer, and asks that the clip rectangle never change a pixel's value.
 */
#include <cmath>
#include <random>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/triangle_raster.h"
#include "tests/engine/render/sdl_fixture.h"

namespace engine::test {
namespace {

// The software renderer given its output surface, which turned pictures are
// drawn into directly.
class TurnedPictureTest : public SoftwareSdlFixture {
protected:
    void SetUp() override {
        SoftwareSdlFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before the surface is used.
        if (IsSkipped()) return;
        renderer_ = std::make_unique<SdlRenderer>(sdl_, surface_);
        Director::instance().setRenderer(renderer_.get());
    }

    // Pixel centres farther than a pixel from the turned square's edges:
    // inside or outside, and nothing on the edges themselves.
    static int side(int x, int y, Vec2 centre, float half, float degrees) {
        // The offset from the centre is turned back into the square's own axes, where the larger
        // of the two distances decides. For a half width of 20 at 45 degrees around (40, 64),
        // pixel (59, 64) has offsets 19.5 and 0.5, which give 14.1 and 13.4: below 19, so inside.
        // Pixel (68, 64) gives 20.5 and 19.8, between 19 and 21, so it is left undecided.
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
    // Each expected colour is red times opacity plus background times the rest. At opacity 128 red
    // is 255 * 128 / 255 = 128, and a background blue of 100 leaves 100 * 127 / 255, rounded to
    // 50. At opacity 64 the same sum gives 64 and 75.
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
                // Counted, not asserted pixel by pixel, so a bad angle gives one failure with its
                // number of wrong pixels.
                wrong += !near(pixel(x, y), where > 0 ? c.expected : kBackground);
            }
        }
        EXPECT_EQ(wrong, 0);
        // The next angle must be drawn over the bare background, not over this square.
        square->removeFromParent();
    }
}

TEST_F(TurnedPictureTest, ARedrawOfWhatChangedAroundATurnedPictureGivesTheWholeRedrawsPixels) {
    // The picture is translucent, so a pixel blended twice, or over stale contents, comes out in a
    // different colour.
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
    // Were this frame drawn whole, the comparison below would set one whole redraw against another
    // and prove nothing.
    ASSERT_TRUE(renderer_->lastFrameCost().partial);
    std::vector<uint32_t> part = allPixels();
    renderer_->present();

    renderer_->invalidate();
    drawFrame();
    // Compared exactly, without the tolerance that near allows elsewhere.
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
            // Adding 360 lifts the negative angles of atan2, and 7.5 centres the first ray on +x.
            // An angle of 5 degrees gives 372.5, which is 12.5 modulo 30 and in the ray; -10 gives
            // 357.5, which is 27.5 and in the gap.
            float turn = std::fmod(std::atan2(dy, dx) * 180 / static_cast<float>(M_PI) + 360 + 7.5f, 30.0f);
            bool in = turn < 15 && std::hypot(dx, dy) < size / 2.0f;
            // The pitch is in bytes, so it is divided by 4 to index whole pixels. Pixels outside
            // the rays are 0, fully transparent.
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
                // Taking the rotation off again brings the pixel back to the picture's own angle,
                // and 720 keeps the sum positive because fmod keeps the sign of its operand. At 26
                // degrees of rotation a pixel at angle 26 gives 727.5, so 7.5: the middle of a
                // ray.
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

// Pixels of `format` over a buffer of their own, filled with noise.
struct NoisyPixels {
    std::vector<uint32_t> memory;
    RasterPixels pixels;

    NoisyPixels(Uint32 format, int width, int height, std::mt19937& noise) : memory(width * height) {
        // The description points into this object's memory, so a copy of the object still points
        // at the buffer it was copied from.
        EXPECT_TRUE(TriangleRaster::describe(format, memory.data(), width * 4, width, height, pixels));
        for (uint32_t& p : memory) p = noise();
    }
};

TEST(TriangleRasterTest, ASpanDrawnWholeGivesThePixelsOfItsPixelsDrawnOneByOne) {
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    std::mt19937 noise(7);
    // Texel alphas at the blend's edges: clear, barely there, half, nearly and fully opaque.
    NoisyPixels texture(SDL_PIXELFORMAT_RGBA32, 37, 23, noise);
    const uint32_t alphas[] = {0, 1, 2, 127, 128, 254, 255};
    for (std::size_t i = 0; i < texture.memory.size(); ++i)
        texture.memory[i] = (texture.memory[i] & 0xFFFFFFu) | alphas[noise() % 7] << 24;
    struct Case {
        Uint32 format;
        Uint8 fade;
        SDL_FPoint a, b, c;
    };
    // The last triangle has its three corners outside the 64 by 48 target, so its spans are cut by
    // the target's edges.
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGBA32, 255, {3, 2}, {60, 9}, {14, 47}},
        {SDL_PIXELFORMAT_BGRA32, 150, {61, 40}, {2.5f, 30.2f}, {40.7f, 1.3f}},
        {SDL_PIXELFORMAT_XRGB8888, 150, {0, 0}, {64, 3}, {30, 48}},
        {SDL_PIXELFORMAT_XBGR8888, 1, {5, 47}, {63, 44}, {33, 0}},
        {SDL_PIXELFORMAT_ARGB8888, 200, {-10, -5}, {80, 20}, {10, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        // Texture coordinates past its edges as well, where texels are clamped.
        const SDL_Color white{255, 255, 255, c.fade};
        const SDL_Vertex vertices[3] = {
            {c.a, white, {-0.2f, 0.1f}}, {c.b, white, {1.3f, -0.1f}}, {c.c, white, {0.4f, 1.2f}}};
        const int indices[3] = {0, 1, 2};
        constexpr int kWidth = 64, kHeight = 48;
        NoisyPixels whole(c.format, kWidth, kHeight, noise);
        // Both targets must start from the same noise, as blending mixes it into the result. The
        // copied description is then pointed at the copy's own buffer.
        NoisyPixels single = whole;
        single.pixels.pixels = single.memory.data();
        TriangleRaster::draw(whole.pixels, {0, 0, kWidth, kHeight}, &texture.pixels, vertices, indices, 3,
                             SDL_BLENDMODE_BLEND);
        // Clips one column wide cut each span into single pixels, and the 64 of them together
        // cover the target once. A value that depended on where a span starts would differ here.
        for (int x = 0; x < kWidth; ++x)
            TriangleRaster::draw(single.pixels, {x, 0, 1, kHeight}, &texture.pixels, vertices, indices, 3,
                                 SDL_BLENDMODE_BLEND);
        EXPECT_EQ(whole.memory, single.memory);
    }
}

}  // namespace
}  // namespace engine::test
