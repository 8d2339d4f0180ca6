// The board's end of a shot where two rules meet: a level decided twice, the
// colour a colour ball hands on, and the cells a bomb burst in passing.
#include "board_table.h"
#include "rules/bubble_codes.h"

namespace {

using board_table::BoardTable;
using board_table::Rows;

class BoardFaultsTest : public BoardTable {
protected:
    // Puts the lower edge of the lowest row below the lose line: the next frame loses.
    void sinkBelowLoseLine() {
        const float edge = board_->convertToParentSpace(centre(board_->bottom(), 0) - engine::Vec2(0, 50)).y;
        board_->setPositionY(board_->positionY() + GameZone::kLoseLine - 10 - edge);
    }
    // Frames until the shot has settled, checking the flags on the way.
    void flyWatchingFlags() {
        for (int i = 0; i < 240 && board_->flyingNode(); ++i) {
            tick();
            ASSERT_FALSE(board_->isLevelWon() && board_->isLevelLost()) << "frame " << i;
        }
    }
};

// The dragon in (1, 4) hangs from (0, 4); the shot passes 100 units to its right
// and frees it in flight. The lose line comes either while the shot flies or
// once it has settled and won.
TEST_F(BoardFaultsTest, TheFirstOutcomeOfALevelStandsAndTheOtherIsNeverReported) {
    struct Case {
        const char* what;
        bool loseInFlight;
    };
    for (const Case& c :
         {Case{"lost, then the last dragon freed", true}, Case{"won, then the lose line", false}}) {
        SCOPED_TRACE(c.what);
        GameZone* board = play({"0000100001", "0000b00001", "0000000000"});
        ASSERT_NE(board, nullptr);
        frame_->forget();
        levelOver_ = false;
        ASSERT_TRUE(fire(colour(3), {600, centre(1, 4).y - 600}));
        tick();
        if (c.loseInFlight) {
            sinkBelowLoseLine();
            tick();
            ASSERT_TRUE(board->isLevelLost());
            ASSERT_NE(board->flyingNode(), nullptr) << "the shot is still on its way";
        }
        flyWatchingFlags();
        EXPECT_EQ(board->getFreedDragons(), 1);
        if (!c.loseInFlight) {
            ASSERT_TRUE(board->isLevelWon());
            sinkBelowLoseLine();
        }
        for (int i = 0; i < 360; ++i) {
            tick();
            ASSERT_FALSE(board->isLevelWon() && board->isLevelLost()) << "frame " << i;
        }
        EXPECT_EQ(board->isLevelLost(), c.loseInFlight);
        EXPECT_EQ(board->isLevelWon(), !c.loseInFlight);
        EXPECT_EQ(levelOver_, !c.loseInFlight);
        EXPECT_EQ(frame_->flagged, 1) << "play stops once";
        EXPECT_EQ(frame_->outOfBubbles, c.loseInFlight ? 1 : 0);
        EXPECT_EQ(frame_->finished, c.loseInFlight ? 0 : 1);
    }
}

// A loss that stood does not swallow the win for good: after a play-on the next drop wins.
TEST_F(BoardFaultsTest, AfterAPlayOnTheDragonFreedDuringTheLossWinsAtTheNextDrop) {
    GameZone* board = play({"0000100001", "0000b00001", "0000000000"});
    ASSERT_NE(board, nullptr);
    frame_->forget();
    ASSERT_TRUE(fire(colour(3), {600, centre(1, 4).y - 600}));
    tick();
    sinkBelowLoseLine();
    flyWatchingFlags();
    ASSERT_FALSE(board->isLevelWon());
    board->setPositionY(board->positionY() + 350);
    board->restartGame();
    dockAt(colour(1), 1, 8);
    run(0.2f);
    EXPECT_TRUE(board->isLevelWon())
        << "the group of three in the last columns clears, and no dragon is left";
    EXPECT_FALSE(board->isLevelLost());
}

// Colour 1 is at (0, 0) and (0, 1); the colour ball settles in (0, 2), next to
// the blue stone in (0, 3) and the egg in (1, 2). Without colour 1 in (0, 0)
// it finds no group of three.
TEST_F(BoardFaultsTest, StonesAndEggsTakeTheColourTheColourBallTookAndNeverItsCode) {
    struct Case {
        const char* what;
        const char* row0;
        bool group;
    };
    const Case cases[] = {
        {"a group of three", "110d000000", true},
        {"no group", "010d000000", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameZone* board = play({c.row0, "00e0000000", "0000000000"});
        ASSERT_NE(board, nullptr);
        dockAt(rules::kColorBall, 0, 2);
        run(0.5f);
        for (int row = 0; row <= board->bottom(); ++row)
            for (int col = 0; col < 10; ++col) {
                if (row == 0 && col == 2) continue;
                EXPECT_NE(code(row, col), rules::kColorBall) << row << "," << col;
            }
        if (c.group) {
            EXPECT_EQ(code(0, 3), colour(1)) << "the stone";
            EXPECT_EQ(code(1, 2), colour(1)) << "the egg";
            EXPECT_EQ(code(1, 3), colour(1)) << "the egg spread";
        } else {
            EXPECT_EQ(code(0, 2), rules::kColorBall) << "the ball stays";
            EXPECT_EQ(code(0, 3), rules::kBlueStone);
            EXPECT_EQ(code(1, 2), rules::kEgg) << "a ball without a colour has none to give";
        }
    }
}

// The first shot rises at x 400 to the ceiling, bursting the glass in (5, 2) on
// its way, and lands in (0, 3), out of reach of everything else. The second
// settles in (4, 3) beside the egg in (4, 2), which spreads into the glass's
// cell: that cell belonged to the shot before. The dragon keeps the level going.
TEST_F(BoardFaultsTest, CellsBurstInPassingAreForgottenAtTheEndOfEveryShot) {
    const Rows rows = {"c00000000b", "c000000000", "0c00000000", "0c00000000",
                       "00e0000000", "00a0000000", "0000000000"};
    struct Case {
        const char* what;
        int code;
    };
    for (const Case& c : {Case{"a colour", 0}, Case{"a fire bomb", rules::kFireBomb},
                          Case{"a light bomb", rules::kLightBomb}}) {
        SCOPED_TRACE(c.what);
        GameZone* board = play(rows);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(fire(c.code ? c.code : colour(2), {400, centre(6, 0).y - 300}));
        fly();
        run(2);
        ASSERT_EQ(code(5, 2), 0) << "the glass burst";
        ASSERT_EQ(code(4, 2), rules::kEgg) << "the egg is untouched";
        ASSERT_FALSE(board->isSkillActive());
        dockAt(colour(1), 4, 3);
        run(0.5f);
        EXPECT_EQ(code(4, 2), colour(1)) << "the egg hatched";
        EXPECT_EQ(code(5, 2), colour(1)) << "and spread into the glass's old cell";
    }
}

}  // namespace
