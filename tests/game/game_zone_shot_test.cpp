// A shot on the board: its flight, what it touches and bursts on the way, the
// cell it settles in and the ripple it sends through its neighbours.
#include <cmath>

#include "board_table.h"
#include "engine/core/geometry.h"

namespace {

using board_table::BoardTable;
using board_table::Rows;
using engine::Vec2;

const Rows kEmptyTopRows = {"0000000000", "0000000000", "0000000001"};

class GameZoneShotTest : public BoardTable {};

TEST_F(GameZoneShotTest, AStraightShotIntoAnEmptyColumnFliesAtSpeedAndDocksInRowZero) {
    GameZone* board = play({"1111011111", "0000000000", "0000000000"});
    ASSERT_NE(board, nullptr);
    Vec2 from{450, centre(2, 0).y - 500};
    ASSERT_TRUE(fire(colour(2), from));
    tick();
    // 3600 units a second: one frame is a sub-step of 40 and one of 20.
    EXPECT_NEAR(board->flyingNode()->positionY(), from.y + 60, 0.01);
    fly();
    EXPECT_EQ(code(0, 4), colour(2));
    EXPECT_EQ(board->flyingNode(), nullptr);
    EXPECT_EQ((board->dockingCell()), (BoardGeometry::CellIndex{-1, -1}));
    EXPECT_EQ(sounds("music/dock.mp3"), 1);
}

TEST_F(GameZoneShotTest, ShotsTheBoardCannotTakeAreRefused) {
    GameZone* board = play(kEmptyTopRows);
    ASSERT_NE(board, nullptr);
    Vec2 from{525, 1000};
    for (float angle : {0.0f, 180.0f, -30.0f, 200.0f}) {
        SCOPED_TRACE(angle);
        EXPECT_FALSE(fire(1, from, angle));
        EXPECT_EQ(board->flyingNode(), nullptr);
    }
    EXPECT_FALSE(fire(0, from));
    ASSERT_TRUE(fire(1, from));
    EXPECT_FALSE(fire(2, from)) << "one bubble flies at a time";
    fly();
    board->pauseGame();
    EXPECT_FALSE(fire(1, from));
}

TEST_F(GameZoneShotTest, TheSideWallsTurnTheShot) {
    GameZone* board = play(kEmptyTopRows);
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(fire(1, {100, 1000}, 135));
    EXPECT_LT(board->flightDirection().x, 0);
    tick(3);
    EXPECT_GT(board->flightDirection().x, 0);
    EXPECT_GE(board->flyingNode()->positionX(), BoardGeometry::kRadius);
}

// The shot rises past the bubble in cell (1, 4) and is level with it after
// exactly ten frames, `offset` units to its right. A shot only looks at the
// cells within two radii across, so glass bursts within 116 units only on the
// diagonal; straight past, the reach of 100 decides.
struct Passing {
    char bubble;
    float offset;
    bool burst;                        // the bubble is burst in passing
    BoardGeometry::CellIndex settled;  // where the shot ends up
};

class GameZonePassingTest : public BoardTable, public ::testing::WithParamInterface<Passing> {};

TEST_P(GameZonePassingTest,
       StraightPastGlassAndDragonsBurstWithinTheReachOf100AndBubblesStopTheShotWithin80) {
    const Passing& p = GetParam();
    std::string row1 = "0000000000";
    row1[4] = p.bubble;
    GameZone* board = play({"0000100000", row1, "0000000000"});
    ASSERT_NE(board, nullptr);
    int before = code(1, 4);
    ASSERT_TRUE(fire(colour(3), {500 + p.offset, centre(1, 4).y - 600}));
    fly();
    EXPECT_EQ(code(1, 4), p.burst ? 0 : before);
    EXPECT_EQ(code(p.settled.row, p.settled.col), colour(3));
    EXPECT_EQ(sounds("music/through.mp3"), p.burst ? 1 : 0);
    EXPECT_EQ(frame_->score, p.burst ? 10 : 0);
    EXPECT_EQ(board->getFreedDragons(), p.burst && p.bubble == 'b' ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameZonePassingTest,
                         ::testing::Values(Passing{'a', 100, true, {0, 5}}, Passing{'a', 101, false, {0, 6}},
                                           Passing{'b', 100, true, {0, 5}}, Passing{'2', 79, false, {1, 5}},
                                           Passing{'2', 81, false, {0, 5}}));

// Ten frames in, the shot's last sub-step ends (dx, dy) from the bubble in
// (1, 4); the one before it ended 20 units farther below.
struct Reach {
    char bubble;
    float dx, dy;
    bool burst, stopped;
};

class GameZoneReachTest : public BoardTable, public ::testing::WithParamInterface<Reach> {};

TEST_P(GameZoneReachTest, GlassBurstsWithin116AndABubbleStopsTheShotWithin80) {
    const Reach& r = GetParam();
    std::string row1 = "0000000000";
    row1[4] = r.bubble;
    GameZone* board = play({"0000100000", row1, "0000000000"});
    ASSERT_NE(board, nullptr);
    int before = code(1, 4);
    engine::Vec2 at = centre(1, 4) + Vec2(r.dx, r.dy);
    ASSERT_TRUE(fire(colour(3), at - Vec2(0, 600)));
    tick(10);
    SCOPED_TRACE(testing::Message() << "at " << Vec2(r.dx, r.dy).length());
    EXPECT_EQ(code(1, 4), r.burst ? 0 : before);
    EXPECT_EQ(board->flightDirection() == Vec2(0, 0), r.stopped);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameZoneReachTest,
                         ::testing::Values(Reach{'a', 80, -82.6f, true, false},
                                           Reach{'a', 80, -84.1f, false, false},
                                           Reach{'b', 80, -82.6f, true, false},
                                           Reach{'2', 50, -62, false, true},
                                           Reach{'2', 50, -63, false, false}));

TEST_F(GameZoneShotTest, EachGlassBubbleBurstInOneShotPaysMore) {
    GameZone* board = play({"0000000000", "0000aa0000", "0000000000"});
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(fire(colour(1), {550, centre(2, 0).y - 300}));
    fly();
    EXPECT_EQ(code(1, 4), 0);
    EXPECT_EQ(code(1, 5), 0);
    EXPECT_EQ(frame_->score, 10 + 20);
    EXPECT_EQ(board->punctured(), 0);
    EXPECT_EQ(code(0, 5), colour(1));
}

// Where the shot stops (a point between cells) and the empty cell it takes.
TEST_F(GameZoneShotTest, EquallyNearCellsGoToTheUpperThenTheLeft) {
    ASSERT_NE(play(kEmptyTopRows), nullptr);
    // A point exactly as far from (0, 4) as from (1, 4), as the board measures it.
    Vec2 upper = centre(0, 4), lower = centre(1, 4);
    Vec2 between = (upper + lower) * 0.5f;
    bool found = false;
    for (int i = 0; i < 64 && !found; ++i) {
        found = upper.distance(between) == lower.distance(between);
        if (!found)
            between.y = std::nextafter(between.y,
                                       upper.distance(between) > lower.distance(between) ? upper.y : lower.y);
    }
    ASSERT_TRUE(found);
    const std::pair<Vec2, BoardGeometry::CellIndex> cases[] = {
        {between, {0, 4}},
        {{500, centre(0, 0).y}, {0, 4}},
        {between - Vec2(0, 5), {1, 4}},
    };
    for (const auto& [at, cell] : cases) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
        GameZone* board = play(kEmptyTopRows);
        ASSERT_TRUE(fire(colour(1), {525, 100}));
        board->stopShotAt(at);
        EXPECT_EQ(board->dockingCell(), cell);
        fly();
        EXPECT_EQ(code(cell.row, cell.col), colour(1));
    }
}

TEST_F(GameZoneShotTest, DockingOneRowBelowBottomExtendsItAndNotifiesOnce) {
    GameZone* board = play({"2222222222"});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->bottom(), 0);
    ASSERT_TRUE(fire(colour(1), {450, centre(0, 0).y - 600}));
    fly();
    run(1);
    EXPECT_EQ(board->bottom(), 1);
    EXPECT_EQ(code(1, 3), colour(1)) << "the shot stops under (0, 4) between (1, 3) and (1, 4)";
    EXPECT_EQ(frame_->notified, 1);
}

TEST_F(GameZoneShotTest, WithoutAnEmptyCellInReachTheShotIsDroppedAndTheBoardGoesOn) {
    GameZone* board = play({"2222222222", "2222222222", "2222222222"});
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(fire(colour(1), {525, 100}));
    // Stopped in the middle of a full board with every cell around it taken.
    board->stopShotAt(centre(0, 4) - Vec2(0, 40));
    EXPECT_TRUE(logged("can not docking"));
    EXPECT_EQ(board->flyingNode(), nullptr);
    EXPECT_TRUE(fire(colour(1), {525, 100})) << "the next shot is taken";
}

// The farthest each watched bubble moves from its cell while the board ripples.
struct Ripple {
    std::string row1;
    float shift15;  // of the bubble in (1, 5)
};

class GameZoneRippleTest : public BoardTable, public ::testing::WithParamInterface<Ripple> {};

TEST_P(GameZoneRippleTest, ShakesAddUpAlongEveryPathAndRowZeroStaysStill) {
    GameZone* board = play({"0000111000", GetParam().row1, "0000000000"});
    ASSERT_NE(board, nullptr);
    engine::Node* watched = board->cellNode(1, 5);
    engine::Node* top = board->cellNode(0, 5);
    ASSERT_TRUE(fire(colour(3), {525, 100}));
    board->stopShotAt(centre(2, 5));
    float most = 0, mostTop = 0, bump = 0, boardY = board->positionY();
    for (int i = 0; i < 24; ++i) {
        tick();
        most = std::max(most, watched->position().distance(centre(1, 5)));
        mostTop = std::max(mostTop, top->position().distance(centre(0, 5)));
        bump = std::max(bump, board->positionY() - boardY);
    }
    // The board jumps by a hundredth of the screen's height in 0.1 s, while
    // it goes on descending 10.8 units a second.
    EXPECT_NEAR(bump, 0.01f * engine::Director::instance().visibleSize().height - 0.1f * 10.8f, 0.2);
    EXPECT_NEAR(most, GetParam().shift15, 0.2);
    EXPECT_EQ(mostTop, 0);
    EXPECT_NEAR(watched->position().distance(centre(1, 5)), 0, 0.01) << "and back in place";
}

// Level 2 from the docking cell moves 10 units; the neighbour (1, 4) passes on level 1, 5 more.
INSTANTIATE_TEST_SUITE_P(Cases, GameZoneRippleTest,
                         ::testing::Values(Ripple{"0000010000", 10}, Ripple{"0000110000", 15}));

}  // namespace
