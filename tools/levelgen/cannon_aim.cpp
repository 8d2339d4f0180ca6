#include "cannon_aim.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {
constexpr double kGamePi = 3.1416;
constexpr double kCannonX = 360;
constexpr Point kMuzzleOffset{1.5, 8};
constexpr double kMaxTurn = 75;
// The frame keeps the centre of the bottom row on this line.
constexpr double kBottomRowLine = 850;
}  // namespace

Shot aimedShot(Point frameTarget, const CannonPose& pose, const Board& board, int code,
               double firstFrameBudget) {
    const double lean = (frameTarget.x - kCannonX) / std::abs(frameTarget.y - pose.cannonY);
    const double turn = std::clamp(std::atan(lean) * 180 / kGamePi, -kMaxTurn, kMaxTurn);
    const Point muzzle{kCannonX + kMuzzleOffset.x, pose.cannonY + kMuzzleOffset.y};
    const double lineY = kBottomRowLine - pose.descent;
    const Point start{kBoardWidth / 2 + (muzzle.x - kCannonX) / kBoardScale,
                      cellCentre(board.bottom(), 0).y + (muzzle.y - lineY) / kBoardScale};
    return {start, 90 - turn, code, firstFrameBudget};
}

}  // namespace levelgen
