#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/lifecycle/shutdown.h"
#include "engine/render/color_layer.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "tests/engine/render/render_fixture.h"

namespace engine::test {

// A running scene drawn by an SdlRenderer into an 80 x 128 output, so that
// one pixel is 10 design units, over a blue background.
class SdlFixture : public RenderFixture {
protected:
    static constexpr Color4 kBackground{0, 0, 100, 255};
    static constexpr int kWidth = 80;
    static constexpr int kHeight = 128;

    // The SDL renderer to draw with, or null to skip the test.
    virtual SDL_Renderer* makeSdlRenderer() = 0;

    void SetUp() override {
        RenderFixture::SetUp();
        sdl_ = makeSdlRenderer();
        if (!sdl_) GTEST_SKIP() << "no such SDL renderer here: " << SDL_GetError();
        renderer_ = std::make_unique<SdlRenderer>(sdl_);
        Director::instance().setFrameSize({kWidth, kHeight});
        Director::instance().setRenderer(renderer_.get());
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        scene_->addChild(ColorLayer::create(kBackground));
    }

    void TearDown() override {
        // Textures belong to the SDL renderer: they go first.
        engine::shutdown();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        RenderFixture::TearDown();
    }

    // A 100 x 100 square of one colour, centred at the given design point.
    Sprite* addSquare(const std::string& name, Color4 fill, Vec2 centre, Node* parent = nullptr) {
        writePng(name, 100, 100, fill);
        Sprite* sprite = Sprite::createWithFile(name);
        sprite->setPosition(centre);
        (parent ? parent : scene_)->addChild(sprite);
        return sprite;
    }

    void drawFrame() {
        renderer_->resetDrawCalls();
        Director::instance().mainLoop(1.0f / 60);
    }

    Color4 pixel(int x, int y) const {
        SDL_Rect at{x, y, 1, 1};
        uint8_t p[4] = {};
        SDL_RenderReadPixels(sdl_, &at, SDL_PIXELFORMAT_RGBA32, p, 4);
        return {p[0], p[1], p[2], p[3]};
    }

    // The whole output, row by row.
    std::vector<uint32_t> allPixels() const {
        std::vector<uint32_t> out(static_cast<std::size_t>(kWidth * kHeight));
        SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kWidth * 4);
        return out;
    }

    static ::testing::AssertionResult near(Color4 actual, Color4 expected) {
        auto off = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 2; };
        if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
            return ::testing::AssertionFailure()
                   << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ")";
        return ::testing::AssertionSuccess();
    }

    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    Scene* scene_ = nullptr;
};

// SDL's software renderer on a plain surface: no window needed.
class SoftwareSdlFixture : public SdlFixture {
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

// An OpenGL renderer in an offscreen window; skipped where the machine has none.
class GlSdlFixture : public SdlFixture {
protected:
    SDL_Renderer* makeSdlRenderer() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        window_ = SDL_CreateWindow("gl", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!window_) return nullptr;
        return SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    void TearDown() override {
        SdlFixture::TearDown();
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_ResetHints();
    }
    SDL_Window* window_ = nullptr;
};

}  // namespace engine::test
