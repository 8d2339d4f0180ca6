/*
 * Checks the dotted aiming line against a real board loaded from a tiny level. Every dot has a
 * distance along a straight ray, and its place on screen is that ray folded back at the side
 * walls, so the tests can work with the unfolded distance and ask the board where it is blocked.
 * The dots belong to the scene, not to the board, and positions have to be converted to the
 * board's space before they are compared with its walls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "AimingLine.h"
#include "AimingPoint.h"
#include "BoardGeometry.h"
#include "GameZone.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "tests/support/engine_test.h"
#include "utils/Random.h"

namespace {

namespace fs = std::filesystem;

// Three rows of bubbles with a gap in the middle of the lowest one.
constexpr const char* kLevels = R"(<chapters><level id="1" balls="99">
<line>1234561234</line><line>2345612345</line><line>3456000456</line></level></chapters>)";

constexpr float kFrame = 1.0f / 60;
// Where the dots start, in the parent's space.
constexpr engine::Vec2 kOrigin{361.5f, 300};

class AimingLineTest : public enginetest::TempFilesFirstTest {
protected:
    void SetUp() override {
        TempFilesFirstTest::SetUp();
        dir_ = tempDir();
        std::ofstream(dir_ / "level_data.xml") << kLevels;
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas("images/pic1.plist"));
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
        director().mainLoop(kFrame);

        // Placed as the game frame places it: the lowest row on the line 850.
        board_ = GameZone::create(Mode_Survival, 1, nullptr);
        ASSERT_NE(board_, nullptr);
        // Scales the board to 720 units across, so distances in the scene and on the board differ
        // by this factor.
        const float scale = 720 / board_->contentSize().width;
        board_->setScale(scale);
        board_->setAnchorPoint({0.5f, 0.5f});
        board_->setPosition(360, 0.2f * 1280 - board_->contentSize().height * 0.5f * scale);
        scene_->addChild(board_, -5);
        board_->contentMove(850);
        board_->moveRightNow();
    }
    static engine::Director& director() { return engine::Director::instance(); }
    static engine::Vec2 along(float degrees) {
        const float radians = degrees * 3.1416f / 180;
        return {std::cos(radians), std::sin(radians)};
    }
    // The first distance along the unfolded ray at which the board blocks it.
    float firstBlocked(engine::Vec2 direction, float upTo) const {
        // Walks the ray in steps of a quarter unit, so the answer can be up to that much too far.
        // The comparison of dots leaves half a unit of room for it.
        for (float s = 0; s <= upTo; s += 0.25f) {
            engine::Vec2 p = board_->convertToNodeSpace(kOrigin + direction * s);
            if (!board_->changeAimingVec(p)) return s;
        }
        // One more than the range stands for a free path, so that taking the minimum with the
        // line's length picks the length.
        return upTo + 1;
    }

    fs::path dir_;
    engine::Scene* scene_ = nullptr;
    GameZone* board_ = nullptr;
};

TEST_F(AimingLineTest, DotsStartFiftyApartThenCreepWrapAndShrink) {
    AimingLine line;
    line.init(scene_, 3, kOrigin);
    ASSERT_EQ(line.dots().size(), 32u);
    for (std::size_t i = 0; i < line.dots().size(); ++i) {
        const AimingPoint& dot = *line.dots()[i];
        EXPECT_EQ(dot.distance, 50.0f * static_cast<float>(i));
        EXPECT_EQ(dot.parent(), scene_);
        // Below the board, which was added at -5, so the bubbles cover the dots.
        EXPECT_EQ(dot.zOrder(), -7);
        EXPECT_EQ(dot.opacity(), 0);
        EXPECT_EQ(dot.resourceName(), "aiming03.png");
    }

    struct Case {
        float before, after, scale;
    };
    // Each step adds 0.5. The scale falls as 1 - distance / 1000 and stops at 0.5: 250 gives 0.75,
    // while 600 would give 0.4 and is held. At 1600, which is 32 dots times 50, a dot starts again
    // from 0 at full size; 1599.9 is still short of that.
    const Case cases[] = {{-0.5f, 0, 1},         {249.5f, 250, 0.75f},     {599.5f, 600, 0.5f},
                          {1000, 1000.5f, 0.5f}, {1599.4f, 1599.9f, 0.5f}, {1599.5f, 0, 1}};
    for (std::size_t i = 0; i < std::size(cases); ++i) line.dots()[i]->distance = cases[i].before;
    line.advance(*board_, kOrigin, {0, 1}, 450);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].before);
        EXPECT_NEAR(line.dots()[i]->distance, cases[i].after, 1e-3);
        EXPECT_NEAR(line.dots()[i]->scaleX(), cases[i].scale, 1e-4);
    }
    // Dot 10 was not among those moved by hand, so it has gone from its own start of 500 to 500.5.
    EXPECT_NEAR(line.dots()[10]->distance, 500.5f, 1e-3);
}

TEST_F(AimingLineTest, VisibleDotsStopBeforeTheLengthAndTheFirstBubble) {
    struct Case {
        float degrees, length;
    };
    // Straight up into the gap, towards the rows, and off both walls.
    const Case cases[] = {{90, 450}, {90, 1600}, {70, 450}, {70, 1600}, {20, 1600}, {160, 1600}, {15, 450}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " degrees, " << c.length);
        AimingLine line;
        line.init(scene_, 1, kOrigin);
        const engine::Vec2 direction = along(c.degrees);
        const float blocked = firstBlocked(direction, 1600);
        // A dot is hidden by whichever comes first, the bubbles or the end of the line.
        const float cut = std::min(blocked, c.length);
        int shown = 0;
        // 110 frames move every dot past the next one's starting place.
        for (int frame = 0; frame < 110; ++frame) {
            line.advance(*board_, kOrigin, direction, c.length);
            for (const auto& dot : line.dots()) {
                // Dots within half a unit of the cut are not judged, because the blocked distance
                // is only known to within a sampling step.
                const bool far = dot->distance >= cut + 0.5f, near = dot->distance < cut - 0.5f;
                if (far || near) {
                    EXPECT_EQ(dot->visible(), near) << dot->distance;
                }
                shown += dot->visible();
            }
        }
        // Without this the test could pass with dots that are never visible.
        EXPECT_GT(shown, 0);
        // The scene is shared by the cases, so each one takes its dots out before the next line
        // adds its own.
        for (auto& dot : line.dots()) dot->removeFromParent();
    }
}

TEST_F(AimingLineTest, FoldedDotsStayBetweenTheSideWalls) {
    AimingLine line;
    line.init(scene_, 2, kOrigin);
    // At 15 degrees the ray runs about 1545 units sideways over its 1600, more than twice the 720
    // of the board, so it must meet the walls.
    const engine::Vec2 direction = along(15);
    line.advance(*board_, kOrigin, direction, 1600);
    const float r = BoardGeometry::kRadius;
    int folded = 0;
    for (const auto& dot : line.dots()) {
        const engine::Vec2 onBoard = board_->convertToNodeSpace(dot->position());
        // A dot marks the centre of a flying bubble, which turns back when its edge touches the
        // wall, one radius before the side.
        EXPECT_GE(onBoard.x, r - 0.01f);
        EXPECT_LE(onBoard.x, BoardGeometry::kWidth - r + 0.01f);
        // Height is kept: only x is mirrored.
        const engine::Vec2 ray = board_->convertToNodeSpace(kOrigin + direction * dot->distance);
        EXPECT_NEAR(onBoard.y, ray.y, 0.01f);
        // Counts the dots whose x differs from the straight ray, to be sure that folding took
        // place at all.
        folded += std::fabs(onBoard.x - ray.x) > 1;
    }
    EXPECT_GT(folded, 0);
}

TEST_F(AimingLineTest, TheDotsTakeTheBubblesColourAndFade) {
    // A fixed seed keeps the random picks below the same on each run.
    seedRandom(5);
    AimingLine line;
    line.init(scene_, 1, kOrigin);
    struct Case {
        int code;
        bool random;
    };
    // Codes 4 and 6 are colours and are taken as they are. For 60 and 61 the line picks a colour
    // from 1 to 6, and the dots must show that pick. The repeated 4 checks that taking the same
    // colour again changes nothing.
    const Case cases[] = {{4, false}, {4, false}, {6, false}, {61, true}, {60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        line.takeColour(c.code);
        if (c.random) {
            EXPECT_GE(line.colour(), 1);
            EXPECT_LE(line.colour(), 6);
        } else {
            EXPECT_EQ(line.colour(), c.code);
        }
        for (const auto& dot : line.dots())
            EXPECT_EQ(dot->resourceName(), "aiming0" + std::to_string(line.colour()) + ".png");
    }

    line.fadeIn();
    // Four frames, a fifteenth of a second, are enough for the dots to be fully shown.
    for (int i = 0; i < 4; ++i) director().mainLoop(kFrame);
    for (const auto& dot : line.dots()) EXPECT_EQ(dot->opacity(), 255);
    line.fadeOut();
    // Fading out is slower: after half a second the dots are still partly visible, and 31 more
    // frames, just over a second in all, make them disappear.
    for (int i = 0; i < 30; ++i) director().mainLoop(kFrame);
    for (const auto& dot : line.dots()) {
        EXPECT_GT(dot->opacity(), 0);
        EXPECT_LT(dot->opacity(), 255);
    }
    for (int i = 0; i < 31; ++i) director().mainLoop(kFrame);
    for (const auto& dot : line.dots()) EXPECT_EQ(dot->opacity(), 0);
}

}  // namespace
