// The board's side of the dragons' skills: the light bomb (the green dragon's),
// the blue dragon's shake and the pink dragon's scratched bubbles.
#include <vector>

#include "board_table.h"
#include "engine/render/sprite.h"

namespace {

using board_table::BoardTable;
using board_table::Rows;
using engine::Vec2;

// Seven rows fill rows 0 to 6, which leaves row 7 as the first free one to dock in.
const Rows kFull = Rows(7, "1111111111");

class SkillsTest : public BoardTable {
protected:
    // The limit on picks already applies while the finger moves, before usePinkDragonSkill is
    // handed its own level, so the level is set on the board first.
    GameZone* playAtLevel2(const Rows& rows) {
        GameZone* board = play(rows);
        if (board) board->setSkillLevel(2);
        return board;
    }
    // Counts cells, not nodes: a bubble that is still falling has left its cell and no longer
    // counts.
    int bubbles() const {
        int n = 0;
        for (int row = 0; row < BoardGeometry::kRows; ++row)
            for (int col = 0; col < BoardGeometry::kColumns; ++col) n += code(row, col) != 0;
        return n;
    }
    // Nodes on the board that a skill has picked: they swell and carry the finger light.
    int litNodes() const {
        int n = 0;
        // The check for children has to come before back(), which must not be called on an empty
        // list. This counts nodes, so a picked bubble still counts after its cell has been
        // emptied.
        for (engine::Node* node : board_->children())
            n += node->scaleX() == 1.5f && node->childCount() > 0 &&
                 dynamic_cast<engine::Sprite*>(node->children().back()) != nullptr;
        return n;
    }
    // Gives up after 300 ticks, so a skill that does not end fails the checks that follow instead
    // of hanging the run.
    void runUntilSkillEnds() {
        for (int i = 0; i < 300 && board_->isSkillActive(); ++i) tick();
    }
    // Where the board's cell centre lies in the world.
    Vec2 worldCentre(int row, int col) const { return board_->convertToWorldSpace(centre(row, col)); }
};

TEST_F(SkillsTest, TheLightBombDropsEveryBubbleWithinTwoHundredUnitsAndWhatThatLeftHanging) {
    // The hole at (4, 5) is where the bomb docks. Row 6 keeps a single bubble, at column 5, so
    // that its fall takes away the only hold of the one in row 7.
    Rows rows = kFull;
    rows[4][5] = '0';
    rows[6] = "0000010000";
    rows.push_back("0000100000");  // (7, 4) hangs from (6, 5) alone
    rows[0][9] = 'b';              // a dragon far away keeps the level going
    GameZone* board = play(rows);
    ASSERT_NE(board, nullptr);
    dockAt(rules::kLightBomb, 4, 5);
    EXPECT_TRUE(board->isSkillActive());
    EXPECT_TRUE(board->isSkillDrop());
    EXPECT_FALSE(fire(1, {525, 100})) << "no shot while the skill runs";
    EXPECT_EQ(code(4, 5), 0) << "the bomb itself leaves its cell";
    // Taken after the bomb has left its cell, so the difference further down holds only the
    // bubbles it brought down.
    const int before = bubbles();
    runUntilSkillEnds();
    EXPECT_FALSE(board->isSkillDrop());
    const Vec2 landing = centre(4, 5);
    for (int row = 0; row <= 7; ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            // The expected result is worked out for each cell from the distance between centres,
            // so it does not depend on which cells the board says it marked.
            const bool inReach = centre(row, col).distance(landing) <= 200;
            const bool hanging = row == 7 && col == 4;
            const bool wasThere = rows[row][col] != '0' && !(row == 4 && col == 5);
            EXPECT_EQ(code(row, col) != 0, wasThere && !inReach && !hanging);
        }
    // Within 200 units lie four bubbles beside the bomb, four in each row next to it and one each
    // two rows above and below: 4 + 8 + 2 = 14. The bubble at (7, 4) makes 15.
    EXPECT_EQ(before - bubbles(), 15) << "14 in reach and the one left hanging";
    run(1);
    EXPECT_EQ(board->exploded(), 0) << "they fall into the cans instead of bursting";
    EXPECT_EQ(board->dropCount(), 15);
    EXPECT_EQ(sounds("music/lbomb.mp3"), 1);
}

// Between the marking and the drop the board goes on descending; rows it
// brings into range were never marked and must not fall for that.
TEST_F(SkillsTest, RowsTheDescentBringsInBeforeTheLightBombsDropStayUp) {
    Rows rows(15, "1111111111");
    rows[13][5] = '0';
    rows[0][9] = 'b';
    GameZone* board = play(rows);
    ASSERT_NE(board, nullptr);
    tick();
    // The lower this number, the more rows have come into play; rows with a smaller index are
    // still waiting above.
    const int topBefore = board->top();
    dockAt(rules::kLightBomb, 13, 5);
    const int before = bubbles();
    // Lowers the board by two rows in one go, in place of the slow descent. The row pitch is in
    // the board's own units and the position in its parent's, hence the factor of the scale. The
    // tick after it lets the board take in the new rows.
    board->setPositionY(board->positionY() - 2 * BoardGeometry::kRowPitch * board->scaleY());
    tick();
    ASSERT_LT(board->top(), topBefore) << "the test needs the top row to have moved";
    runUntilSkillEnds();
    for (int row = 0; row < topBefore; ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col)
            EXPECT_NE(code(row, col), 0) << row << "," << col;
    // Four beside it, four in each row next to it, one two rows up: the bottom row has none below.
    EXPECT_EQ(before - bubbles(), 13) << "only what lay within reach of the bomb";
}

TEST_F(SkillsTest, TheLightBombSquashesTheBoardAndGivesBackItsWidth) {
    GameZone* board = play(kFull);
    ASSERT_NE(board, nullptr);
    // The width at rest is read, not taken to be 1, since the squash has to return to whatever
    // scale the board had.
    const float width = board->scaleX();
    dockAt(rules::kLightBomb, 7, 4);
    // The board is squeezed at 0.4 seconds and has its old width again at 0.9.
    run(0.4f);
    EXPECT_LT(board->scaleX(), width);
    run(0.5f);
    EXPECT_FLOAT_EQ(board->scaleX(), width);
}

TEST_F(SkillsTest, TheBlueDragonDropsAtMostItsShareAndNeverABubbleTwice) {
    struct Case {
        const char* what;
        Rows rows;
        int most;
        bool onlyPicked;  // every bubble hangs from the top row, so nothing is left hanging
    };
    const Case cases[] = {
        {"five connected bubbles: at most those five", {"0011111000"}, 5, true},
        {"a full board: seven at skill level 2, and what they held", kFull, 7, false},
    };
    // The picks are random, so the bounds are tried with six seeds.
    for (const Case& c : cases)
        for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
            SCOPED_TRACE(testing::Message() << c.what << ", seed " << seed);
            GameZone* board = play(c.rows);
            ASSERT_NE(board, nullptr);
            // Seeded after the level is set up, so that numbers drawn while it was built do not
            // shift the skill's picks.
            seedRandom(seed);
            const int before = bubbles();
            const float y = board->positionY();
            board->useBluedragonSkill(2);
            EXPECT_TRUE(board->isSkillActive());
            EXPECT_FALSE(fire(1, {525, 100}));
            run(0.2f);
            EXPECT_NE(board->positionY(), y) << "the board shakes first";
            runUntilSkillEnds();
            // The picked nodes are still children of the board at this moment although their cells
            // are empty, so picks and lost cells can be compared. In the first case they must be
            // equal; in the second the bubbles that hung from the picks are lost as well.
            const int lit = litNodes();
            EXPECT_LE(lit, c.most);
            EXPECT_GE(lit, 1);
            if (c.onlyPicked)
                EXPECT_EQ(before - bubbles(), lit);
            else
                EXPECT_GE(before - bubbles(), lit);
        }
}

TEST_F(SkillsTest, APinkScratchSelectsEachCellOnceAndNoMoreThanFive) {
    GameZone* board = playAtLevel2({"1111111111", "1111111111"});
    ASSERT_NE(board, nullptr);
    board->usePinkDragonSkillBegin();
    const Vec2 gap = (centre(0, 0) + centre(0, 1) + centre(1, 0)) / 3;  // no centre within a radius
    struct Step {
        const char* what;
        Vec2 boardPoint;
        int count;
    };
    // Each count is the running total that the call returns, whether or not the touch added to it.
    // A repeat, a miss, an empty cell and a sixth bubble all leave it as it was.
    const Step steps[] = {
        {"a bubble", centre(0, 0), 1},
        {"the same bubble again", centre(0, 0) + Vec2(20, -20), 1},
        {"between cells", gap, 1},
        {"above row 0", centre(0, 3) + Vec2(0, 60), 1},
        {"a second bubble", centre(0, 1), 2},
        {"an empty cell below the board is not picked", centre(3, 5), 2},
        {"a third", centre(1, 4), 3},
        {"the first again", centre(0, 0), 3},
        {"a fourth", centre(1, 7), 4},
        {"a fifth", centre(0, 5), 5},
        {"a sixth is refused", centre(0, 9), 5},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(board->getIndexOfTouchedBubble(board->convertToWorldSpace(step.boardPoint)), step.count);
    }
    // The selection holds cell indices, row times 10 plus column, in the order of picking: (1, 4)
    // is 14 and (1, 7) is 17. Touching the first bubble again does not move it in the list.
    EXPECT_EQ(board->pinkSelection(), (std::vector<int>{0, 1, 14, 17, 5}));
    EXPECT_EQ(litNodes(), 5);
    board->usePinkDragonSkill(2);
    EXPECT_TRUE(board->isSkillActive());
    runUntilSkillEnds();
    EXPECT_TRUE(board->pinkSelection().empty());
    for (auto [row, col] : {std::pair{0, 0}, {0, 1}, {1, 4}, {1, 7}, {0, 5}}) EXPECT_EQ(code(row, col), 0);
    // Twenty less the five picked. Bubble (1, 0) loses both bubbles above it, (0, 0) and (0, 1),
    // but still hangs on through its neighbour (1, 1), which touches (0, 2).
    EXPECT_EQ(bubbles(), 15);
}

// A shot's connection check while the scratched bubbles wait to drop leaves the scratch alone.
TEST_F(SkillsTest, AConnectionCheckDuringAPinkDropDropsOnlyWhatLostItsHold) {
    GameZone* board = playAtLevel2({"1111111111", "1111111111"});
    ASSERT_NE(board, nullptr);
    board->usePinkDragonSkillBegin();
    ASSERT_EQ(board->getIndexOfTouchedBubble(worldCentre(1, 4)), 1);
    board->usePinkDragonSkill(2);
    // Runs between the start of the skill and its drop. Row 0 is whole and holds the rest of row
    // 1, so only the picked bubble may go: 20 - 1 = 19.
    board->markConnectedBubbles();
    runUntilSkillEnds();
    EXPECT_EQ(code(1, 4), 0);
    EXPECT_EQ(bubbles(), 19);
}

TEST_F(SkillsTest, APinkScratchOverEmptyCellsSelectsAndStartsNothing) {
    GameZone* board = playAtLevel2({"111111111b"});
    ASSERT_NE(board, nullptr);
    // The skill is asked for twice with nothing picked, first without a begin and later after a
    // touch on an empty cell. Had either started it, the board would refuse shots while it ran.
    board->usePinkDragonSkill(2);
    EXPECT_FALSE(board->isSkillActive()) << "nothing selected: nothing starts";
    board->usePinkDragonSkillBegin();
    EXPECT_EQ(board->getIndexOfTouchedBubble(worldCentre(4, 2)), 0) << "an empty cell is not picked";
    EXPECT_TRUE(board->pinkSelection().empty());
    board->usePinkDragonSkill(2);
    EXPECT_FALSE(board->isSkillActive());
    EXPECT_FALSE(board->isSkillDrop());
    // Gives a drop that should not have started the time to show in the count.
    run(0.25f);
    EXPECT_EQ(bubbles(), 10);
    EXPECT_TRUE(fire(1, {525, 100})) << "shots are taken";
}

}  // namespace
