/*
 * Turns a guide's target point into a shot with aimedShot and plays it on a BoardModel, so that
 * aiming and board rules are tested together.
 */
#include <gtest/gtest.h>

#include "cannon_aim.h"
#include "rules/board_model.h"
#include "rules/bubble_codes.h"

namespace levelgen {
namespace {

struct GuideCase {
    const char* name;
    std::vector<std::string> rows;
    int code;
    rules::CellIndex dock;
    int matched;
    int trapped;
};

// A guide aims at the middle of the frame above the cannon: the shot goes straight up.
TEST(AimedShot, AGuidesShotStraightUpPlaysOnTheBoardsRules) {
    // In the last case the shot docks under {1, 4}, which touches {0, 5}: three bubbles of colour
    // 1 burst, and the dragon at {1, 3} loses its hold.
    const GuideCase cases[] = {
        {"into an empty board it docks under the ceiling", {"0000000000", "0000000000"}, 1, {0, 5}, 1, 0},
        {"stopping beside glass it bursts it", {"1111111111", "11111a1111"}, 2, {2, 5}, 1, 0},
        {"a dragon hanging from the group it bursts is freed", {"0000010000", "000b100000"}, 1, {2, 5}, 3, 0},
    };
    for (const GuideCase& c : cases) {
        SCOPED_TRACE(c.name);
        rules::BoardModel board = rules::BoardModel::fromRows(c.rows);
        const rules::ShotOutcome outcome =
            board.playShot(aimedShot({360, 775}, CannonPose{}, board, c.code, kFlightPerFrame));
        EXPECT_EQ(outcome.dock, c.dock);
        EXPECT_EQ(outcome.matched, c.matched);
        EXPECT_EQ(board.trapped(), c.trapped);
    }
    // Played once more because the numbers in the table do not show the glass: its cell at {1, 5}
    // must be empty afterwards.
    rules::BoardModel glass = rules::BoardModel::fromRows({"1111111111", "11111a1111"});
    glass.playShot(aimedShot({360, 775}, CannonPose{}, glass, 2, kFlightPerFrame));
    EXPECT_EQ(glass.code(1, 5), rules::kEmpty);
}

}  // namespace
}  // namespace levelgen
