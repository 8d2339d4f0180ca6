#include "cannon_aim.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {
constexpr double kCannonX = 360;
constexpr double kMuzzleOffsetX = 1.5;
constexpr double kMuzzleOffsetY = 8;
constexpr double kMaxTurn = 75;
}  // namespace

// The aim is worked out in double precision; the shot then flies as the game's does.
Shot aimedShot(rules::Point frameTarget, const CannonPose& pose, const Board& board, int code,
               float firstFrameBudget) {
    const double lean = (frameTarget.x - kCannonX) / std::abs(frameTarget.y - pose.cannonY);
    const double turn = std::clamp(std::atan(lean) * 180 / rules::kPi, -kMaxTurn, kMaxTurn);
    const double muzzleX = kCannonX + kMuzzleOffsetX;
    const double muzzleY = pose.cannonY + kMuzzleOffsetY;
    const double lineY = rules::kTargetLine - pose.descent;
    const double startX = rules::kBoardWidth / 2 + (muzzleX - kCannonX) / rules::kBoardScale;
    const double startY = rules::cellCentre(board.bottom(), 0).y + (muzzleY - lineY) / rules::kBoardScale;
    return {{static_cast<float>(startX), static_cast<float>(startY)},
            static_cast<float>(90 - turn),
            code,
            firstFrameBudget};
}

}  // namespace levelgen
