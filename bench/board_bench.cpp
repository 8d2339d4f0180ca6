// Cost of the board's busiest frames: many bubbles falling into the cans, the
// frame of a full board's win drop, and one flight sub-step's collision test.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "BubbleLook.h"
#include "ContactListener.h"
#include "FallingBubble.h"
#include "GameZone.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "utils/Random.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kFrameWidth = 720;
constexpr float kFrameHeight = 1280;
constexpr float kMetre = FallingBubble::kUnitsPerMetre;
constexpr int kFalling = 300;

// A frame-sized stage: the physics world with the frame's walls, can floor and
// dividers, a level file of its own and one board on the line 850.
class Stage {
public:
    explicit Stage(const std::string& levelRows) {
        engine::Director::instance().reset();
        engine::LogSink::instance().setEcho(false);
        char pattern[] = "/tmp/board_bench_XXXXXX";
        dir_ = std::string(mkdtemp(pattern)) + "/";
        engine::FileUtils::instance().setSearchPaths({dir_});
        std::ofstream(dir_ + "level_data.xml")
            << "<chapters><level id=\"20\">" + levelRows + "</level></chapters>";
        seedRandom(3);
        world_ = std::make_unique<b2World>(b2Vec2(0, -9.8f));
        world_->SetContinuousPhysics(true);
        listener_ = ContactListener::create();
        world_->SetContactListener(listener_.get());
        addStaticBodies();
        auto* scene = engine::Scene::create();
        frame_ = engine::Node::create();
        frame_->setContentSize({kFrameWidth, kFrameHeight});
        listener_->setFrame(frame_.get());
        scene->addChild(frame_.get());
        engine::Director::instance().runWithScene(scene);
        board_ = GameZone::create(Mode_Survival, 20, world_.get());
        board_->setScale(kFrameWidth / BoardGeometry::kWidth);
        board_->setAnchorPoint({0.5f, 0.5f});
        board_->setPosition(kFrameWidth / 2, 0);
        frame_->addChild(board_.get(), -5);
        float bottomY = board_->convertToParentSpace(board_->geometry().centre(board_->bottom(), 0)).y;
        board_->setPositionY(GameZone::kTargetLine - bottomY);
        board_->startGame();
        engine::Director::instance().mainLoop(kFrame);
    }
    ~Stage() {
        board_.reset();
        frame_.reset();
        engine::Director::instance().reset();
        world_->SetContactListener(nullptr);
        world_.reset();
        std::filesystem::remove_all(dir_);
        engine::LogSink::instance().clear();
    }

    // One game frame: the world step and the clean-up after it, then the
    // board's update (bodies, flight, descent) and every running action.
    void frame() {
        world_->Step(kFrame, 8, 3);
        listener_->destoryBodys(world_.get());
        engine::Director::instance().mainLoop(kFrame);
    }

    // Bubbles falling from a grid over the cans until `count` are in the air.
    // They have shrunk to the size they fall at, 0.6 of a bubble, and start
    // just apart: 300 full-sized bubbles do not fit in the frame.
    void fillFalling(int count) {
        for (int n = board_->fallingCount(); n < count; ++n) {
            engine::Node* bubble = BubbleLook::create(1 + n % 6);
            engine::Vec2 at{38 + static_cast<float>(n % 15) * 46, 400 + static_cast<float>(n / 15 % 20) * 46};
            bubble->setPosition(board_->convertToNodeSpace(frame_->convertToWorldSpace(at)));
            bubble->setScale(1.35f * 0.6f);
            bubble->setTag(100);
            board_->addChild(bubble);
            FallingBubble::create(*world_, bubble, at, {0, 0});
        }
    }

    GameZone& board() { return *board_; }

private:
    void addBody(const b2Shape& shape, uint16 category) {
        b2BodyDef def;
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.restitution = 0.5f;
        fixture.filter.categoryBits = category;
        fixture.filter.maskBits = FallingBubble::kCategory;
        world_->CreateBody(&def)->CreateFixture(&fixture);
    }
    void addStaticBodies() {
        const float right = kFrameWidth / kMetre, top = 1.5f * kFrameHeight / kMetre;
        for (auto [from, to] :
             {std::pair{b2Vec2(0, 0), b2Vec2(0, top)}, std::pair{b2Vec2(right, 0), b2Vec2(right, top)},
              std::pair{b2Vec2(0, 0), b2Vec2(right, 0)}}) {
            b2EdgeShape edge;
            edge.SetTwoSided(from, to);
            addBody(edge, FallingBubble::kWallCategory);
        }
        b2PolygonShape floor;
        floor.SetAsBox(right / 2, 0.06f * kFrameHeight / kMetre, {right / 2, 0.06f * kFrameHeight / kMetre},
                       0);
        addBody(floor, FallingBubble::kCanFloorCategory);
        for (int i = 0; i <= 6; ++i) {
            b2PolygonShape divider;
            divider.SetAsBox(kFrameWidth / 40 / kMetre, 0.034f * kFrameHeight / kMetre,
                             {(kFrameWidth / 6 * static_cast<float>(i) - 0.005f * kFrameWidth) / kMetre,
                              0.133f * kFrameHeight / kMetre},
                             0);
            addBody(divider, FallingBubble::kWallCategory);
        }
    }

    std::string dir_;
    std::unique_ptr<b2World> world_;
    engine::RefPtr<ContactListener> listener_;
    engine::RefPtr<engine::Node> frame_;
    engine::RefPtr<GameZone> board_;
};

std::string rows(int count, const std::string& row) {
    std::string xml;
    for (int i = 0; i < count; ++i) xml += "<line>" + row + "</line>";
    return xml;
}

const std::string kHeldDragon = "<line>b000000000</line>";

// Bubbles land and go all the time; the air is topped up to 300 between frames.
void BM_FrameWith300Falling(benchmark::State& state) {
    Stage stage(kHeldDragon + rows(8, "1234561234"));
    stage.fillFalling(kFalling);
    for (auto _ : state) {
        stage.frame();
        if (stage.board().fallingCount() < kFalling - 20) {
            state.PauseTiming();
            stage.fillFalling(kFalling);
            engine::LogSink::instance().clear();
            state.ResumeTiming();
        }
    }
    state.counters["falling"] = stage.board().fallingCount();
}
BENCHMARK(BM_FrameWith300Falling)->Unit(benchmark::kMicrosecond);

// A full board without dragons is won at its first drop; a second later every
// bubble of it is cut off in one frame.
void BM_WinDropFrame(benchmark::State& state) {
    const std::string full = rows(11, "1234561234");
    int framesToDrop = 0;
    {
        Stage calibrate(full);
        calibrate.board().markConnectedBubbles();
        while (calibrate.board().cell(5, 5).code != 0) {
            calibrate.frame();
            ++framesToDrop;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>(full);
        stage->board().markConnectedBubbles();
        for (int i = 1; i < framesToDrop; ++i) stage->frame();
        state.ResumeTiming();
        stage->frame();
        state.PauseTiming();
        if (stage->board().cell(5, 5).code != 0) state.SkipWithError("the win drop did not come");
        stage.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WinDropFrame)->Unit(benchmark::kMicrosecond);

// A shot rising under the lowest row of a full board, one 40-unit sub-step a
// call, close enough for the row to be tested but never touched.
void BM_CollisionSubStep(benchmark::State& state) {
    Stage stage(rows(11, "1234561234") + rows(1, "0000000000"));
    GameZone& board = stage.board();
    engine::Vec2 start = board.geometry().centre(10, 4) - engine::Vec2(0, 140);
    board.shootPrepare(90, board.convertToWorldSpace(start), 1);
    for (auto _ : state) {
        board.flyingNode()->setPosition(start);
        board.update(40.0f / 3600);
    }
    if (!board.flyingNode() || board.dockingCell().row >= 0)
        state.SkipWithError("the shot touched the board");
}
BENCHMARK(BM_CollisionSubStep)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
