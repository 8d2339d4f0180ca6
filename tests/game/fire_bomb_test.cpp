// The fire bomb on the board: its blast of four steps along the bubbles.
#include <vector>

#include "board_table.h"

namespace {

using board_table::BoardTable;
using board_table::Rows;

class FireBombTest : public BoardTable {};

// Each case docks the bomb in one cell and compares the listed rows before and after. In the
// first, the bomb lands in column 7 and clears columns 6, 5, 4 and 3, its four steps; columns 0 to
// 2 lie too far, and column 9 lies beyond the empty column 8.
TEST_F(FireBombTest, TheBlastReachesFourStepsAlongTheBubblesAndClearsWhatItReaches) {
    struct Case {
        const char* what;
        Rows rows;
        int dockRow, dockCol;
        Rows after;  // straight after the settling: 0 cleared, anything else kept as it was
        int freed;
    };
    const Case cases[] = {
        {"a chain: four steps and no further, never across the empty cell",
         {"2222222001"},
         0,
         7,
         {"2220000001"},
         0},
        {"glass and the dragon burst, the egg and the blue stone clear as bubbles",
         {"0000dbea00"},
         0,
         8,
         {"0000000000"},
         1},
        {"down the rows of a pocket cut off from the rest",
         {"3300000000", "0000000000", "0000111000", "0000011100", "0000001110", "0000000111"},
         1,
         4,
         {"3300000000", "0000000000", "0000000000", "0000000000", "0000000010", "0000000111"},
         0},
        {"a dragon met on a long way round does not shield what lies past it",
         {"0000000000", "0000000000", "0000000000", "0000000000", "0000000000", "222d2b2222"},
         6,
         5,
         {"0000000000", "0000000000", "0000000000", "0000000000", "0000000000", "2000000002"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(play(c.rows), nullptr);
        std::vector<std::vector<int>> before;
        // The codes are read back from the board, so the comparison does not depend on how the
        // board maps the characters in rows to colours.
        for (int row = 0; row < static_cast<int>(c.after.size()); ++row) before.push_back(rowCodes(row));
        // Cleared after the board is set up, so the single bomb sound counted below belongs to
        // this landing.
        engine::Audio::instance().clearCalls();
        dockAt(rules::kFireBomb, c.dockRow, c.dockCol);
        for (int row = 0; row < static_cast<int>(c.after.size()); ++row) {
            std::vector<int> expected = before[row];
            for (int col = 0; col < BoardGeometry::kColumns; ++col)
                if (c.after[row][col] == '0') expected[col] = 0;
            EXPECT_EQ(rowCodes(row), expected) << "row " << row;
        }
        EXPECT_EQ(board_->getFreedDragons(), c.freed);
        EXPECT_EQ(sounds("music/bomb.mp3"), 1);
    }
}

TEST_F(FireBombTest, TheBlastPaysLikeAGroupAndLeavesNoMarksOrBlueStones) {
    GameZone* board = play({"1111111111", "0000d00000"});
    ASSERT_NE(board, nullptr);
    dockAt(rules::kFireBomb, 1, 5);
    // Leaves time for the burst to play out before the count and the score are read.
    run(1.5f);
    // The stone beside the landing cell is cleared, not turned into a bubble of the shot.
    EXPECT_EQ(code(1, 4), 0);
    EXPECT_GT(board->exploded(), 5);
    EXPECT_GT(frame_->score, 0);
    for (int row = 0; row <= 2; ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) EXPECT_EQ(board->marks().at(row, col), 0);
}

TEST_F(FireBombTest, TheBoardWobblesAndComesBackToItsWidth) {
    GameZone* board = play({"1111111111"});
    ASSERT_NE(board, nullptr);
    // The resting scale is read from the board, so the test holds even where it is not 1.
    const float width = board->scaleX(), height = board->scaleY();
    dockAt(rules::kFireBomb, 1, 5);
    tick(2);
    EXPECT_LT(board->scaleX(), width);
    // The width has shrunk by now; this further 0.3 seconds must bring both scales back to their
    // start.
    run(0.3f);
    EXPECT_FLOAT_EQ(board->scaleX(), width);
    EXPECT_FLOAT_EQ(board->scaleY(), height);
}

}  // namespace
