/*
 * Holds the shot model that autoplay plans with against the real board. Small levels are written
 * as files and loaded into a GameZone, BoardSnapshot takes a model off it, and shots are played on
 * that model. The first tests check the model's outcome, the planner's choice and the cost of
 * reaching the dragons while the board stays as it was. The last, parameterised test fires the
 * same shot on both and compares them cell by cell. There the snapshot has to be taken before the
 * board is shot at.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameZone.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "tests/game/board_table.h"
#include "tests/support/engine_test.h"
#include "tools/autoplay/board_assessment.h"
#include "tools/autoplay/board_snapshot.h"
#include "tools/autoplay/shot_planner.h"
#include "utils/Random.h"

namespace {

using Rows = std::vector<std::string>;

// A one-level file in a directory of its own, searched before the game's files.
class LookAheadTest : public enginetest::TempFilesFirstTest {
protected:
    void SetUp() override {
        TempFilesFirstTest::SetUp();
        // The base class's SetUp runs first because the directory is asked from it here. The fixed
        // seed makes the permutation of the colours the same in every run.
        dir_ = tempDir() + "/";
        seedRandom(7);
    }
    void TearDown() override {
        // The board is let go before the base class clears up, so the fixture holds no game object
        // by then.
        board_.reset();
        TempFilesFirstTest::TearDown();
    }

    // The returned reference lasts until the next load or the teardown, since board_ is what keeps
    // the board alive.
    GameZone& load(const Rows& rows) {
        std::string xml = "<?xml version=\"1.0\"?><chapters><level id=\"1\" balls=\"99\" ratio=\"0.9\">";
        for (const std::string& row : rows) xml += "<line>" + row + "</line>";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the board is created from it.
        std::ofstream(dir_ + "level_data.xml") << xml << "</level></chapters>";
        board_ = GameZone::create(Mode_Survival, 1, nullptr);
        board_->startGame();
        return *board_;
    }

    // Straight up the middle of a column, from well below the lowest row.
    engine::Vec2 below(const GameZone& board, int col) const {
        // The column's place is taken in the lowest row; a row above may be shifted sideways, so
        // the same column need not lie straight over the start.
        return board.geometry().centre(board.bottom(), col) - engine::Vec2(0, 600);
    }

    std::string dir_;
    engine::RefPtr<GameZone> board_;
};

std::vector<int> codes(const GameZone& board) {
    std::vector<int> all;
    // One row past the lowest is read as well, so a bubble docked underneath the board would show
    // up.
    for (int row = 0; row <= board.bottom() + 1; ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) all.push_back(board.cell(row, col).code);
    return all;
}

struct ShotCase {
    const char* name;
    Rows rows;
    int colour;  // of the level file, shot with its colour after the permutation
    int col;     // shot straight up under this column
    BoardGeometry::CellIndex dock;
    // Counts the shot itself: a pair and the shot make 3, a shot that only docks makes 1.
    int matched;
    bool won;
};

// The rules themselves are the model's; here the model is taken off a real board.
TEST_F(LookAheadTest, PlaysAShotOnTheBoardsModelAndLeavesTheBoardAlone) {
    // In the first case the dragon at (1, 0) hangs only from the two 1s. The shot at (0, 2)
    // completes the three, they clear, and with the only dragon freed the level is won.
    const ShotCase cases[] = {
        {"a pair and the shot clear, the dragon hanging from them is freed",
         {"1100000000", "b000000000"},
         1,
         2,
         {0, 2},
         3,
         true},
        {"a bubble of another colour only docks", {"2200000000", "b000000000"}, 1, 2, {0, 2}, 1, false},
        {"glass lets the shot through; the dragon behind it stays",
         {"1111111111", "b000a00000", "0000000000"},
         2,
         4,
         {1, 3},
         1,
         false},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameZone& board = load(c.rows);
        const std::vector<int> before = codes(board);
        // The model is taken once and then changed by playShot, so the codes of the board are read
        // before it and again after the shot.
        rules::BoardModel model = BoardSnapshot::of(board);
        const rules::ShotOutcome outcome =
            model.playShot(BoardSnapshot::shot(90, below(board, c.col), board.getColor(c.colour)));
        EXPECT_EQ(outcome.dock, c.dock);
        EXPECT_EQ(outcome.matched, c.matched);
        EXPECT_EQ(model.won(), c.won);
        EXPECT_EQ(codes(board), before);
        EXPECT_FALSE(board.isLevelWon());
    }
}

// The dragon's type is read off its node, the count of each type off the board.
TEST_F(LookAheadTest, TheModelHoldsTheBoardsDragonsAndRowsInPlay) {
    // Two dragons in different rows, so that a mix-up of row and column in the snapshot cannot go
    // unnoticed.
    GameZone& board = load({"1111111111", "0000b00000", "b000000000"});
    const rules::BoardModel model = BoardSnapshot::of(board);
    EXPECT_EQ(model.top(), board.top());
    EXPECT_EQ(model.bottom(), board.bottom());
    EXPECT_EQ(model.trapped(), 2);
    for (const BoardGeometry::CellIndex c :
         {BoardGeometry::CellIndex{1, 4}, BoardGeometry::CellIndex{2, 0}}) {
        EXPECT_EQ(model.code(c.row, c.col), rules::kTrappedDragon);
        // The code is the same for every trapped dragon; the type is kept apart from it and must
        // match the tag of the node.
        EXPECT_EQ(model.cell(c.row, c.col).dragon, board.cellNode(c.row, c.col)->tag());
    }
}

TEST_F(LookAheadTest, ThePlannerFindsTheShotThatWins) {
    // Only a shot up the right side reaches the dragon behind the wall of 3s.
    GameZone& board = load({"1111111111", "0000000b00", "3333333300"});
    ShotPlanner planner;
    const engine::Vec2 start = below(board, 5);
    // Both bubbles on offer have the same colour, so swapping them gains nothing and the plan must
    // not ask for it.
    const ShotPlanner::Plan plan =
        planner.choose(board, start, board.getColor(2), board.getColor(2), 800, true);
    EXPECT_FALSE(plan.swap);
    // 90 is straight up and smaller angles lean right, towards the two open columns.
    EXPECT_GT(plan.angle, 15);
    EXPECT_LT(plan.angle, 90);
    // The plan is played again on a fresh model: it has to dock where the planner said and win,
    // which checks the plan's own forecast and not just its angle.
    rules::BoardModel model = BoardSnapshot::of(board);
    EXPECT_EQ(model.playShot(BoardSnapshot::shot(plan.angle, start, board.getColor(2))).dock, plan.dock);
    EXPECT_TRUE(model.won());
}

struct CoverCase {
    const char* name;
    Rows rows;
    int cover;
};

TEST_F(LookAheadTest, DragonCoverCountsTheBubblesInTheWay) {
    // The cover is the cheapest way up to a dragon, not the bubbles straight below it. With the
    // gap at (2, 6) the way leads through the hole and one plain bubble at (1, 5), which costs 1,
    // where a stone would cost 3. Two dragons behind two full rows cost 2 each, 4 together.
    const CoverCase cases[] = {
        {"open below", {"1111111111", "0000b00000"}, 0},
        {"one row in front", {"1111111111", "1111b11111", "1111111111"}, 1},
        {"glass does not stop a shot", {"1111111111", "1111b11111", "aaaaaaaaaa"}, 0},
        {"blue stones count three", {"1111111111", "1111b11111", "dddddddddd"}, 3},
        {"a gap in the stones is the cheaper way", {"1111111111", "1111b11111", "dddddd0ddd"}, 1},
        {"two dragons add up", {"1111111111", "1b1111b111", "1111111111", "1111111111"}, 4},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BoardAssessment::dragonCover(BoardSnapshot::of(load(c.rows))), c.cover);
    }
}

// The same shot on a running board and on the model taken off it before the
// shot: the cells, the dragons and the outcome agree once the board has settled,
// the win's drop of the rest of the board included.
struct AgreementCase {
    const char* name;
    Rows rows;
    int fileColour;  // 0: `code` as it is
    int code;
    float x;
};

// One board a case: the bubbles a case drops go on falling in its world.
class BoardAgreementTest : public board_table::BoardTable,
                           public ::testing::WithParamInterface<AgreementCase> {};

TEST_P(BoardAgreementTest, TheModelPlaysAShotAsTheBoardDoes) {
    const AgreementCase& c = GetParam();
    GameZone* board = play(c.rows);
    ASSERT_NE(board, nullptr);
    // A colour from the level file goes through the board's permutation; a special shot such as
    // the colour ball has a fixed code and skips it.
    const int shotCode = c.fileColour ? colour(c.fileColour) : c.code;
    const engine::Vec2 start{c.x, centre(board->bottom(), 0).y - 600};
    // The model must be taken before fire(), or it would start from a board that the shot has
    // already changed.
    rules::BoardModel model = BoardSnapshot::of(*board);
    const rules::ShotOutcome outcome = model.playShot(BoardSnapshot::shot(90, start, shotCode));
    ASSERT_TRUE(fire(shotCode, start));
    fly();
    // The flight's end is not the end of the changes; the extra time lets the board settle,
    // including the drop after a win.
    run(2);
    // Without a dock there would be little to compare, so such a case stops here.
    ASSERT_GE(outcome.dock.row, 0);
    // Going by the deeper of the two boards finds a bubble that is left on one side only.
    for (int row = 0; row <= std::max(model.bottom(), board->bottom()) + 1; ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col)
            EXPECT_EQ(model.code(row, col), board->cell(row, col).code) << row << "," << col;
    EXPECT_EQ(model.bottom(), board->bottom());
    // The board counts its dragons by type, under 6, 7 and 8, while the model has one number for
    // all.
    EXPECT_EQ(model.trapped(), board->getCount(6) + board->getCount(7) + board->getCount(8));
    EXPECT_EQ(model.freed(), board->getFreedDragons());
    EXPECT_EQ(model.won(), board->isLevelWon());
}

// In the tall case the shot rises through the open middle of row 13 and meets the 1s of row 12.
// That row bursts, and the 2s that hung from it in row 13 fall.
INSTANTIATE_TEST_SUITE_P(
    Shots, BoardAgreementTest,
    ::testing::Values(
        AgreementCase{"a group with a dragon hanging from it", {"1100000000", "b000000000"}, 1, 0, 300},
        AgreementCase{"another colour only docks", {"2200000000", "b000000000"}, 1, 0, 300},
        AgreementCase{"a dragon burst in passing", {"1111111111", "0000b00000", "0000000000"}, 2, 0, 450},
        AgreementCase{"glass in the way", {"1111111111", "b000a00000", "0000000000"}, 2, 0, 450},
        AgreementCase{"a blue stone beside the group", {"1111111111", "d220000000", "b000000000"}, 2, 0, 400},
        AgreementCase{
            "a colour ball between two groups", {"0110220000", "0000b00000"}, 0, rules::kColorBall, 350},
        AgreementCase{
            "a colour ball without a group", {"0120000000", "0b00000000"}, 0, rules::kColorBall, 550},
        AgreementCase{"an egg beside the shot", {"1111111111", "0000e0000b"}, 2, 0, 400},
        AgreementCase{"a magic bubble beside the shot", {"2222222222", "3a3f033b33"}, 4, 0, 500},
        AgreementCase{"a tall board: a row bursts, what hung from it falls, rows above are out of sight",
                      {"1111111111", "2222222222", "3333333333", "4444444444", "1111111111", "2222222222",
                       "3333333333", "4444444444", "1111111111", "2222222222", "3333b33333", "4444444444",
                       "1111111111", "2200000022"},
                      1,
                      0,
                      450}));

}  // namespace
