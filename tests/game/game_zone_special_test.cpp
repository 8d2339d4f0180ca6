// Eggs, magic bubbles, blue stones and trapped dragons around a settled shot, and what a colour ball hands
// on.
#include "board_table.h"
#include "engine/anim/armature.h"
#include "rules/bubble_codes.h"

namespace {

using board_table::BoardTable;
using board_table::Rows;

class GameZoneSpecialTest : public BoardTable {};

// The eggs stand in columns 0, 2 and 3, and the shot docks in column 1. Both touching eggs take
// its colour, while the one in column 3 stays an egg although its neighbour in column 2 has just
// hatched: hatching does not run on from egg to egg.
TEST_F(GameZoneSpecialTest, EggsBesideTheShotHatchAndOneTwoCellsAwayDoesNot) {
    GameZone* board = play({"e0ee000000", "0000000000"});
    ASSERT_NE(board, nullptr);
    dockAt(colour(1), 0, 1);
    run(0.5f);
    EXPECT_EQ(code(0, 0), colour(1));
    EXPECT_EQ(code(0, 2), colour(1));
    EXPECT_EQ(code(0, 3), rules::kEgg);
    EXPECT_EQ(sounds("music/magicEgg.mp3"), 2);
    EXPECT_EQ(code(1, 0), colour(1)) << "a hatched egg spreads into its empty neighbours";
}

TEST_F(GameZoneSpecialTest, AnEggInTheBottomRowSpreadsBelowItAndExtendsBottom) {
    // A single row puts bottom at 0, so the cell filled in row 1 has to move it to 1.
    GameZone* board = play({"e000000000"});
    ASSERT_NE(board, nullptr);
    dockAt(colour(1), 0, 1);
    run(0.5f);
    EXPECT_EQ(board->bottom(), 1);
    EXPECT_EQ(code(1, 0), colour(1));
    EXPECT_EQ(frame_->notified, 1);
}

// The shot rises in column 1 past (1, 0) and docks in (0, 1) beside the egg in (0, 0).
TEST_F(GameZoneSpecialTest, AnEggDoesNotRefillACellBurstByTheSameShot) {
    // 'a' minus '0' is 49, a bubble the shot bursts on its way up; '0' leaves (1, 0) empty from
    // the start. Only the second cell may be filled by the egg.
    for (char passed : {'a', '0'}) {
        SCOPED_TRACE(passed);
        std::string row1 = "0000000000";
        row1[0] = passed;
        play({"e000000000", row1, "0000000000"});
        ASSERT_TRUE(fire(colour(1), {150, centre(2, 0).y - 300}));
        fly();
        run(0.5f);
        EXPECT_EQ(code(0, 1), colour(1));
        EXPECT_EQ(code(0, 0), colour(1));
        EXPECT_EQ(code(1, 0), passed == 'a' ? 0 : colour(1));
    }
}

TEST_F(GameZoneSpecialTest, OfTwoMagicBubblesAboveTheShotTheFirstPaintsTheRow) {
    struct Case {
        const char* row0;
        int fileColour;
    };
    // 'f' reads as 54 and 'g' as 55, and a magic bubble's colour is its code less 53, so 1 and 2.
    // Swapping them shows that the left one wins by position and not by colour.
    for (const Case& c : {Case{"00fg000000", 1}, Case{"00gf000000", 2}}) {
        SCOPED_TRACE(c.row0);
        GameZone* board = play({c.row0, "0000000000"});
        engine::Audio::instance().clearCalls();
        // (1, 2) hangs from (0, 2) and (0, 3).
        dockAt(colour(5), 1, 2);
        run(0.6f);
        EXPECT_EQ(code(0, 2), colour(c.fileColour));
        EXPECT_EQ(code(0, 3), colour(c.fileColour));
        EXPECT_EQ(sounds("music/magic.mp3"), 1);
        EXPECT_EQ(code(1, 2), colour(5));
        EXPECT_GE(frame_->checked, 1) << "magic without a burst asks for the cannon's colours";
        (void)board;
    }
}

TEST_F(GameZoneSpecialTest, MagicRepaintsItsRowButGlassAndDragons) {
    // 'i' reads as 57, which is the level's colour 4. The bubbles 1 and 2 and the magic bubble
    // itself end in that colour, glass and dragon keep their codes, and empty cells stay empty.
    GameZone* board = play({"0ab1i20000", "0000000000"});
    ASSERT_NE(board, nullptr);
    // Cleared so that the count of 1 below belongs to the docked shot alone.
    frame_->checked = 0;
    dockAt(colour(5), 1, 4);
    run(0.6f);
    int four = colour(4);
    EXPECT_EQ(rowCodes(0),
              (std::vector<int>{0, rules::kGlass, rules::kTrappedDragon, four, four, four, 0, 0, 0, 0}));
    EXPECT_EQ(frame_->checked, 1);
}

TEST_F(GameZoneSpecialTest, ADragonCutOffIsFreedAndFliesToTheCounter) {
    GameZone* board = play({"0011000000", "00b0000000", "0000000000"});
    ASSERT_NE(board, nullptr);
    // The type is 1 to 3 and differs from load to load, so it is read while the dragon's node
    // still exists. Its count sits in slot 5 + type.
    int type = board->cellNode(1, 2)->tag();
    ASSERT_EQ(board->getCount(5 + type), 1);
    // This makes three of a colour in columns 2 to 4; their burst takes away both bubbles that
    // hold the dragon at (1, 2).
    dockAt(colour(1), 0, 4);
    run(0.2f);
    EXPECT_EQ(board->getCount(5 + type), 0);
    EXPECT_EQ(board->getFreedDragons(), 1);
    EXPECT_EQ(board->fallingCount(), 0) << "a dragon flies, it does not fall";
    EXPECT_EQ(sounds("music/save.mp3"), 1);
    EXPECT_EQ(frame_->dragons, 0);
    std::vector<engine::Armature*> flying = frameChildren<engine::Armature>();
    ASSERT_EQ(flying.size(), 1u);
    EXPECT_LT(flying[0]->scaleX(), 0) << "from the left half it flies mirrored";
    // It grows for 0.8 s and flies for 1.5 s before the counter hears of it.
    run(2.4f);
    EXPECT_EQ(frame_->dragons, 1);
}

// A dragon fired from the cannon was never among the trapped: freeing both wins.
TEST_F(GameZoneSpecialTest, ADragonFromTheCannonFreedBesideTheTrappedOneWins) {
    GameZone* board = play({"0011000000", "00b0000000", "0000000000"});
    ASSERT_NE(board, nullptr);
    dockAt(rules::kTrappedDragon, 1, 3);
    dockAt(colour(1), 0, 4);
    run(0.2f);
    EXPECT_EQ(board->getFreedDragons(), 2);
    for (int type = 1; type <= rules::kDragonTypes; ++type) EXPECT_EQ(board->getCount(5 + type), 0) << type;
    EXPECT_TRUE(board->isLevelWon());
}

// Colour 1 is at (0, 0) and (0, 1); the colour ball settles in (0, 2), next to
// the blue stone in (0, 3) and the egg in (1, 2). Without colour 1 in (0, 0)
// it finds no group of three.
TEST_F(GameZoneSpecialTest, StonesAndEggsTakeTheColourTheColourBallTookAndNeverItsCode) {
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
TEST_F(GameZoneSpecialTest, CellsBurstInPassingAreForgottenAtTheEndOfEveryShot) {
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
