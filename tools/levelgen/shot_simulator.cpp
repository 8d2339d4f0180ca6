#include "shot_simulator.h"

#include <algorithm>
#include <cmath>

#include "bubble_codes.h"

namespace levelgen {

namespace {
// The game's own rounding of pi, which tilts a straight-up shot by a hair.
constexpr double kGamePi = 3.1416;
constexpr double kSubStep = 40.0;
constexpr double kReach = 2 * kRadius;
constexpr int kMaxFrames = 1000;
constexpr int kInGroup = 1;
constexpr int kOutsideGroup = 3;
constexpr int kMinGroup = 3;
}  // namespace

ShotOutcome ShotSimulator::fire(const Shot& shot) {
    const double radians = shot.angle * 2 * kGamePi / 360;
    cos_ = std::cos(radians);
    sin_ = std::sin(radians);
    if (sin_ <= 0) return {};
    position_ = shot.start;
    code_ = shot.code;
    hit_ = false;
    leftBoard_ = false;
    punctured_ = 0;
    double budget = shot.firstFrameBudget;
    for (int frame = 0; frame < kMaxFrames && !hit_ && !leftBoard_; ++frame) {
        flyFrame(budget);
        budget = kFlightPerFrame;
    }
    const std::optional<Cell> cell = hit_ ? dockingCell() : std::nullopt;
    if (!cell) {
        if (punctured_ > 0) board_.dropCutOff();
        return {};
    }
    return {cell, settle(*cell)};
}

void ShotSimulator::flyFrame(double budget) {
    if (position_.y > cellCentre(board_.top(), 0).y + kPitch) {
        leftBoard_ = true;
        return;
    }
    double step = kSubStep;
    for (; budget > 0; budget -= kSubStep) {
        step = std::min(step, budget);
        if (!subStep(step)) return;
    }
}

bool ShotSimulator::subStep(double step) {
    double dx = cos_ * step;
    double dy = sin_ * step;
    ceilingHit_ = false;
    if (position_.x + dx <= kRadius) {
        dx = kRadius - position_.x;
        dy = sin_ * dx / cos_;
        cos_ = -cos_;
    }
    if (position_.x + cos_ * step >= kBoardWidth - kRadius) {
        dx = kBoardWidth - kRadius - position_.x;
        dy = sin_ * dx / cos_;
        cos_ = -cos_;
    }
    if (position_.y + dy >= kBoardHeight - kRadius) {
        dy = kBoardHeight - kRadius - position_.y;
        dx = cos_ * dy / sin_;
        ceilingHit_ = true;
    }
    position_.x += dx;
    position_.y += dy;
    hit_ = collides();
    return !hit_;
}

bool ShotSimulator::collides() {
    if (ceilingHit_) return true;
    bool hit = false;
    for (int row = board_.bottom(); row >= std::max(board_.top() - 1, 0); --row) {
        const double rowY = cellCentre(row, 0).y;
        if (rowY - position_.y > kReach) break;
        if (position_.y - rowY > kReach) continue;
        for (int col = 0; col < kCols; ++col) {
            const double x = cellCentre(row, col).x;
            if (position_.x - x > kReach) continue;
            if (x - position_.x > kReach) break;
            hit = touches({row, col}) || hit;
        }
    }
    return hit;
}

bool ShotSimulator::touches(Cell cell) {
    const int code = board_.code(cell);
    const double gap = distance(position_, cellCentre(cell.row, cell.col));
    if ((code == kGlass || code == kDragon) && gap < kPunctureDistance) {
        board_.burst(cell);
        ++punctured_;
        return false;
    }
    return code != kEmpty && gap < kHitDistance;
}

std::optional<Cell> ShotSimulator::dockingCell() const {
    std::optional<Cell> best;
    double bestGap = 65536;
    const int lastRow = std::min(board_.bottom() + 1, kRows - 1);
    for (int row = std::max(board_.top() - 1, 0); row <= lastRow; ++row) {
        const double rowY = cellCentre(row, 0).y;
        if (rowY - position_.y > kReach) continue;
        if (position_.y - rowY > kReach) break;
        for (int col = 0; col < kCols; ++col) {
            const Point centre = cellCentre(row, col);
            if (position_.x - centre.x > kReach) continue;
            if (centre.x - position_.x > kReach) break;
            const double gap = distance(position_, centre);
            if (board_.code({row, col}) == kEmpty && gap < bestGap) {
                best = Cell{row, col};
                bestGap = gap;
            }
        }
    }
    return best;
}

int ShotSimulator::settle(Cell cell) {
    board_.place(cell, code_);
    Marks marks{};
    int matched = 0;
    if (isColour(code_)) matched = searchGroup(cell, code_, marks);
    if (code_ == kColourBall) {
        const int colour = bestColourBallMatch(cell);
        if (colour != kEmpty) matched = searchGroup(cell, colour, marks);
    }
    if (matched < kMinGroup) {
        if (punctured_ > 0) board_.dropCutOff();
        return 0;
    }
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (marks[row][col] == kInGroup) board_.burst({row, col});
        }
    }
    board_.dropCutOff();
    return matched;
}

int ShotSimulator::bestColourBallMatch(Cell cell) const {
    int best = kMinGroup - 1;
    int colour = kEmpty;
    for (int tag = kFirstColour; tag <= kLastColour; ++tag) {
        Marks marks{};
        const int matched = searchGroup(cell, tag, marks);
        if (matched > best) {
            best = matched;
            colour = tag;
        }
    }
    return colour;
}

int ShotSimulator::searchGroup(Cell cell, int tag, Marks& marks) const {
    if (!onGrid(cell.row, cell.col) || cell.row < board_.top() || cell.row > board_.bottom()) return 0;
    if (marks[cell.row][cell.col] != 0) return 0;
    const int code = board_.code(cell);
    if (code != tag && code != kColourBall) {
        marks[cell.row][cell.col] = kOutsideGroup;
        return 0;
    }
    marks[cell.row][cell.col] = kInGroup;
    int matched = 1;
    for (const Cell next : neighbours(cell.row, cell.col)) matched += searchGroup(next, tag, marks);
    return matched;
}

}  // namespace levelgen
