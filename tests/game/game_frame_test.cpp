/*
 * Plays small hand-written levels through the real scene, director and touch events, then checks
 * pictures, physics bodies, bubble queue and popups of the resulting game frame. The fixture
 * writes a level file into a temporary directory, loads pictures and animations, and seeds the
 * random numbers before a test opens a level. One helper stops while the board is still moving in,
 * the other runs on until play has begun, and time passes only when a test steps the director's
 * main loop. The director, caches and audio are singletons shared between tests, so set-up order
 * matters and a renderer lent to the director must be taken back. A derived fixture writes levels
 * limited to two chosen colours to test which bubbles get queued.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "AimingPoint.h"
#include "FunnyNumber.h"
#include "GameFrame.h"
#include "GameScene.h"
#include "GameZone.h"
#include "effect_calls.h"
#include "engine/anim/armature_cache.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame_cache.h"
#include "host_recorder.h"
#include "temp_store.h"
#include "tests/engine/render/recording_renderer.h"
#include "tests/support/engine_test.h"
#include "utils/Random.h"

namespace {

namespace fs = std::filesystem;
using Slot = GameFrame::Slot;

// Every level the tests play: a few rows each. Levels 1 to 4 have guides of
// their own once play starts, so the tests that play use the later ones.
constexpr const char* kLevels = R"(<?xml version="1.0"?>
<chapters>
  <level id="1" balls="99"><line>1234561234</line><line>2345612345</line><line>34b6123456</line></level>
  <level id="2" balls="99"><line>1234561234</line><line>2345612345</line><line>3456123456</line></level>
  <level id="3" balls="99"><line>1234561234</line><line>2345612345</line><line>3456123456</line></level>
  <level id="4" balls="99"><line>1234561234</line><line>2345612345</line><line>3456123456</line></level>
  <level id="5" balls="99"><line>1234561234</line><line>2345612345</line><line>3456123456</line></level>
  <level id="6" balls="99"><line>1234561234</line><line>2345612345</line><line>3456123456</line></level>
  <level id="7" balls="99"><line>1234561234</line></level>
  <level id="8" balls="99"><line>1234561234</line></level>
  <level id="9" balls="0"><line>1234561234</line><line>2345612345</line></level>
  <level id="10" balls="99"><line>0000c00000</line></level>
  <level id="12" balls="99"><line>1234561234</line><line>1200000034</line><line>1200000034</line></level>
  <level id="11" balls="99"><line>bb12345612</line><line>2345612345</line></level>
</chapters>
)";

// The name serves as both directory and file stem, so "skip" loads animation/skip/skip0.png,
// skip0.plist and skip.ExportJson. A name without all three files fails the set-up of every test
// here.
constexpr const char* kAnimations[] = {"batterylight", "bluestone", "bubblebreak",  "honglong",
                                       "lanlong",      "lv_long",   "magicagentia", "skip",
                                       "sblue",        "sgreen",    "spink",        "mapelement"};

// One step of the main loop. run() turns seconds into steps with a factor of 60, so the two have
// to change together.
constexpr float kFrame = 1.0f / 60;
// Used by the set-up and again by openWithColours(), so that a board built right after seeding
// makes the same random choices on every run.
constexpr unsigned kSeed = 11;

// The format must hold exactly two %s, both filled with the same name. The longest result here,
// for "magicagentia", is under 50 characters; snprintf would cut anything past 95 rather than
// overrun the buffer.
std::string animationFile(const char* format, const char* name) {
    char path[96];
    std::snprintf(path, sizeof path, format, name, name);
    return path;
}

// Depth first: the first node under `root` drawn from `picture`.
engine::Node* findPicture(engine::Node* root, const std::string& picture) {
    for (engine::Node* child : root->children()) {
        // A child is tested before its own subtree, and the root is never tested itself. With
        // several nodes of one picture the first in child order wins, which is why tests expecting
        // duplicates also count them or walk the children.
        if (child->resourceName() == picture) return child;
        if (engine::Node* found = findPicture(child, picture)) return found;
    }
    return nullptr;
}

// Looks at direct children only, unlike findPicture(), so a picture deeper in the tree does not
// count. The comparison adds 1 or 0.
int countPictures(engine::Node* root, const std::string& picture) {
    int n = 0;
    for (engine::Node* child : root->children()) n += child->resourceName() == picture;
    return n;
}

// Builds a fresh set of files, pictures and random state for each test. Tests get a frame from
// open() or openPlaying() and drive it with touches in world coordinates, which the static helpers
// work out from frame points or from pictures.
class GameFrameTest : public enginetest::TempFilesFirstTest {
protected:
    void SetUp() override {
        TempFilesFirstTest::SetUp();
        dir_ = tempDir();
        // The levels have to be on disk before a test opens one. A test may write the file again
        // later to bring in levels of its own.
        writeLevels(kLevels);
        for (const char* atlas : {"images/pic1.plist", "images/pic2.plist", "images/pic3.plist"})
            ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas(atlas));
        // A failed ASSERT leaves SetUp at once, so the name is streamed out to tell which of the
        // animations was missing.
        for (const char* name : kAnimations)
            ASSERT_TRUE(engine::ArmatureCache::instance().loadSync(
                animationFile("animation/%s/%s0.png", name), animationFile("animation/%s/%s0.plist", name),
                animationFile("animation/%s/%s.ExportJson", name)))
                << name;
        // Effects recorded earlier would otherwise count in played(), and a test expecting no shot
        // sound would fail because of another test's shot.
        engine::Audio::instance().clearCalls();
        seedRandom(kSeed);
    }
    static engine::Director& director() { return engine::Director::instance(); }
    static void run(float seconds) {
        // Rounding matters because the product is a float: 1.1 s has to give 66 steps, and plain
        // truncation could drop one when the product lands just below the whole number.
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i)
            director().mainLoop(kFrame);
    }
    void writeLevels(const std::string& text) const { std::ofstream(dir_ / "level_data.xml") << text; }

    // The game scene of a level on stage; its board still on the way into place.
    GameFrame* open(int level, BubbleDragonType dragon = Dragon_Blue, int item = 0) {
        // runWithScene() is followed by one step of the loop so that the new scene is the running
        // one when it is looked up. The frame belongs to that scene, so a pointer from an earlier
        // open() should not be used after the next.
        director().runWithScene(GameScene::createScene(Mode_Survival, level, {}, dragon, item));
        director().mainLoop(kFrame);
        // The game scene is expected as the first child of the running scene. If something else
        // stands there the cast gives null and so does open(), which callers can assert on.
        auto* game = dynamic_cast<GameScene*>(director().runningScene()->children().front());
        return game ? game->frame() : nullptr;
    }
    // Skips the board's move and lets the start sequence run out.
    GameFrame* openPlaying(int level) {
        // The start sequence takes more than 0.5 s and at most 1.05 s once the board is in place,
        // as the skip test below shows, so 1.1 s outlasts it. The check is an EXPECT because
        // ASSERT cannot be used in a function that returns a value.
        GameFrame* frame = open(level);
        frame->board()->moveRightNow();
        run(1.1f);
        EXPECT_TRUE(frame->isPlaying());
        return frame;
    }

    // Touches at points of the frame or of the cannon layer.
    static engine::Vec2 world(GameFrame* frame, engine::Vec2 framePoint) {
        return frame->convertToWorldSpace(framePoint);
    }
    static engine::Vec2 worldOfPicture(GameFrame* frame, const std::string& picture) {
        engine::Node* node = findPicture(frame, picture);
        EXPECT_NE(node, nullptr) << picture;
        // A node's position is relative to its parent, so the parent does the conversion. This
        // gives the place where the picture is now, which for the cannon layer is off-screen until
        // play starts.
        return node ? node->parent()->convertToWorldSpace(node->position()) : engine::Vec2();
    }
    static void tap(engine::Vec2 at) {
        director().events().touchBegan(at);
        director().events().touchEnded(at);
    }
    // Undoes the offset of (1.5, 8) between the cannon's turning point and the place where the
    // shot bubble sits. Angles are measured from this point, while the test for a valid touch uses
    // the shot origin.
    static engine::Vec2 cannonPoint(GameFrame* frame) {
        return frame->frameShotOrigin() - engine::Vec2(1.5f, 8);
    }
    static bool played(const std::string& path) { return effectCount(path) > 0; }

    // As fixture members these two exist before SetUp runs and last until after TearDown, so they
    // cover the whole life of the frames a test opens.
    TempStore store_;
    HostRecorder host_;
    fs::path dir_;
};

TEST_F(GameFrameTest, TheSceneScalesAndCentresTheFrameOnTheVisibleArea) {
    // 450 x 800 has the same 9:16 shape as the 720 x 1280 frame, so the frame needs no scaling and
    // its centre (360, 640) maps onto itself.
    director().setFrameSize({450, 800});
    GameFrame* frame = open(1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->contentSize(), engine::Size(720, 1280));
    EXPECT_FLOAT_EQ(frame->scaleX(), 1);
    EXPECT_EQ(frame->position(), engine::Vec2(360, 640));
    EXPECT_EQ(frame->convertToWorldSpace({360, 640}), engine::Vec2(360, 640));
    EXPECT_EQ(frame->board()->parent(), frame);
    EXPECT_FLOAT_EQ(frame->board()->scaleX(), 720 / frame->board()->contentSize().width);
    EXPECT_EQ(frame->ballsLeft(), 99);
    EXPECT_FALSE(frame->isPlaying());
}

// On a screen taller than the frame, rows above it would show over the sky.
TEST_F(GameFrameTest, TheBoardIsDrawnOnlyInsideTheFrame) {
    // 780 / 360 is about 2.17 while the frame is 1280 / 720, about 1.78, so part of the screen
    // lies above the frame and unclipped rows could show there.
    director().setFrameSize({360, 780});
    engine::test::RecordingRenderer recorder;
    director().setRenderer(&recorder);
    GameFrame* frame = open(1);
    ASSERT_NE(frame, nullptr);
    // Drops what was drawn while opening, so that the calls examined below come from a single
    // step.
    recorder.calls.clear();
    director().mainLoop(kFrame);
    // The recorder is a local variable, so the director has to let go of it before it goes out of
    // scope.
    director().setRenderer(nullptr);

    // The clip area is recorded in world coordinates, so the frame's own box is converted the same
    // way before the two are compared for equality.
    const engine::Rect frameBox = frame->nodeToWorld().applyRect({0, 0, 720, 1280});
    const engine::TextureHandle* ceiling =
        static_cast<engine::Sprite*>(findPicture(frame->board(), "topframe.png"))->texture()->handle();
    // Replays the calls in order. A clip with exactly the frame's box raises the depth, an end
    // lowers it while it is above zero, and a draw counts only in between. For begin, draw, end,
    // draw the count is 1.
    int depth = 0, clippedDraws = 0;
    bool ceilingClipped = false;
    for (const auto& call : recorder.calls) {
        if (call.what == "beginClipRect" && call.area == frameBox) ++depth;
        if (call.what == "endClipRect" && depth > 0) --depth;
        if (call.what != "draw" || depth == 0) continue;
        ++clippedDraws;
        ceilingClipped = ceilingClipped || call.texture == ceiling;
    }
    EXPECT_GT(clippedDraws, 10);
    EXPECT_TRUE(ceilingClipped);
}

TEST_F(GameFrameTest, LayersDrawFromTheGroundUpAndTheDragonStandsBeforeTheAlertLine) {
    engine::NullRenderer renderer;  // drawing sorts the children
    director().setRenderer(&renderer);
    GameFrame* frame = open(5);
    director().mainLoop(kFrame);
    director().setRenderer(nullptr);
    // The barrel picture sits in a node that turns, and that node sits in the cannon layer. The
    // layer is the one that is a direct child of the frame and can be compared in its order.
    engine::Node* cannonLayer = findPicture(frame, "battery01.png")->parent()->parent();
    const std::vector<engine::Node*> order = frame->children();
    // Gives the index in the child list after sorting, where a lower index is drawn earlier. A
    // node that is not a direct child gives the list's size, so it would seem to be drawn last.
    auto at = [&order](const engine::Node* node) {
        return std::find(order.begin(), order.end(), node) - order.begin();
    };
    const auto ground = at(findPicture(frame, "ground01.png")),
               alert = at(findPicture(frame, "alertline.png"));
    const auto board = at(frame->board()), cannon = at(cannonLayer);
    const auto bar = at(findPicture(frame, "gamebottombar.png"));
    EXPECT_LT(ground, alert);
    EXPECT_LT(alert, cannon);
    EXPECT_LT(cannon, board);
    EXPECT_LT(board, bar);
    EXPECT_EQ(cannonLayer->zOrder(), -6);
    EXPECT_EQ(frame->board()->zOrder(), -5);
}

TEST_F(GameFrameTest, TheHudPicturesStandWhereTheLayoutPutsThem) {
    director().setFrameSize({450, 800});  // visible 720 x 1280
    GameFrame* frame = open(8, Dragon_Pink);
    // Picture heights are read from the loaded sprites, so the expected positions built on them
    // follow the artwork if a bar changes size.
    auto heightOf = [frame](const char* picture) {
        return findPicture(frame, picture)->contentSize().height;
    };
    const float bottomBar = heightOf("gamebottombar.png");
    const engine::Vec2 cannon{360, bottomBar * 0.9f + 0.11f * 1280};
    const engine::Vec2 origin = cannon + engine::Vec2(1.5f, 8);
    struct Case {
        const char* picture;
        engine::Vec2 position;
        float scaleX, scaleY;
        int z;
    };
    // Positions are those stored in the node, relative to its parent. The cannon pictures are
    // therefore listed at their final places although their layer still stands 720 to the left. A
    // negative scaleX means the picture is mirrored.
    const Case cases[] = {
        {"gametopbar.png", {360, 1280 - heightOf("gametopbar.png") * 0.3f}, 1, 0.6f, 0},
        {"levelframe.png", {105, 1240}, 0.8f, 0.8f, 0},
        {"fontlevel.png", {310, 1242}, 0.8f, 0.8f, 0},
        {"gamefontscore.png", {545, 1260}, 0.8f, 0.8f, 0},
        {"btnpause.png", {680, 1235}, 1, 1, 0},
        {"gamebottombar.png", {360, bottomBar * 0.45f}, 1, 0.9f, 0},
        {"ground02.png", {360, 320}, 1, 1, -9},
        {"can03.png", {300, 0.133f * 1280}, 1, 1, 0},
        {"battery02.png", cannon + engine::Vec2(5, -15), 1, 1, 0},
        {"exchange02.png", {252, cannon.y}, 1, 1, 0},
        {"battery04.png", {165.6f, origin.y}, 1, 1, 2},
        {"battery03.png", {165.6f, origin.y + 3}, 0.75f, 0.75f, -1},
        {"honglong", {165.6f - 70, origin.y + 3 + 85}, -0.43f, 0.5f, 5},
        {"map/redalert.png", {360, 640}, 720.0f / 800, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        engine::Node* node = findPicture(frame, c.picture);
        ASSERT_NE(node, nullptr);
        // Positions are sums of several float products and get a small tolerance. Scales are plain
        // factors and are held to nearly exact equality.
        EXPECT_NEAR(node->positionX(), c.position.x, 1e-3);
        EXPECT_NEAR(node->positionY(), c.position.y, 1e-3);
        EXPECT_FLOAT_EQ(node->scaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(node->scaleY(), c.scaleY);
        EXPECT_EQ(node->zOrder(), c.z);
    }
    EXPECT_EQ(frame->shotOrigin(), origin);
    EXPECT_EQ(frame->nextPosition(), engine::Vec2(0.23f * 720, origin.y));
    engine::Node* barrel = findPicture(frame, "battery01.png");
    EXPECT_EQ(barrel->parent()->position(), cannon);
    EXPECT_EQ(barrel->parent()->anchorPoint(), engine::Vec2(0.5f, 0.29605263f));
    EXPECT_EQ(barrel->parent()->contentSize(), barrel->contentSize());
    EXPECT_EQ(barrel->parent()->parent()->position(), engine::Vec2(-720, 0));  // off-screen until the start
    // The alert is hidden but already has its one action running, so later code need only make it
    // visible.
    engine::Node* alert = findPicture(frame, "map/redalert.png");
    EXPECT_FALSE(alert->visible());
    EXPECT_EQ(alert->runningActionCount(), 1u);
}

// Starts with item 3 so that its loss can be seen: level and dragon must carry over to the new
// game, while the item goes back to 0 and its stand is not built.
TEST_F(GameFrameTest, ARestartIsANewGameOfTheLevelWithoutTheFreeItem) {
    GameFrame* first = open(5, Dragon_Green, 3);
    ASSERT_EQ(first->bonusItem(), 3);
    dynamic_cast<GameScene*>(first->parent())->restartGame();
    // The new scene takes over during this step. The frame then has to be looked up again from the
    // running scene, since the old pointer belongs to the game that was left.
    director().mainLoop(kFrame);
    auto* game = dynamic_cast<GameScene*>(director().runningScene()->children().front());
    ASSERT_NE(game, nullptr);
    GameFrame* again = game->frame();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->level(), 5);
    EXPECT_EQ(again->dragon(), Dragon_Green);
    EXPECT_EQ(again->bonusItem(), 0);
    EXPECT_EQ(findPicture(again, "xiaodao.png"), nullptr);
    EXPECT_FALSE(again->isPlaying());
}

TEST_F(GameFrameTest, TheWorldHoldsTheWallsTheCanFloorAndTheDividers) {
    GameFrame* frame = open(1);
    b2World* world = frame->world();
    EXPECT_EQ(world->GetGravity(), b2Vec2(0, -9.8f));
    EXPECT_TRUE(world->GetContinuousPhysics());

    // In metres of 160 units: an edge from (a, b) to (c, d), or a box centred
    // on (a, b) with half-extents (c, d).
    struct Body {
        bool edge;
        float a, b, c, d, friction, restitution;
        int category, mask;
    };
    std::vector<Body> found;
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
        // Bubbles in motion are of no interest here. Each fixture of a static body becomes one
        // entry, so a body with several shapes gives several entries.
        if (body->GetType() != b2_staticBody) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            const b2Filter& filter = f->GetFilterData();
            Body seen{true,           0, 0, 0, 0, f->GetFriction(), f->GetRestitution(), filter.categoryBits,
                      filter.maskBits};
            if (f->GetType() == b2Shape::e_edge) {
                const auto* e = static_cast<const b2EdgeShape*>(f->GetShape());
                seen.a = e->m_vertex1.x, seen.b = e->m_vertex1.y, seen.c = e->m_vertex2.x,
                seen.d = e->m_vertex2.y;
            } else if (f->GetType() == b2Shape::e_polygon) {
                const auto* p = static_cast<const b2PolygonShape*>(f->GetShape());
                // The half-extents come from the lowest and highest vertices, which is exact for
                // boxes whose sides follow the axes. Vertices and centroid are read in the body's
                // own coordinates, with no transform applied.
                b2Vec2 low = p->m_vertices[0], high = p->m_vertices[0];
                for (int i = 1; i < p->m_count; ++i) {
                    low = b2Min(low, p->m_vertices[i]);
                    high = b2Max(high, p->m_vertices[i]);
                }
                seen.edge = false;
                seen.a = p->m_centroid.x, seen.b = p->m_centroid.y;
                seen.c = (high.x - low.x) / 2, seen.d = (high.y - low.y) / 2;
            }
            found.push_back(seen);
        }
    }
    // The frame is 4.5 m wide, and the walls rise to one and a half frame heights: 1.5 * 1280 /
    // 160 = 12 m.
    const float w = 720.0f / 160, top = 1.5f * 1280 / 160;
    // The last two numbers are Box2D category and mask. Group indices aside, two shapes collide
    // only if each one's mask holds the other's category, so both walls and floor meet shapes of
    // category 4 alone. The floor is half-extent 0.48 m around y 0.48, so its top is at 0.96 m. It
    // has no bounce, while the walls return half the speed.
    std::vector<Body> expected = {
        {true, 0, 0, 0, top, 0, 0.5f, 8, 4},
        {true, w, 0, w, top, 0, 0.5f, 8, 4},
        {true, 0, top, w, top, 0, 0.5f, 8, 4},
        {true, 0, 0, w, 0, 0, 0.5f, 8, 4},
        {false, w / 2, 0.06f * 8, w / 2, 0.06f * 8, b2FixtureDef().friction, 0, 2, 4},
    };
    // Seven dividers 120 units apart leave six gaps across 720 units. For i = 1 the centre is at
    // (120 - 3.6) / 160 = 0.7275 m, with a half-width of 0.1125 m.
    for (int i = 0; i <= 6; ++i)
        expected.push_back(
            {false, (120.0f * i - 3.6f) / 160, 0.133f * 8, 18.0f / 160, 0.034f * 8, 0, 0.5f, 8, 4});
    for (const Body& e : expected) {
        SCOPED_TRACE(testing::Message()
                     << (e.edge ? "edge " : "box ") << e.a << "," << e.b << " " << e.c << "," << e.d);
        // Exactly one match is wanted, so a missing fixture and one created twice both fail.
        int matches = 0;
        for (const Body& f : found)
            matches += f.edge == e.edge && std::fabs(f.a - e.a) < 1e-4f && std::fabs(f.b - e.b) < 1e-4f &&
                       std::fabs(f.c - e.c) < 1e-4f && std::fabs(f.d - e.d) < 1e-4f &&
                       f.friction == e.friction && f.restitution == e.restitution &&
                       f.category == e.category && f.mask == e.mask;
        EXPECT_EQ(matches, 1);
    }
}

TEST_F(GameFrameTest, SideFramesOnlyWhereTheScreenIsAtMostOnePointSevenTall) {
    struct Case {
        float width, height;
        int frames;
    };
    // The ratios are 1.7, 1.78, 1.6 and about 1.78. The first sits right on the limit and still
    // gets its two side frames.
    const Case cases[] = {{1000, 1700, 2}, {1000, 1780, 0}, {800, 1280, 2}, {720, 1280, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height / c.width));
        director().setFrameSize({c.width, c.height});
        GameFrame* frame = open(4);
        EXPECT_EQ(countPictures(frame, "rightframe.png"), c.frames);
        if (c.frames == 0) continue;
        // With a picture 100 wide and this factor of 1.28, the left frame stands at x = -38.4 and
        // the right one at 720 + 40.96 = 760.96.
        const float s = 1280.0f / 1000;
        engine::Node* left = findPicture(frame, "rightframe.png");
        const float w = left->contentSize().width;
        EXPECT_FLOAT_EQ(left->scaleX(), s);
        EXPECT_FLOAT_EQ(left->positionX(), w * s * -0.3f);
        // Both sides use the same picture, so the second is found by passing over the first. It is
        // flipped on both axes, hence the two negative scales.
        for (engine::Node* child : frame->children())
            if (child->resourceName() == "rightframe.png" && child != left) {
                EXPECT_FLOAT_EQ(child->scaleX(), -s);
                EXPECT_FLOAT_EQ(child->scaleY(), -s);
                EXPECT_FLOAT_EQ(child->positionX(), w * s * 0.32f + 720);
            }
    }
}

TEST_F(GameFrameTest, GroundPictureAndSceneryFollowTheLevel) {
    struct Case {
        int level;
        const char* ground;
        int scenery;
    };
    // The ground changes every four levels: a remainder of level by 8 below 4 gives ground02 with
    // two pieces of scenery, otherwise ground01 with none. Level 7 leaves 7 and level 8 leaves 0,
    // so the change falls between them.
    const Case cases[] = {
        {1, "ground02.png", 2}, {4, "ground01.png", 0}, {7, "ground01.png", 0}, {8, "ground02.png", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameFrame* frame = open(c.level);
        EXPECT_EQ(countPictures(frame, c.ground), 1);
        EXPECT_EQ(countPictures(frame, c.level % 8 < 4 ? "ground01.png" : "ground02.png"), 0);
        EXPECT_EQ(countPictures(frame, "mapelement"), c.scenery);
    }
}

TEST_F(GameFrameTest, TheFirstQueueOfTheFirstLevelsIsFixed) {
    struct Case {
        int level;
        int currentColour, nextColour;  // level-file colours; 0 for a chosen one
    };
    const Case cases[] = {{1, 1, 0}, {2, 3, 0}, {3, 3, 4}, {4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameFrame* frame = open(c.level);
        engine::Sprite* current = frame->bubble(Slot::Current);
        engine::Sprite* next = frame->bubble(Slot::Next);
        ASSERT_TRUE(current && next);
        if (c.currentColour) {
            // The board shuffles colours, so a level-file colour is first translated by
            // getColor(). Bubble tags hold the translated colour, which is also the number in the
            // picture's name.
            EXPECT_EQ(current->tag(), frame->board()->getColor(c.currentColour));
        }
        if (c.nextColour) {
            EXPECT_EQ(next->tag(), frame->board()->getColor(c.nextColour));
        }
        // The waiting current bubble is sized to match the board's scale, while the next one has a
        // fixed size of 0.7.
        const float bubbleScale = frame->board()->scaleX() * 1.35f;
        EXPECT_FLOAT_EQ(current->scaleX(), bubbleScale);
        EXPECT_FLOAT_EQ(next->scaleX(), 0.7f);
        EXPECT_EQ(current->position(), frame->shotOrigin());
        EXPECT_EQ(next->position(), frame->nextPosition());
        EXPECT_EQ(next->resourceName(), "ball0" + std::to_string(next->tag()) + ".png");
    }
}

TEST_F(GameFrameTest, BeforeTheStartOnlyThePauseButtonAndTheSkipAnimationAnswer) {
    GameFrame* frame = open(5);
    const int current = frame->bubble(Slot::Current)->tag();
    const int next = frame->bubble(Slot::Next)->tag();
    engine::Node* holder = findPicture(frame, "battery03.png");

    // Where the cannon area is now (off-screen) and where it will be.
    for (engine::Vec2 at : {worldOfPicture(frame, "exchange02.png"), worldOfPicture(frame, "battery01.png"),
                            world(frame, {360, 900}), world(frame, {252, cannonPoint(frame).y})}) {
        // The touch moves and lifts away from where it began, so drag handling is tried along with
        // plain presses. None of it may swap, turn, aim or fire.
        director().events().touchBegan(at);
        director().events().touchMoved(at + engine::Vec2(50, 50));
        director().events().touchEnded(at + engine::Vec2(50, 50));
    }
    run(0.5f);
    EXPECT_EQ(frame->bubble(Slot::Current)->tag(), current);
    EXPECT_EQ(frame->bubble(Slot::Next)->tag(), next);
    EXPECT_EQ(holder->tag(), 0);
    EXPECT_EQ(frame->cannonTurn(), 0);
    EXPECT_FALSE(frame->isLineShown());
    EXPECT_EQ(frame->board()->flyingNode(), nullptr);
    EXPECT_FALSE(frame->isPlaying());

    // The skip animation puts the board in place at once and leaves the screen.
    engine::Node* skip = frame->findByName("skip");
    // The animation is looked up by name first, then by resource among the frame's direct
    // children, since it may carry no name.
    if (!skip)
        for (engine::Node* child : frame->children())
            if (child->resourceName() == "skip") skip = child;
    ASSERT_NE(skip, nullptr);
    tap(world(frame, {600, 350}));
    // x = 2160 is three frame widths, well outside the visible area, while the height stays the
    // same.
    EXPECT_EQ(skip->position(), engine::Vec2(2160, 350));
    // Half a second is too short for the start sequence, and 1.05 s in all is enough. The cannon
    // layer has then slid from x -720 to 0.
    run(0.5f);
    EXPECT_FALSE(frame->isPlaying());
    run(0.55f);
    EXPECT_TRUE(frame->isPlaying());
    EXPECT_EQ(findPicture(frame, "battery01.png")->parent()->parent()->position(), engine::Vec2(0, 0));

    // The pause button answers while the board is still rising.
    GameFrame* rising = open(6);
    tap(world(rising, {680, 1235}));
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(rising->isPopupOpen());
    EXPECT_FALSE(rising->isPlaying());
}

TEST_F(GameFrameTest, PauseButtonAndBackKeyNeverStackASecondPause) {
    GameFrame* frame = openPlaying(5);
    engine::Node* pause = findPicture(frame, "btnpause.png");
    const engine::Vec2 button = world(frame, {680, 1235});

    // Pressed, then lifted elsewhere: only the size comes back.
    director().events().touchBegan(button);
    EXPECT_FLOAT_EQ(pause->scaleX(), 0.9f);
    director().events().touchEnded(world(frame, {360, 900}));
    EXPECT_FLOAT_EQ(pause->scaleX(), 1);
    EXPECT_FALSE(director().isPaused());
    EXPECT_EQ(frame->board()->flyingNode(), nullptr);

    tap(button);
    EXPECT_TRUE(director().isPaused());
    EXPECT_TRUE(frame->isPopupOpen());
    // The number of nodes beside the frame is remembered with one popup open. Back key, button and
    // a direct call are then tried in turn, and a second popup from any of them would raise the
    // count.
    const std::size_t onStage = frame->parent()->childCount();

    director().events().keyReleased(engine::Key::Back);
    tap(button);
    frame->gamePause();
    EXPECT_EQ(frame->parent()->childCount(), onStage);

    // The director paused by someone else holds the back key too.
    director().resume();
    GameFrame* other = openPlaying(6);
    director().pause();
    director().events().keyReleased(engine::Key::Back);
    EXPECT_FALSE(other->isPopupOpen());
    director().resume();
    director().events().keyReleased(engine::Key::Back);
    EXPECT_TRUE(other->isPopupOpen());
    EXPECT_TRUE(director().isPaused());
}

TEST_F(GameFrameTest, TheCannonTurnsWithinSeventyFiveDegreesAndOnlyTowardsPointsAboveIt) {
    GameFrame* frame = openPlaying(5);
    const engine::Vec2 c = cannonPoint(frame);
    engine::Node* cannon = findPicture(frame, "battery01.png")->parent();
    struct Case {
        engine::Vec2 offset;
        float turn;
    };
    // The order matters: the last two points are not above the cannon and must keep the -45 left
    // by the fifth. The first factor allows for code that converts with 3.1416, which turns 45
    // degrees into about 44.9999. The points at 5000 would need almost 90 degrees and are cut to
    // 75.
    const Case cases[] = {
        {{0, 300}, 0},
        {{300, 300}, 45 * 3.14159265f / 3.1416f},
        {{5000, 10}, 75},
        {{-5000, 10}, -75},
        {{-300, 300}, -45 * 3.14159265f / 3.1416f},
        {{200, 0}, -45 * 3.14159265f / 3.1416f},  // level with the cannon: unchanged
        {{-200, -100}, -45 * 3.14159265f / 3.1416f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.offset.x << "," << k.offset.y);
        frame->adjustBatteryDirection(c + k.offset, 0);
        EXPECT_NEAR(frame->cannonTurn(), k.turn, 1e-3);
        // The turn counts clockwise from straight up and the aim angle anticlockwise from the
        // right, so a turn of 75 is an aim of 15 and a turn of -75 is 165.
        EXPECT_NEAR(frame->aimAngle(), 90 - k.turn, 1e-3);
        EXPECT_NEAR(cannon->rotation(), k.turn, 1e-3);
        const float radians = (90 - k.turn) * 2 * 3.1416f / 360;
        EXPECT_NEAR(frame->aimDirection().x, std::cos(radians), 1e-5);
        EXPECT_NEAR(frame->aimDirection().y, std::sin(radians), 1e-5);
    }

    // With a duration the barrel turns there over time.
    frame->adjustBatteryDirection(c + engine::Vec2(5000, 10), 0.5f);
    // The logical turn jumps to its target at once while the picture lags behind. The barrel comes
    // from -45, so its rotation is still negative here.
    EXPECT_FLOAT_EQ(frame->cannonTurn(), 75);
    EXPECT_LT(cannon->rotation(), 0);
    run(0.6f);
    EXPECT_NEAR(cannon->rotation(), 75, 1e-3);

    // A finger far to the side through the touch handlers.
    director().events().touchBegan(world(frame, c + engine::Vec2(-4000, 40)));
    EXPECT_FLOAT_EQ(frame->aimAngle(), 165);
    EXPECT_TRUE(frame->isLineShown());
    director().events().touchMoved(world(frame, c + engine::Vec2(4000, 40)));
    EXPECT_FLOAT_EQ(frame->aimAngle(), 15);
}

TEST_F(GameFrameTest, ATouchBegunBelowTheShotOriginNeverFires) {
    GameFrame* frame = openPlaying(5);
    const engine::Vec2 origin = frame->frameShotOrigin();
    engine::Sprite* current = frame->bubble(Slot::Current);
    // The ends cover a clear shot upwards, one to the side, the origin itself and a point below
    // it. Where the finger lifts must not matter once the touch began 10 below the origin.
    for (engine::Vec2 end : {origin + engine::Vec2(0, 400), origin + engine::Vec2(-200, 600), origin,
                             origin + engine::Vec2(200, -20)}) {
        SCOPED_TRACE(testing::Message() << end.x << "," << end.y);
        director().events().touchBegan(world(frame, origin + engine::Vec2(250, -10)));
        EXPECT_FALSE(frame->isLineShown());
        director().events().touchMoved(world(frame, end));
        director().events().touchEnded(world(frame, end));
        EXPECT_EQ(frame->board()->flyingNode(), nullptr);
        EXPECT_EQ(frame->bubble(Slot::Current), current);
        EXPECT_EQ(frame->cannonTurn(), 0);
    }
    EXPECT_FALSE(played("music/shot.mp3"));

    // An aim given up below the origin leaves nothing behind for the next touch,
    // here one that starts on the swap button and is dragged up into the board.
    director().events().touchBegan(world(frame, origin + engine::Vec2(0, 300)));
    director().events().touchEnded(world(frame, origin - engine::Vec2(0, 50)));
    director().events().touchBegan(worldOfPicture(frame, "exchange02.png"));
    director().events().touchEnded(world(frame, origin + engine::Vec2(0, 400)));
    EXPECT_EQ(frame->board()->flyingNode(), nullptr);
    // The current bubble is unchanged, so the drag neither fired nor counted as a tap on the swap
    // button.
    EXPECT_EQ(frame->bubble(Slot::Current), current);
}

TEST_F(GameFrameTest, AShotFiresTheCurrentBubbleAndTheNextRollsIn) {
    GameFrame* frame = openPlaying(5);
    engine::Sprite* next = frame->bubble(Slot::Next);
    // The code is read before the shot, because afterwards the slot already holds another bubble.
    const int code = frame->bubble(Slot::Current)->tag();
    engine::Node* holder = findPicture(frame, "battery03.png");
    const engine::Vec2 origin = frame->frameShotOrigin();

    director().events().touchBegan(world(frame, origin + engine::Vec2(0, 400)));
    EXPECT_TRUE(frame->isLineShown());
    director().events().touchEnded(world(frame, origin + engine::Vec2(0, 400)));

    ASSERT_NE(frame->board()->flyingNode(), nullptr);
    EXPECT_EQ(frame->board()->shotCode(), code);
    EXPECT_FALSE(frame->isLineShown());
    // The queue moves on within the same touch event: the very sprite that was next is now
    // current, even though it has yet to roll into place. A new bubble starts just outside the
    // left edge and rolls to the next position.
    EXPECT_EQ(frame->bubble(Slot::Current), next);
    engine::Sprite* fresh = frame->bubble(Slot::Next);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->position(), engine::Vec2(-fresh->contentSize().width, frame->nextPosition().y));
    EXPECT_FLOAT_EQ(fresh->scaleX(), 0.7f);
    EXPECT_EQ(holder->tag(), 1);
    EXPECT_TRUE(played("music/shot.mp3"));
    EXPECT_TRUE(played("music/change.mp3"));

    run(0.45f);
    EXPECT_EQ(next->position(), frame->shotOrigin());
    EXPECT_FLOAT_EQ(next->scaleX(), 1);
    EXPECT_EQ(fresh->position(), frame->nextPosition());
    EXPECT_NEAR(holder->rotation(), -90, 1e-3);
    // The barrel is back after its recoil.
    EXPECT_EQ(findPicture(frame, "battery01.png")->position().y,
              findPicture(frame, "battery01.png")->parent()->contentSize().height / 2);
}

TEST_F(GameFrameTest, ASwapTapExchangesTheBubblesAndTurnsTheHolderAQuarter) {
    GameFrame* frame = openPlaying(5);
    engine::Node* holder = findPicture(frame, "battery03.png");
    const engine::Vec2 button = worldOfPicture(frame, "exchange02.png");
    frame->createBubble(Slot::Current, frame->shotOrigin(), 61);  // special bubbles swap like any other
    for (int swap = 1; swap <= 4; ++swap) {
        SCOPED_TRACE(swap);
        engine::Sprite* current = frame->bubble(Slot::Current);
        engine::Sprite* next = frame->bubble(Slot::Next);
        tap(button);
        EXPECT_EQ(frame->bubble(Slot::Current), next);
        EXPECT_EQ(frame->bubble(Slot::Next), current);
        // The tag counts quarter turns and wraps at four, giving 1, 2, 3 and 0.
        EXPECT_EQ(holder->tag(), swap % 4);
        // Lets the moves and the turn finish before the next tap, so each round starts from rest.
        run(0.25f);
        EXPECT_EQ(next->position(), frame->shotOrigin());
        EXPECT_FLOAT_EQ(current->scaleX(), 0.7f);
        // Both angles are shifted to be positive and reduced to one circle. After the first swap
        // -90 and the expected 720 - 90 both come out at 270, so it does not matter whether the
        // holder keeps counting down or starts over.
        EXPECT_NEAR(std::fmod(holder->rotation() + 720, 360), std::fmod(720 - swap * 90, 360), 1e-3);
    }
    EXPECT_EQ(frame->board()->flyingNode(), nullptr);
}

TEST_F(GameFrameTest, NoShotLeavesTheCannonWhileNoBallIsLeft) {
    // Level 9 is written with no balls, yet a current bubble is still on show. The count is what
    // must stop the shot, not an empty slot.
    GameFrame* frame = openPlaying(9);
    EXPECT_EQ(frame->ballsLeft(), 0);
    engine::Sprite* current = frame->bubble(Slot::Current);
    tap(world(frame, frame->frameShotOrigin() + engine::Vec2(0, 400)));
    EXPECT_EQ(frame->board()->flyingNode(), nullptr);
    EXPECT_EQ(frame->bubble(Slot::Current), current);
}

// The board's colour permutation follows the fixed seed, so a level can be
// written to hold exactly the colours a test wants.
class QueueColourTest : public GameFrameTest {
protected:
    // The level-file colour that shows as `colour` on the board.
    int levelColourOf(int colour) {
        // Inverts getColor() by trying the six colours on a real board, and gives 0 if none fits.
        // It needs level 1 in the file and leaves that level on stage.
        GameFrame* frame = open(1);
        for (int i = 1; i <= 6; ++i)
            if (frame->board()->getColor(i) == colour) return i;
        return 0;
    }
    // A playing level whose colour bubbles are all `a` or `b`.
    GameFrame* openWithColours(int a, int b) {
        // Both lookups must come before the file is replaced, since the new file holds level 30
        // only. If the colours came out as 3 and 4, the rows would be 3434343434 and 4343434343.
        const std::string x = std::to_string(levelColourOf(a)), y = std::to_string(levelColourOf(b));
        writeLevels("<chapters><level id=\"30\" balls=\"99\"><line>" + x + y + x + y + x + y + x + y + x + y +
                    "</line><line>" + y + x + y + x + y + x + y + x + y + x + "</line></level></chapters>");
        // The lookups have used up random numbers, so seeding again lets this board start from the
        // known state.
        seedRandom(kSeed);
        GameFrame* frame = openPlaying(30);
        // Confirms that the two colours, and no others, are on the board before a test relies on
        // it.
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(frame->board()->existSameColor(c), c == a || c == b) << c;
        return frame;
    }
};

TEST_F(QueueColourTest, NewBubblesTakeOnlyTheColoursOnTheBoard) {
    struct Case {
        int level;  // 0: the two colours 2 and 5
        std::set<int> colours;
    };
    // Level 10 first: the two-colour case writes a level file without it.
    const Case cases[] = {{10, {1, 2, 3, 4, 5, 6}}, {0, {2, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameFrame* frame = c.level ? openPlaying(c.level) : openWithColours(2, 5);
        std::set<int> seen;
        // Each draw is checked against the allowed colours, and the set at the end shows that each
        // of them also turned up. With six colours, 300 draws leave practically no chance of
        // missing one.
        for (int i = 0; i < 300; ++i) {
            const int colour = frame->createBubble(Slot::Next, frame->nextPosition())->tag();
            EXPECT_EQ(c.colours.count(colour), 1u) << colour;
            seen.insert(colour);
        }
        EXPECT_EQ(seen, c.colours);
    }
}

TEST_F(QueueColourTest, AQueuedColourGoneFromTheBoardIsRepaintedInPlace) {
    GameFrame* frame = openWithColours(2, 5);
    engine::Sprite* current = frame->createBubble(Slot::Current, frame->shotOrigin(), 5);
    engine::Sprite* next = frame->createBubble(Slot::Next, {-40, frame->nextPosition().y}, 3);
    next->setScale(0.7f);
    // The next bubble is caught halfway through a move, with a colour the board does not have.
    // Replacing the sprite would lose its place, size and running move, so the checks below
    // require the same sprite with only picture and tag changed.
    next->runAction(engine::MoveTo::create(1, frame->nextPosition()));
    run(0.5f);
    const engine::Vec2 halfway = next->position();

    frame->checkTwoBallsColor();
    EXPECT_EQ(frame->bubble(Slot::Next), next);
    EXPECT_TRUE(next->tag() == 2 || next->tag() == 5) << next->tag();
    EXPECT_EQ(next->resourceName(), "ball0" + std::to_string(next->tag()) + ".png");
    EXPECT_EQ(next->position(), halfway);
    EXPECT_FLOAT_EQ(next->scaleX(), 0.7f);
    EXPECT_EQ(next->runningActionCount(), 1u);
    EXPECT_EQ(frame->bubble(Slot::Current), current);
    EXPECT_EQ(current->tag(), 5);

    // Special bubbles keep their code; a colour still present is left alone.
    frame->createBubble(Slot::Current, frame->shotOrigin(), 61);
    frame->createBubble(Slot::Next, frame->nextPosition(), 2);
    frame->checkTwoBallsColor();
    EXPECT_EQ(frame->bubble(Slot::Current)->tag(), 61);
    EXPECT_EQ(frame->bubble(Slot::Next)->tag(), 2);
}

TEST_F(GameFrameTest, TheAimingLineStopsAtItsLengthAndAtTheFirstBubble) {
    // Straight up through a gap in the two lowest rows, the first bubble is
    // farther away than the short line reaches.
    GameFrame* frame = openPlaying(12);
    frame->board()->pauseGame();  // the bubbles stay where they are
    const engine::Vec2 origin = frame->frameShotOrigin();
    // The first bubble is between 500 and 1000 away, so 450 ends the line by its own length and
    // 1600 lets the bubble end it.
    for (float length : {450.0f, 1600.0f}) {
        SCOPED_TRACE(length);
        frame->setLineLength(length);
        director().events().touchBegan(world(frame, origin + engine::Vec2(0, 300)));
        float blocked = 0;
        // Walks up the aim in quarter-unit steps, converting from frame to world to board
        // coordinates, until changeAimingVec() returns false. That distance is found apart from
        // the dots and serves to check them.
        for (;; blocked += 0.25f) {
            const engine::Vec2 ray = origin + frame->aimDirection() * blocked;
            engine::Vec2 p = frame->board()->convertToNodeSpace(world(frame, ray));
            if (!frame->board()->changeAimingVec(p)) break;
        }
        ASSERT_GT(blocked, 500);
        ASSERT_LT(blocked, 1000);
        const float cut = std::min(length, blocked);
        float farthest = 0;
        // The farthest visible dot is collected over about two seconds, as a single frame might
        // not show one near the end. For a length of 450 it has to lie between 448 and 450.
        for (int i = 0; i < 120; ++i) {
            director().mainLoop(kFrame);
            for (const auto& dot : frame->aimingLine().dots()) {
                if (dot->visible()) farthest = std::max(farthest, dot->distance);
            }
        }
        EXPECT_LT(farthest, cut);
        EXPECT_GT(farthest, cut - 2);
        // Lifting below the origin gives up the aim without firing, so the second length meets the
        // same board and the same bubble.
        director().events().touchEnded(world(frame, origin - engine::Vec2(0, 100)));
        EXPECT_FALSE(frame->isLineShown());
    }
}

TEST_F(GameFrameTest, TheDragonCounterShowsRescuedOverTrappedAndPulses) {
    GameFrame* frame = openPlaying(11);
    const FunnyNumber* rescued = frame->rescuedNumber();
    const FunnyNumber* onBoard = frame->onBoardNumber();
    ASSERT_TRUE(rescued && onBoard);
    // Level 11 has two b cells, which are the two dragons counted here.
    EXPECT_EQ(onBoard->getNumber(), 2);
    EXPECT_EQ(rescued->getNumber(), 0);
    engine::Node* slash = findPicture(frame, "white10.png");
    ASSERT_NE(slash, nullptr);
    EXPECT_EQ(slash->position(), engine::Vec2(124, 1240));
    // The numbers stand 0.3 of the slash's width to either side of it. The anchors face the slash,
    // so longer numbers grow away from it instead of over it.
    const float half = 0.3f * slash->contentSize().width;
    EXPECT_EQ(onBoard->position(), engine::Vec2(124 + half, 1240));
    EXPECT_EQ(rescued->position(), engine::Vec2(124 - half, 1240));
    EXPECT_EQ(onBoard->anchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(rescued->anchorPoint(), engine::Vec2(1, 0.5f));

    frame->getDragons();
    run(0.2f);
    frame->getDragons();
    EXPECT_EQ(rescued->getNumber(), 2);
    // The second rescue comes while the first pulse is still running. It must replace that pulse,
    // because two scale actions at once would fight over the size.
    EXPECT_EQ(rescued->runningActionCount(), 1u);
    // 0.3 s after the second rescue the number is at its largest, and 0.7 s later it is back to
    // its resting size of 0.55 by 0.7.
    run(0.3f);
    EXPECT_NEAR(rescued->scaleX(), 0.9f, 1e-3);
    EXPECT_NEAR(rescued->scaleY(), 1.2f, 1e-3);
    run(0.7f);
    EXPECT_NEAR(rescued->scaleX(), 0.55f, 1e-3);
    EXPECT_NEAR(rescued->scaleY(), 0.7f, 1e-3);
}

TEST_F(GameFrameTest, ABonusItemWaitsOnItsStandOnlyWhenOneIsGiven) {
    for (int item : {0, 2}) {
        SCOPED_TRACE(item);
        GameFrame* frame = open(4, Dragon_Green, item);
        engine::Node* stand = findPicture(frame, "xiaodao.png");
        engine::Node* picture = findPicture(frame, "dan/item2.png");
        EXPECT_EQ(stand != nullptr, item > 0);
        EXPECT_EQ(picture != nullptr, item > 0);
        if (!picture) continue;
        EXPECT_EQ(stand->position(), engine::Vec2(612, 300));
        EXPECT_NEAR(picture->positionX(), 612, 1e-3);
        // The item floats up by 10 and back in two seconds, so it is seen at 365, 375 and 365. The
        // tolerance covers the step that open() has already run.
        EXPECT_NEAR(picture->positionY(), 365, 0.5f);
        EXPECT_EQ(picture->zOrder(), 5);
        run(1.0f);
        EXPECT_NEAR(picture->positionY(), 375, 0.5f);
        run(1.0f);
        EXPECT_NEAR(picture->positionY(), 365, 0.5f);
    }
}

}  // namespace

// The board may outlive its frame (something still holds it): its reports then reach
// nobody instead of freed memory.
TEST_F(GameFrameTest, ABoardThatOutlivesItsFrameReportsToNobody) {
    GameFrame* frame = openPlaying(5);
    // This reference keeps the board alive after its frame, and the weak one shows whether the
    // frame is really gone without keeping it alive.
    engine::RefPtr<GameZone> board(frame->board());
    engine::WeakRef<GameFrame> gone(frame);
    director().replaceScene(engine::Scene::create());
    run(0.1f);
    // If the frame were still alive the calls below would prove nothing, so the test stops here.
    ASSERT_EQ(gone.get(), nullptr);
    board->popWinDialog();
    board->popLoseDialog();
    // This call and the second that follows give delayed callbacks time to run as well. There is
    // no check afterwards: getting to the end without touching the freed frame is the result.
    board->moveRightNow();
    run(1.0f);
}
