#include "cannon_aim.h"

#include "rules/cannon_aim.h"

namespace levelgen {

namespace {
// The cannon stands in the middle of the frame.
constexpr float kCannonX = rules::kFrameWidth / 2;
constexpr int kMostFrames = 1000;
}  // namespace

// The frame shows the board scaled, with the centre of its lowest row on the target line.
rules::BoardModel::Shot aimedShot(rules::Point frameTarget, const CannonPose& pose,
                                  const rules::BoardModel& board, int code, float firstFrameBudget) {
    const float turn = rules::cannonTurn({kCannonX, pose.cannonY}, frameTarget);
    const float lineY = rules::kTargetLine - pose.descent;
    const rules::Point start{rules::kBoardWidth / 2 + rules::kMuzzleOffset.x / rules::kBoardScale,
                             rules::cellCentre(board.bottom(), 0).y +
                                 (pose.cannonY + rules::kMuzzleOffset.y - lineY) / rules::kBoardScale};
    return {start, 90 - turn, code, firstFrameBudget, kFlightPerFrame, kMostFrames};
}

}  // namespace levelgen
