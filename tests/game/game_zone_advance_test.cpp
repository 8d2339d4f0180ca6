// The board's place in the frame: the move into place, the descent, the red
// alert, and the end of the level with the frame's callbacks at their moments.
#include "board_table.h"

namespace {

using board_table::BoardTable;
using board_table::Rows;

class GameZoneAdvanceTest : public BoardTable {
protected:
    // The lower edge of the lowest row in the frame.
    float lowestEdge() const {
        return board_->convertToParentSpace(centre(board_->bottom(), 0) - engine::Vec2(0, 50)).y;
    }
    // Puts the lowest edge on y, as exactly as the board computes it.
    void putLowestEdgeAt(float y) {
        board_->setPositionY(board_->positionY() + y - lowestEdge());
        for (int i = 0; i < 64 && lowestEdge() != y; ++i)
            board_->setPositionY(std::nextafter(board_->positionY(), lowestEdge() < y ? 1e9f : -1e9f));
        ASSERT_NEAR(lowestEdge(), y, 1e-3);
    }
    float bottomRowInFrame() const { return board_->convertToParentSpace(centre(board_->bottom(), 0)).y; }
    // Frames until the shot has settled, checking on the way that the level is never both won and lost.
    void flyWatchingFlags() {
        for (int i = 0; i < 240 && board_->flyingNode(); ++i) {
            tick();
            ASSERT_FALSE(board_->isLevelWon() && board_->isLevelLost()) << "frame " << i;
        }
    }
};

const Rows kTwelveRows = {"1111111111", "1111111111", "1111111111", "1111111111", "1111111111", "1111111111",
                          "1111111111", "1111111111", "1111111111", "1111111111", "1111111111", "000000000b"};

TEST_F(GameZoneAdvanceTest, TheBoardRisesIntoPlaceAndThenTellsTheFrameItIsReady) {
    // With false as the last argument the board has not moved in yet: ready is still 0, where the
    // default play leaves it at 1.
    GameZone* board = play(kTwelveRows, 20, false);
    ASSERT_NE(board, nullptr);
    board->setPositionY(board->positionY() - 300);
    // 300 frame units are 300 / (720 / 1050) board units: 8.75 radii, 1.75 s.
    board->contentMove(100);
    EXPECT_EQ(board->top(), 0);
    run(1.7f);
    EXPECT_EQ(frame_->ready, 0);
    run(0.1f);
    EXPECT_EQ(frame_->ready, 1);
    // No descent may show yet: the 0.05 s since the arrival would be 0.54 units at level 20.
    EXPECT_NEAR(bottomRowInFrame(), 850, 0.01);
}

TEST_F(GameZoneAdvanceTest, TheSkipButtonPutsTheBoardInPlaceAtOnce) {
    GameZone* board = play(kTwelveRows, 20, false);
    ASSERT_NE(board, nullptr);
    board->setPositionY(board->positionY() - 300);
    board->contentMove(850);
    board->moveRightNow();
    EXPECT_EQ(frame_->ready, 1);
    EXPECT_NEAR(bottomRowInFrame(), 850, 0.01);
    // Longer than the 1.75 s of the full move, so a callback left over from it would raise ready
    // to 2.
    run(2);
    EXPECT_EQ(frame_->ready, 1) << "the stopped move calls no more";
}

TEST_F(GameZoneAdvanceTest, AfterTheFirstMoveTheBoardIsOnlyLoweredIntoPlace) {
    GameZone* board = play(kTwelveRows);
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(frame_->ready, 1);
    board->setPositionY(board->positionY() - 300);
    board->contentMove(850);
    run(2);
    EXPECT_LT(bottomRowInFrame(), 560) << "no second rise";
    // The row is near 530 by now; 600 more puts it above 850, so this time the move has to lower
    // it.
    board->setPositionY(board->positionY() + 600);
    board->contentMove(850);
    run(2);
    // The descent goes on under the move, 9 units a second.
    EXPECT_NEAR(bottomRowInFrame(), 850 - 2 * 9.0f, 4);
    EXPECT_EQ(frame_->ready, 1) << "a running board tells the frame nothing";
}

TEST_F(GameZoneAdvanceTest, TheBoardDescendsFasterFromLevelEleven) {
    for (auto [level, speed] : {std::pair{1, 9.0f}, std::pair{10, 9.0f}, std::pair{11, 10.8f}}) {
        SCOPED_TRACE(level);
        GameZone* board = play(kTwelveRows, level);
        float y = board->positionY();
        run(1);
        EXPECT_NEAR(y - board->positionY(), speed, 0.01);
        // The lowest edge starts near 816, and one second of descent leaves it far above the
        // losing height of 450.
        EXPECT_FALSE(board->isLevelLost());
    }
}

TEST_F(GameZoneAdvanceTest, TheRedAlertShowsAt600AndHidesWhenAClearingLiftsTheBottom) {
    GameZone* board = play({"222222222b", "1100000000"});
    ASSERT_NE(board, nullptr);
    engine::RefPtr<engine::Sprite> alert(engine::Sprite::create());
    board->registerRedAlert(alert.get());
    // One tick at level 20 takes off 0.18, so the edge is still above 600 afterwards.
    putLowestEdgeAt(600.5f);
    tick();
    EXPECT_FALSE(alert->visible());
    putLowestEdgeAt(600);
    tick();
    EXPECT_TRUE(alert->visible());
    // Clearing the lowest row lifts the lowest edge by a row pitch.
    dockAt(colour(1), 1, 2);
    // The farthest of the three bursts is 4 radii from the shot and comes at 0.28 s.
    run(0.3f);
    EXPECT_EQ(board->bottom(), 0);
    EXPECT_FALSE(alert->visible());
}

TEST_F(GameZoneAdvanceTest, TheLevelIsLostWhenTheLowestEdgeReaches450) {
    for (float edge : {450.0f, 450.1f}) {
        SCOPED_TRACE(edge);
        GameZone* board = play(kTwelveRows);
        frame_->forget();
        putLowestEdgeAt(edge);
        if (edge == 450.0f) {
            ASSERT_EQ(lowestEdge(), 450.0f);
        }
        float y = board->positionY();
        tick();
        bool lost = edge == 450.0f;
        EXPECT_EQ(board->isLevelLost(), lost);
        EXPECT_EQ(frame_->flagged, lost ? 1 : 0);
        // Level 20 goes down 0.18 a frame.
        EXPECT_NEAR(y - board->positionY(), lost ? 0 : 0.18f, 1e-3);
        if (!lost) continue;
        EXPECT_FALSE(fire(colour(1), {525, 100})) << "no shots once lost";
        run(0.9f);
        EXPECT_EQ(frame_->lost, 0);
        run(0.2f);
        EXPECT_EQ(frame_->lost, 1);
        EXPECT_NEAR(y - board->positionY(), 0, 1e-3) << "no more descent";
        board->restartGame();
        EXPECT_FALSE(board->isLevelLost());
        EXPECT_TRUE(fire(colour(1), {525, 100})) << "a play-on goes on";
    }
}

// The dragon in (1, 4) hangs from (0, 4); the shot passes 100 units to its right.
TEST_F(GameZoneAdvanceTest, TheLastDragonFreedInPassingWinsAtTheDropAndTheRestOfTheBoardFalls) {
    GameZone* board = play({"0000100001", "0000b00001", "0000000000"});
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(fire(colour(3), {600, centre(1, 4).y - 600}));
    bool seenFreedInFlight = false;
    for (int i = 0; i < 60 && board->flyingNode(); ++i) {
        tick();
        if (board->getFreedDragons() == 1 && board->flyingNode()) {
            seenFreedInFlight = true;
            EXPECT_FALSE(board->isLevelWon());
        }
    }
    EXPECT_TRUE(seenFreedInFlight);
    EXPECT_TRUE(board->isLevelWon());
    EXPECT_TRUE(frame_->levelOver);
    EXPECT_EQ(frame_->flagged, 1);
    EXPECT_FALSE(fire(colour(1), {525, 100})) << "no shots once won";
    run(0.9f);
    EXPECT_EQ(code(0, 4), colour(1));
    run(0.2f);
    EXPECT_EQ(rowCodes(0), std::vector<int>(10, 0)) << "the rest of the board falls a second after the win";
    EXPECT_EQ(rowCodes(1), std::vector<int>(10, 0));
    EXPECT_GT(board->fallingCount(), 0);
    run(2.8f);
    EXPECT_EQ(frame_->finished, 0);
    run(0.2f);
    EXPECT_EQ(frame_->finished, 1);
    EXPECT_EQ(frame_->dragons, 1);
}

// The dragon in (1, 4) hangs from (0, 4); the shot passes 100 units to its right
// and frees it in flight. The lose line comes either while the shot flies or
// once it has settled and won.
TEST_F(GameZoneAdvanceTest, TheFirstOutcomeOfALevelStandsAndTheOtherIsNeverReported) {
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
        frame_->levelOver = false;
        ASSERT_TRUE(fire(colour(3), {600, centre(1, 4).y - 600}));
        tick();
        if (c.loseInFlight) {
            putLowestEdgeAt(GameZone::kLoseLine - 10);
            tick();
            ASSERT_TRUE(board->isLevelLost());
            ASSERT_NE(board->flyingNode(), nullptr) << "the shot is still on its way";
        }
        flyWatchingFlags();
        EXPECT_EQ(board->getFreedDragons(), 1);
        if (!c.loseInFlight) {
            ASSERT_TRUE(board->isLevelWon());
            putLowestEdgeAt(GameZone::kLoseLine - 10);
        }
        for (int i = 0; i < 360; ++i) {
            tick();
            ASSERT_FALSE(board->isLevelWon() && board->isLevelLost()) << "frame " << i;
        }
        EXPECT_EQ(board->isLevelLost(), c.loseInFlight);
        EXPECT_EQ(board->isLevelWon(), !c.loseInFlight);
        EXPECT_EQ(frame_->levelOver, !c.loseInFlight);
        EXPECT_EQ(frame_->flagged, 1) << "play stops once";
        EXPECT_EQ(frame_->lost, c.loseInFlight ? 1 : 0);
        EXPECT_EQ(frame_->finished, c.loseInFlight ? 0 : 1);
    }
}

// A loss that stood does not swallow the win for good: after a play-on the next drop wins.
TEST_F(GameZoneAdvanceTest, AfterAPlayOnTheDragonFreedDuringTheLossWinsAtTheNextDrop) {
    GameZone* board = play({"0000100001", "0000b00001", "0000000000"});
    ASSERT_NE(board, nullptr);
    frame_->forget();
    ASSERT_TRUE(fire(colour(3), {600, centre(1, 4).y - 600}));
    tick();
    putLowestEdgeAt(GameZone::kLoseLine - 10);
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

}  // namespace
