/*
 * Fires shots straight up at small boards written as row strings, then checks the returned outcome
 * and the board the shot has changed. The tests share one helper for aiming and firing and differ
 * in the board and the colour shot.
 */
#include "shot_simulator.h"

#include <gtest/gtest.h>

#include "board.h"
#include "cannon_aim.h"
#include "rules/bubble_codes.h"

namespace levelgen {
namespace {

ShotOutcome shootStraightUp(Board& board, int code) {
    return ShotSimulator(board).fire(aimedShot({360, 775}, CannonPose{}, board, code, 60));
}

TEST(ShotSimulator, StraightUpIntoAnEmptyBoardDocksUnderTheCeiling) {
    Board board = Board::fromRows({"0000000000", "0000000000"});
    const ShotOutcome outcome = shootStraightUp(board, 1);
    ASSERT_TRUE(outcome.dockedAt);
    EXPECT_EQ(*outcome.dockedAt, (rules::CellIndex{0, 5}));
}

// The glass is never within touching distance, only within bursting distance.
TEST(ShotSimulator, ShotStoppingBesideGlassBurstsIt) {
    Board board = Board::fromRows({"1111111111", "11111a1111"});
    const ShotOutcome outcome = shootStraightUp(board, 2);
    EXPECT_EQ(board.code({1, 5}), rules::kEmpty);
    ASSERT_TRUE(outcome.dockedAt);
    EXPECT_EQ(*outcome.dockedAt, (rules::CellIndex{2, 5}));
}

TEST(ShotSimulator, DragonHangingFromABurstGroupIsFreed) {
    // The two bubbles of colour 1 and the shot make the 3 matched. The dragon in row 1, column 3
    // touches nothing else, so it loses its hold when they burst.
    Board board = Board::fromRows({"0000010000", "000b100000"});
    const ShotOutcome outcome = shootStraightUp(board, 1);
    EXPECT_EQ(outcome.matched, 3);
    EXPECT_EQ(board.dragons(), 0);
}

}  // namespace
}  // namespace levelgen
