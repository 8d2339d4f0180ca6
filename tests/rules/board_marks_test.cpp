/*
 * Exercises the marks a skill lays over a board: bubbles are marked as held, some are released or
 * picked, and what is left unheld is taken. The marks live apart from the board, so a board that
 * changes between marking and taking needs the extra step that holds rows added since.
 */
#include "rules/board_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/board_model.h"

namespace rules {
namespace {

using Rows = std::vector<std::string>;
using Cells = std::vector<CellIndex>;

// The light bomb lands in (3, 4), whose cell it empties: every bubble within two
// cells of it, centre to centre, falls; (3, 2) lies exactly 200 units away.
TEST(BoardMarks, ALightBombDropsWhatLiesWithinItsReach) {
    BoardModel board = BoardModel::fromRows({"1111111111", "1111111111", "1111111111", "1111011111"});
    BoardMarks marks;
    marks.markHeld(board);
    marks.releaseNear(board, {3, 4}, 2);
    marks.holdRowsSinceMarking(board);
    // The cells come back row by row and, within a row, from left to right.
    EXPECT_EQ(marks.takeUnheld(board),
              (Cells{{1, 4}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 2}, {3, 3}, {3, 5}, {3, 6}}));
    EXPECT_EQ(marks.at(0, 0), 0) << "the marks are cleared";
}

// Rows that came into play after the skill looked at the board hold on.
TEST(BoardMarks, RowsBroughtIntoPlaySinceTheMarkingStay) {
    BoardModel board = BoardModel::fromRows(Rows(8, "1111111111"));
    board.setRows(5, 7);
    BoardMarks marks;
    marks.markHeld(board);
    // Moving the top from 5 to 3 brings rows 0 and 1 within reach of the check: two rows of ten
    // bubbles, the 20 that fall from the copy below, which skips the holding step.
    board.setRows(3, 7);
    BoardMarks unheld = marks;
    marks.holdRowsSinceMarking(board);
    EXPECT_EQ(marks.takeUnheld(board), Cells{});
    EXPECT_EQ(unheld.takeUnheld(board).size(), 20u) << "rows 0 and 1 were never looked at";
}

TEST(BoardMarks, AColourBallTakesTheLargestGroupAndTheLowerColourOnATie) {
    struct Case {
        const char* row;
        int matched;
        int colour;
    };
    // The ball counts as one of the group: two and two is a tie, so colour 1 wins with 2 + 1 = 3,
    // while three 2s give 4. In the last row the ball replaces the 2 and has no neighbours left.
    const Case cases[] = {
        {"1102200000", 3, 1},
        {"1102220000", 4, 2},
        {"1020000000", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        BoardModel board = BoardModel::fromRows({c.row});
        board.setCell({0, 2}, kColorBall);
        BoardMarks marks;
        const BoardMarks::ColourBallGroup group = marks.markColorBall(board, {0, 2});
        EXPECT_EQ(group.matched, c.matched);
        EXPECT_EQ(group.colour, c.colour);
        EXPECT_EQ(marks.takeGroup(board).size(), static_cast<std::size_t>(c.matched));
    }
}

TEST(BoardMarks, TheBlueDragonPicksHeldBubblesFromTheBottomUp) {
    const BoardModel board = BoardModel::fromRows({"1111111111", "1111111111"});
    BoardMarks marks;
    marks.markHeld(board);
    EXPECT_EQ(marks.pickHeld(board, 3, [] { return true; }), (Cells{{1, 0}, {1, 1}, {1, 2}}));
    int asked = 0;
    BoardMarks none;
    none.markHeld(board);
    // The counter stays above zero, so the answer is no each time: the picking gives up after its
    // passes with fewer than the seven asked for.
    EXPECT_EQ(none.pickHeld(board, 7, [&asked] { return ++asked < 0; }), Cells{});
    EXPECT_EQ(asked, BoardMarks::kBluePasses * 20) << "each held bubble is asked once a pass";
}

}  // namespace
}  // namespace rules
