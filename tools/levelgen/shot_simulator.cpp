/*
 * Flies one shot over the board in small steps, finds the cell where it comes to rest and bursts
 * the group it completes there. fire resets the flight state, then flyFrame and subStep move the
 * bubble until collides reports a stop, the bubble leaves over the top or the frames run out;
 * settle then places and matches it. The board passed in is changed directly, glass burst on the
 * way included, so a caller that needs the old layout keeps a copy.
 */
#include "shot_simulator.h"

#include <algorithm>

#include "rules/bubble_codes.h"

namespace levelgen {

namespace {
constexpr int kMaxFrames = 1000;
constexpr int kInGroup = 1;
constexpr int kOutsideGroup = 3;
}  // namespace

ShotOutcome ShotSimulator::fire(const Shot& shot) {
    const rules::Heading heading = rules::headingOf(shot.angle);
    cos_ = heading.cos;
    sin_ = heading.sin;
    // A level or downward shot ends here with no dock and the board untouched.
    if (sin_ <= 0) return {};
    position_ = shot.start;
    code_ = shot.code;
    hit_ = false;
    leftBoard_ = false;
    punctured_ = 0;
    float budget = shot.firstFrameBudget;
    for (int frame = 0; frame < kMaxFrames && !hit_ && !leftBoard_; ++frame) {
        flyFrame(budget);
        budget = kFlightPerFrame;
    }
    const rules::CellIndex dock =
        hit_ ? rules::dockingCell(position_, board_.top(), board_.bottom(),
                                  [this](int row, int col) {
                                      return board_.code({row, col}) == rules::kEmpty;
                                  })
             : rules::CellIndex{-1, -1};
    // Glass burst by a shot that never docks stays gone, so bubbles it cut off still have to drop.
    if (dock.row < 0) {
        if (punctured_ > 0) board_.dropCutOff();
        return {};
    }
    return {dock, settle(dock)};
}

void ShotSimulator::flyFrame(float budget) {
    if (rules::aboveBoard(position_.y, board_.top())) {
        leftBoard_ = true;
        return;
    }
    rules::flyFrame(budget, [this](float step) { return subStep(step); });
}

bool ShotSimulator::subStep(float step) {
    ceilingHit_ = rules::flightSubStep(position_, cos_, sin_, step);
    hit_ = collides();
    return !hit_;
}

// Every cell in reach is tested, so the shot bursts all the glass it passes.
bool ShotSimulator::collides() {
    if (ceilingHit_) return true;
    bool hit = false;
    rules::scanNear(position_, board_.bottom(), std::max(board_.top() - 1, 0), true, [&](int row, int col) {
        // touches stands left of the || because it also bursts glass; the other way round, the
        // first hit would skip the cells after it.
        hit = touches({row, col}) || hit;
        return false;
    });
    return hit;
}

bool ShotSimulator::touches(rules::CellIndex cell) {
    const rules::Contact contact = rules::contactWith(
        board_.code(cell), rules::distance(position_, rules::cellCentre(cell.row, cell.col)));
    if (contact == rules::Contact::Bursts) {
        board_.burst(cell);
        ++punctured_;
    }
    return contact == rules::Contact::Stops;
}

int ShotSimulator::settle(rules::CellIndex cell) {
    // The bubble goes on the board first because searchGroup starts at its cell and counts it;
    // when the group is too small it stays there.
    board_.place(cell, code_);
    Marks marks{};
    int matched = 0;
    if (rules::isColor(code_)) matched = searchGroup(cell, code_, marks);
    if (code_ == rules::kColorBall) {
        const int colour = bestColourBallMatch(cell);
        if (colour != rules::kEmpty) matched = searchGroup(cell, colour, marks);
    }
    if (matched < rules::kGroupSize) {
        if (punctured_ > 0) board_.dropCutOff();
        return 0;
    }
    for (int row = 0; row < rules::kRows; ++row) {
        for (int col = 0; col < rules::kColumns; ++col) {
            if (marks[row][col] == kInGroup) board_.burst({row, col});
        }
    }
    board_.dropCutOff();
    return matched;
}

int ShotSimulator::bestColourBallMatch(rules::CellIndex cell) const {
    // Starting one below the group size lets only a colour that completes a group win; on a tie
    // the lower tag stays, since a later one must match more.
    int best = rules::kGroupSize - 1;
    int colour = rules::kEmpty;
    for (int tag = rules::kFirstColor; tag <= rules::kLastColor; ++tag) {
        Marks marks{};
        const int matched = searchGroup(cell, tag, marks);
        if (matched > best) {
            best = matched;
            colour = tag;
        }
    }
    return colour;
}

int ShotSimulator::searchGroup(rules::CellIndex cell, int tag, Marks& marks) const {
    if (!rules::inGrid(cell.row, cell.col) || cell.row < board_.top() || cell.row > board_.bottom()) return 0;
    // A mark of either kind means the cell was visited, which ends the recursion and counts each
    // bubble once.
    if (marks[cell.row][cell.col] != 0) return 0;
    const int code = board_.code(cell);
    if (code != tag && code != rules::kColorBall) {
        marks[cell.row][cell.col] = kOutsideGroup;
        return 0;
    }
    marks[cell.row][cell.col] = kInGroup;
    int matched = 1;
    for (const rules::CellIndex next : rules::neighbours(cell.row, cell.col))
        matched += searchGroup(next, tag, marks);
    return matched;
}

}  // namespace levelgen
