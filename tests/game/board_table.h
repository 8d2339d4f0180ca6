#pragma once

// A playing table for the board: a stand-in for the game frame that hears the
// board's seven callbacks, the physics world with the can floor, a level file
// of its own, and a clock that runs frames the way the game does (world step,
// body destruction, then the board's update and the actions).

#include <box2d/box2d.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ContactListener.h"
#include "GameZone.h"
#include "effect_calls.h"
#include "engine/anim/armature_cache.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "temp_store.h"
#include "tests/support/engine_test.h"
#include "utils/Random.h"

namespace board_table {

using Rows = std::vector<std::string>;

inline constexpr float kFrame = 1.0f / 60;
inline constexpr float kFrameWidth = 720;
inline constexpr float kFrameHeight = 1280;

// Hears the board the way the game frame does.
class TableFrame : public engine::Node, public BoardEvents {
public:
    int ready = 0, finished = 0, lost = 0, notified = 0, checked = 0, dragons = 0, flagged = 0;
    int score = 0;
    bool soundOn = true;
    bool levelOver = false;
    void gameReady() override { ++ready; }
    void chapterFinished() override { ++finished; }
    void outOfBubbles() override { ++lost; }
    void callbackToNotificationo() override { ++notified; }
    void checkTwoBallsColor() override { ++checked; }
    void getDragons() override { ++dragons; }
    void setGameFlag() override { ++flagged; }
    void setLevelOver() override { levelOver = true; }
    void addScore(int points) override { score += points; }
    bool isSoundOn() const override { return soundOn; }
    void forget() { ready = finished = lost = notified = checked = dragons = flagged = 0; }
};

inline std::string levelXml(int id, const Rows& rows) {
    std::string xml = "<level id=\"" + std::to_string(id) + "\">";
    for (const std::string& row : rows) xml += "<line>" + row + "</line>";
    return xml + "</level>";
}

// Animations without pictures: enough for the board to pick one and a frame.
inline std::string armatureJson(const std::string& name, int animations) {
    std::string json = R"({"format":"armature","name":")" + name + R"(","atlas":"none.plist",)" +
                       R"("bones":[{"name":"body"}],"animations":[)";
    // Appended piece by piece: GCC 12 at -O3 takes a temporary's concatenation for overlapping copies.
    for (int i = 0; i < animations; ++i) {
        if (i) json += ',';
        json += R"({"name":"a)";
        json += std::to_string(i);
        json += R"(","frames":12,"loop":true})";
    }
    return json + "]}";
}

class BoardTable : public enginetest::TempFilesTest {
protected:
    void SetUp() override {
        TempFilesTest::SetUp();
        dir_ = tempDir() + "/";
        const std::pair<const char*, int> animations[] = {
            {"sblue", 2},        {"sgreen", 2}, {"spink", 2},      {"bluestone", 1},
            {"magicagentia", 6}, {"light", 1},  {"bubblebreak", 1}};
        for (const auto& [name, count] : animations) {
            std::string file = std::string(name) + ".ExportJson";
            std::ofstream(dir_ + file) << armatureJson(name, count);
            engine::ArmatureCache::instance().loadSync("none.png", "none.plist", file);
        }
        // The contact listener reads the sound switch.
        store_ = std::make_unique<TempStore>();
        seedRandom(7);
        engine::Audio::instance().clearCalls();
        engine::LogSink::instance().clear();

        world_ = std::make_unique<b2World>(b2Vec2(0, -9.8f));
        world_->SetContinuousPhysics(true);
        listener_ = ContactListener::create();
        world_->SetContactListener(listener_.get());
        addCanFloor();
        auto* scene = engine::Scene::create();
        frame_ = engine::makeObject<TableFrame>();
        frame_->setContentSize({kFrameWidth, kFrameHeight});
        scene->addChild(frame_.get());
        listener_->setFrame(frame_.get());
        director().runWithScene(scene);
        director().mainLoop(kFrame);
    }
    void TearDown() override {
        board_.reset();
        TempFilesTest::TearDown();
        store_.reset();
        world_->SetContactListener(nullptr);
        world_.reset();
    }

    static engine::Director& director() { return engine::Director::instance(); }

    // The floor of the cans along the bottom of the frame, as the game builds it.
    void addCanFloor() {
        b2BodyDef body;
        b2PolygonShape box;
        box.SetAsBox(kFrameWidth / 2 / 160, 0.06f * kFrameHeight / 160,
                     b2Vec2(kFrameWidth / 2 / 160, 0.06f * kFrameHeight / 160), 0);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.filter.categoryBits = 2;
        fixture.filter.maskBits = 4;
        world_->CreateBody(&body)->CreateFixture(&fixture);
    }

    // The board of level `id` made of `rows`, in place on the frame's line 850
    // and running, unless told to stay still.
    GameZone* play(const Rows& rows, int id = 20, bool start = true) {
        if (board_) board_->removeFromParent();
        std::ofstream(dir_ + "level_data.xml") << "<chapters>" + levelXml(id, rows) + "</chapters>";
        board_ = GameZone::create(Mode_Survival, id, world_.get());
        if (!board_) return nullptr;
        GameZone& board = *board_;
        board.setScale(kFrameWidth / BoardGeometry::kWidth);
        board.setAnchorPoint({0.5f, 0.5f});
        board.setPosition(kFrameWidth / 2, 0);
        frame_->addChild(&board, -5);
        float bottomY = board.convertToParentSpace(centre(board.bottom(), 0)).y;
        board.setPositionY(GameZone::kTargetLine - bottomY);
        board.registerCallbackForGameFrame(frame_.get());
        board.addDragonTagPosition({600, 1200});
        if (start) {
            // The way a level starts: a short rise into place, skipped.
            board.setPositionY(board.positionY() - 200);
            board.contentMove(GameZone::kTargetLine);
            board.moveRightNow();
            board.startGame();
        }
        return &board;
    }

    // One frame of the game: the frame's step and clean-up, then the board and the actions.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world_->Step(kFrame, 8, 3);
            listener_->destoryBodys(world_.get());
            director().mainLoop(kFrame);
        }
    }
    void run(float seconds) { tick(static_cast<int>(std::ceil(seconds * 60 - 1e-4))); }

    engine::Vec2 centre(int row, int col) const { return board_->geometry().centre(row, col); }
    int code(int row, int col) const { return board_->cell(row, col).code; }
    int colour(int fileColour) const { return board_->getColor(fileColour); }
    std::vector<int> rowCodes(int row) const {
        std::vector<int> codes;
        for (int col = 0; col < BoardGeometry::kColumns; ++col) codes.push_back(code(row, col));
        return codes;
    }

    // Fires `code` from a board point at `angle` degrees.
    bool fire(int code, engine::Vec2 from, float angle = 90) {
        return board_->shootPrepare(angle, board_->convertToWorldSpace(from), code);
    }
    // Flies frames until the shot has settled or gone.
    void fly(int most = 240) {
        for (int i = 0; i < most && board_->flyingNode(); ++i) tick();
    }
    // A shot that has come to rest on the cell centre and settles there.
    void dockAt(int code, int row, int col) {
        ASSERT_TRUE(fire(code, {525, 100}));
        board_->stopShotAt(centre(row, col));
        fly();
        ASSERT_EQ(board_->flyingNode(), nullptr);
    }

    int sounds(const std::string& path) const { return effectCount(path); }
    static bool logged(const std::string& part) {
        for (const std::string& line : engine::LogSink::instance().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    template <class T>
    std::vector<T*> frameChildren() const {
        std::vector<T*> found;
        for (engine::Node* child : frame_->children())
            if (auto* t = dynamic_cast<T*>(child)) found.push_back(t);
        return found;
    }

    std::string dir_;
    std::unique_ptr<TempStore> store_;
    std::unique_ptr<b2World> world_;
    engine::RefPtr<ContactListener> listener_;
    engine::RefPtr<TableFrame> frame_;
    engine::RefPtr<GameZone> board_;
};

}  // namespace board_table
