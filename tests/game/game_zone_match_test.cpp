// What a settled shot does: the group it makes, the bursts and their points,
// the praise for big groups, the skill charges, the colour ball and blue stones.
#include "board_table.h"
#include "engine/fx/particle_system.h"

namespace {

using board_table::BoardTable;
using board_table::Rows;

// Checks what happens once a shot settles. A test lays out rows of digits with play, docks a
// bubble in a chosen cell with dockAt and runs the clock, then looks at cells, sounds, score or
// effects. The match count can be read straight after docking, but cells and points need run
// first, because bursts are spread out over time.
class GameZoneMatchTest : public BoardTable {};

struct Group {
    Rows rows;
    BoardGeometry::CellIndex dock;
    // Counts the docked bubble too, so two 1s in the row and a dock beside them give 3.
    int matched;
    const char* praise;  // the word's sound, or null
};

class GameZoneGroupTest : public BoardTable, public ::testing::WithParamInterface<Group> {};

TEST_P(GameZoneGroupTest, ThreeOrMoreClearAndBigGroupsArePraised) {
    const Group& g = GetParam();
    GameZone* board = play(g.rows);
    ASSERT_NE(board, nullptr);
    dockAt(colour(1), g.dock.row, g.dock.col);
    EXPECT_EQ(board->matched(), g.matched);
    // The farthest of ten bursts 18 radii out, 1.26 s later.
    run(1.5f);
    bool cleared = g.matched >= 3;
    // A group of two stays whole, so both the docked cell and the far end at (0, 0) keep their
    // colour.
    EXPECT_EQ(code(g.dock.row, g.dock.col), cleared ? 0 : colour(1));
    EXPECT_EQ(code(0, 0), cleared ? 0 : colour(1));
    EXPECT_EQ(sounds("music/breaking.mp3"), cleared ? g.matched : 0);
    const char* words[] = {"music/lnice.mp3", "music/ftstc.mp3", "music/excellents.mp3",
                           "music/lwonderful.mp3"};
    // The null check comes first because std::string must not be built from a null praise. Each
    // word is checked, so a second or wrong word also fails.
    for (const char* word : words) EXPECT_EQ(sounds(word), g.praise && std::string(g.praise) == word ? 1 : 0);
    int shown = 0;
    for (engine::Sprite* picture : frameChildren<engine::Sprite>()) shown += picture->zOrder() == 5;
    EXPECT_EQ(shown, g.praise ? 1 : 0);
}

const char* const kZeros = "0000000000";

// Sizes 6 and 7 pin where praise begins, and 9 and 10 pin the step to the second word. Sizes 14
// and 18 only sample the two higher words.
INSTANTIATE_TEST_SUITE_P(
    Sizes, GameZoneGroupTest,
    ::testing::Values(Group{{"1000000000", kZeros}, {0, 1}, 2, nullptr},
                      Group{{"1100000000", kZeros}, {0, 2}, 3, nullptr},
                      Group{{"1111100000", kZeros}, {0, 5}, 6, nullptr},
                      Group{{"1111110000", kZeros}, {0, 6}, 7, "music/lnice.mp3"},
                      Group{{"1111111100", kZeros}, {0, 8}, 9, "music/lnice.mp3"},
                      Group{{"1111111110", kZeros}, {0, 9}, 10, "music/ftstc.mp3"},
                      Group{{"1111111111", "1110000000", kZeros}, {1, 3}, 14, "music/excellents.mp3"},
                      Group{{"1111111111", "1111111000", kZeros}, {1, 7}, 18, "music/lwonderful.mp3"}));

TEST_F(GameZoneMatchTest, AGroupOfFiveScoresAHundredAndSendsChargesAtTheSecondAndFifthBurst) {
    GameZone* board = play({"1111000000", "0000000000"});
    ASSERT_NE(board, nullptr);
    dockAt(colour(1), 0, 4);
    // The bursts go outwards 0.07 s a radius: (0, 3) second at 0.14 s, (0, 0) fifth at 0.56 s.
    run(0.2f);
    EXPECT_EQ(frameChildren<engine::ParticleSystem>().size(), 1u);
    EXPECT_EQ(frame_->score, 10 + 20);
    run(0.5f);
    EXPECT_EQ(frameChildren<engine::ParticleSystem>().size(), 2u);
    // The third and fourth bursts, at 0.28 s and 0.42 s, add 20 each and the fifth adds 30, which
    // makes 100.
    EXPECT_EQ(frame_->score, 10 + 20 + 20 + 20 + 30);
    EXPECT_EQ(board->exploded(), 5);
    run(1.2f);
    EXPECT_EQ(frameChildren<engine::ParticleSystem>().size(), 0u) << "each charge goes once it has arrived";
}

TEST_F(GameZoneMatchTest, TheColourBallTakesTheBiggerGroupAndTheLowerColourOnATie) {
    struct Case {
        const char* row0;
        bool twoWins;  // colour 2 of the file is cleared rather than colour 1
    };
    for (const Case& c : {Case{"1102200000", false}, Case{"1102220000", true}}) {
        SCOPED_TRACE(c.row0);
        play({c.row0, "0000000000"});
        // Column 5 tells the rows apart: with the ball, 1102200000 offers three against three,
        // 1102220000 three against four. On a tie twoWins is ignored and the board's colour codes
        // are compared, not the file's digits.
        bool tie = c.row0[5] == '0';
        bool two = tie ? colour(2) < colour(1) : c.twoWins;
        dockAt(rules::kColorBall, 0, 2);
        run(0.5f);
        EXPECT_EQ(code(0, 2), 0);
        // The group that loses keeps its bubbles; only the winner and the ball go.
        EXPECT_EQ(code(0, 0), two ? colour(1) : 0);
        EXPECT_EQ(code(0, 3), two ? 0 : colour(2));
    }
}

TEST_F(GameZoneMatchTest, AColourBallWithoutAGroupStaysAndJoinsTheNextOne) {
    GameZone* board = play({"1020000000", "0000000000"});
    ASSERT_NE(board, nullptr);
    dockAt(rules::kColorBall, 0, 1);
    run(0.5f);
    EXPECT_EQ(code(0, 1), rules::kColorBall);
    // The ball had only one bubble of each colour beside it. This shot touches the 1 and the ball,
    // making three, while the 2 stays behind.
    dockAt(colour(1), 1, 0);
    EXPECT_EQ(board->matched(), 3);
    run(0.5f);
    EXPECT_EQ(rowCodes(0), (std::vector<int>{0, 0, colour(2), 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(code(1, 0), 0);
}

TEST_F(GameZoneMatchTest, ABlueStoneBesideAClearedGroupTakesTheShotsColour) {
    struct Case {
        const char* row0;
        int dockCol;
        bool changes;
    };
    for (const Case& c : {Case{"d110000000", 3, true}, Case{"d100000000", 2, false}}) {
        SCOPED_TRACE(c.row0);
        GameZone* board = play({c.row0, "0000000000"});
        // Drops sounds from the previous case, whose stone sound would otherwise spoil the
        // expected zero.
        engine::Audio::instance().clearCalls();
        dockAt(colour(1), 0, c.dockCol);
        EXPECT_EQ(board->matched(), c.changes ? 3 : 2) << "the stone is not in the group";
        run(0.6f);
        EXPECT_EQ(code(0, 0), c.changes ? colour(1) : rules::kBlueStone);
        EXPECT_EQ(sounds("music/bstone.mp3"), c.changes ? 1 : 0);
    }
}

TEST_F(GameZoneMatchTest, WithTheSoundFlagOffTheBoardIsSilent) {
    play({"1100000000", "0000000000"});
    // Set after play, so the flag has to be honoured on a board already running. The dock
    // completes a group of three, giving both sounds a cause.
    frame_->soundOn = false;
    dockAt(colour(1), 0, 2);
    run(1);
    EXPECT_EQ(sounds("music/dock.mp3") + sounds("music/breaking.mp3"), 0);
}

}  // namespace
