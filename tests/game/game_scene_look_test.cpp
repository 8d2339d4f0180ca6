// The game scene drawn by the software renderer at phone shapes: the ground under a
// frame shorter than the screen, and the danger flash over a full board.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameScene.h"
#include "engine/render/sdl_renderer.h"
#include "frame_stage.h"

namespace {

struct Shape {
    const char* name;
    int pixelsWide;  // of a window 640 pixels high, the design's 1280 units
};

class GameSceneLook : public FrameStage, public ::testing::WithParamInterface<Shape> {
protected:
    static constexpr int kHeight = 640;

    void setUpRenderer() override {
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, GetParam().pixelsWide, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface_, nullptr);
        sdl_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(sdl_, nullptr);
        renderer_ = std::make_unique<engine::SdlRenderer>(sdl_);
        director().setFrameSize({float(GetParam().pixelsWide), float(kHeight)});
        director().setRenderer(renderer_.get());
    }

    void TearDown() override {
        FrameStage::TearDown();
        renderer_.reset();
        if (sdl_) SDL_DestroyRenderer(sdl_);
        if (surface_) SDL_FreeSurface(surface_);
    }

    // The alert steady at full strength, or hidden; the board, paused, leaves it so.
    void showAlert(engine::Sprite* alert, bool shown) {
        director().pause();
        alert->stopAllActions();
        alert->setOpacity(255);
        alert->setVisible(shown);
        director().mainLoop(kFrame);
    }

    engine::Color4 pixelAtWorld(engine::Vec2 world) const {
        const engine::Size visible = director().visibleSize();
        SDL_Rect at{int(world.x / visible.width * float(surface_->w)),
                    int((1 - world.y / visible.height) * float(surface_->h)), 1, 1};
        uint8_t p[4] = {};
        SDL_RenderReadPixels(sdl_, &at, SDL_PIXELFORMAT_RGBA32, p, 4);
        return {p[0], p[1], p[2], p[3]};
    }
    engine::Color4 pixelAt(const GameFrame* frame, engine::Vec2 framePoint) const {
        return pixelAtWorld(frame->convertToWorldSpace(framePoint));
    }

    // Level 8's game scene, its board in place.
    GameScene* openGame() {
        director().runWithScene(GameScene::createScene(Mode_Survival, 8, {}, Dragon_Blue, 0));
        director().mainLoop(kFrame);
        auto* game = dynamic_cast<GameScene*>(director().runningScene()->children().front());
        if (!game || !game->frame()) return nullptr;
        game->frame()->board()->moveRightNow();
        run(1.1f);
        return game;
    }

    // The mean colour of one row of the output.
    engine::Color4 rowMean(int y) const {
        std::vector<uint8_t> row(std::size_t(surface_->w) * 4);
        SDL_Rect at{0, y, surface_->w, 1};
        SDL_RenderReadPixels(sdl_, &at, SDL_PIXELFORMAT_RGBA32, row.data(), surface_->w * 4);
        int sum[3] = {};
        for (std::size_t i = 0; i < row.size(); i += 4)
            for (int c = 0; c < 3; ++c) sum[c] += row[i + std::size_t(c)];
        auto mean = [&](int c) { return uint8_t(sum[c] / surface_->w); };
        return {mean(0), mean(1), mean(2), 255};
    }

    static int largestShift(engine::Color4 a, engine::Color4 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<engine::SdlRenderer> renderer_;
};

TEST_P(GameSceneLook, KeepsTheBoardsMiddleAndReddensTheEdges) {
    // Rows of every colour down to the lose line, so each point below has a bubble under it.
    std::vector<std::string> rows;
    for (int r = 0; r < 14; ++r) rows.push_back(r % 2 ? "4561234561" : "1234561234");
    rows.push_back("0b00000000");
    writeLevel(8, rows);
    GameScene* game = openGame();
    ASSERT_NE(game, nullptr);
    GameFrame* frame = game->frame();
    engine::Sprite* alert = frame->redAlertSprite();
    ASSERT_NE(alert, nullptr);

    // The middle of the board, from just above the lose line to under the top bar.
    std::vector<engine::Vec2> middle;
    for (float y : {520.0f, 640.0f, 760.0f, 880.0f, 1000.0f})
        for (float x : {200.0f, 360.0f, 520.0f}) middle.push_back({x, y});
    // The screen's edges: the top bar's middle, the ground at both sides.
    const engine::Size visible = director().visibleSize();
    const std::vector<engine::Vec2> edges = {{visible.width / 2, visible.height - 2},
                                             {2, visible.height * 0.25f},
                                             {visible.width - 2, visible.height * 0.25f}};

    showAlert(alert, false);
    std::vector<engine::Color4> before;
    for (engine::Vec2 at : middle) before.push_back(pixelAt(frame, at));
    std::vector<engine::Color4> edgesBefore;
    for (engine::Vec2 at : edges) edgesBefore.push_back(pixelAtWorld(at));

    showAlert(alert, true);
    for (std::size_t i = 0; i < middle.size(); ++i)
        EXPECT_LE(largestShift(before[i], pixelAt(frame, middle[i])), 3)
            << "at (" << middle[i].x << ", " << middle[i].y << ")";
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const engine::Color4 after = pixelAtWorld(edges[i]);
        EXPECT_GE(after.r - edgesBefore[i].r, 60) << "edge at (" << edges[i].x << ", " << edges[i].y << ")";
    }
}

using TallGameSceneLook = GameSceneLook;

TEST_P(TallGameSceneLook, GroundGoesOnBelowTheFrame) {
    GameScene* game = openGame();
    ASSERT_NE(game, nullptr);
    const int frameBottom = int(float(kHeight) * (1 - game->frame()->convertToWorldSpace({0, 0}).y /
                                                          director().visibleSize().height));
    ASSERT_LT(frameBottom, kHeight - 10) << "the frame reaches the bottom of this screen";
    const engine::Color4 above = rowMean(frameBottom - 2), below = rowMean(frameBottom + 1);
    EXPECT_LE(largestShift(above, below), 10) << "a seam at row " << frameBottom;
    // Soil down to the screen's edge, not a dark band.
    const engine::Color4 last = rowMean(kHeight - 1);
    EXPECT_GE(last.r, 50);
    EXPECT_GT(last.r, last.b);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameSceneLook,
                         ::testing::Values(Shape{"phone", 360}, Shape{"tall", 296}, Shape{"tablet", 480},
                                           Shape{"narrow", 288}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Shapes, TallGameSceneLook,
                         ::testing::Values(Shape{"tall", 296}, Shape{"narrow", 288}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
