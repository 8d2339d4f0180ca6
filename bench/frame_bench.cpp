// Cost of one frame of a busy scene: 2,000 sprites, each with a running action.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame.h"
#include "engine/render/texture.h"

namespace {

constexpr int kNodes = 2000;
constexpr float kFrame = 1.0f / 60;

engine::Texture* benchTexture() {
    // Every channel is 200, alpha included, so the sprites are translucent rather than opaque.
    std::vector<uint8_t> rgba(32 * 32 * 4, 200);
    return engine::Texture::create(32, 32, rgba.data(), "bench");
}

// Builds the scene and lets it settle into its steady state.
void buildScene(engine::Texture* texture) {
    engine::RefPtr<engine::SpriteFrame> frame = engine::SpriteFrame::create(texture, {0, 0, 32, 32}, "bench");
    auto& director = engine::Director::instance();
    auto* scene = engine::Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        auto* sprite = engine::Sprite::createWithFrame(frame.get());
        // A grid of 40 columns and 50 rows: sprite 45 falls in column 5 of row 1, at (100, 25).
        sprite->setPosition(static_cast<float>(i % 40) * 20, static_cast<float>(i / 40) * 25);
        // The two moves cancel out, so after each two-second round a sprite is back where it began
        // and the scene never drifts.
        auto* move = engine::Sequence::create(
            {engine::MoveBy::create(1.0f, {30, 0}), engine::MoveBy::create(1.0f, {-30, 0})});
        sprite->runAction(engine::RepeatForever::create(move));
        // Neighbouring sprites get different z values, 0 to 6, so the drawing order differs from
        // the order of adding.
        scene->addChild(sprite, i % 7);
    }
    director.runWithScene(scene);
    for (int i = 0; i < 3; ++i) director.mainLoop(kFrame);
}

void BM_FrameUpdate(benchmark::State& state) {
    engine::Director::instance().reset();
    engine::RefPtr<engine::Texture> texture = benchTexture();
    buildScene(texture.get());
    for (auto _ : state) engine::Director::instance().mainLoop(kFrame);
    engine::Director::instance().reset();
}
BENCHMARK(BM_FrameUpdate)->Unit(benchmark::kMicrosecond);

// One full draw through the SDL renderer into a real window (run under Xvfb).
void BM_FrameDrawSdl(benchmark::State& state) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 450, 720, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!sdl) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        // This block ends before SDL_DestroyRenderer, so the texture reference and then the
        // wrapper are gone while the SDL renderer they rely on still exists.
        engine::SdlRenderer renderer(sdl);
        auto& director = engine::Director::instance();
        director.reset();
        director.setFrameSize({450, 720});
        director.setRenderer(&renderer);  // before the texture, which the renderer must hold
        engine::RefPtr<engine::Texture> texture = benchTexture();
        buildScene(texture.get());
        for (auto _ : state) {
            // Cleared every frame, so the counter below reports the draw calls of the last frame
            // and not a sum over the run.
            renderer.resetDrawCalls();
            director.mainLoop(kFrame);
            SDL_RenderPresent(sdl);
        }
        state.counters["draw_calls"] = renderer.drawCalls();
        director.reset();
        // The wrapper is a local of this block, so the director must let go of it before the block
        // ends.
        director.setRenderer(nullptr);
    }
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
BENCHMARK(BM_FrameDrawSdl)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
