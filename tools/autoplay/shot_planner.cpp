/*
 * Picks a shot by trying a fan of aims on copies of the board and scoring what each leaves behind.
 * The loaded bubble is tried first and the next one only when a swap is allowed and could matter.
 * Among aims that score equally well, the middle of the widest run landing in the same cell is
 * taken, which leaves the most room for error. The live board is only read.
 */
#include "tools/autoplay/shot_planner.h"

#include <algorithm>

#include "GameZone.h"
#include "rules/bubble_codes.h"
#include "rules/cannon_aim.h"
#include "tools/autoplay/board_assessment.h"
#include "tools/autoplay/board_snapshot.h"

namespace {

// The cannon's farthest turns, a quarter degree inside.
constexpr float kInside = 0.25f;
constexpr float kFarRight = 90 - rules::kMaxTurn + kInside;
constexpr float kFarLeft = 90 + rules::kMaxTurn - kInside;
constexpr float kAimStep = 0.75f;
// Far above the other gains, so a winning shot beats any other and also ends the search for a
// swap.
constexpr double kWin = 1e9;
// A swap costs a tap and a moment; it must buy something.
constexpr double kSwapMargin = 50;
constexpr double kSameGain = 1e-6;
constexpr int kFireBomb = 60;
constexpr int kLightBomb = 62;
// Bombs reach about two cells around where they land.
constexpr float kBombReach = 200;
// One dragon weighs as much as 1000 plain bubbles.
constexpr double kPerBombedDragon = 100000;
constexpr double kPerBombedBubble = 100;
// A bubble that stays beside its own colour makes the next group easier.
constexpr double kPerPair = 40;

bool isBomb(int code) { return code == kFireBomb || code == kLightBomb; }

}  // namespace

std::vector<float> ShotPlanner::aims() {
    std::vector<float> angles;
    // The small allowance keeps the last aim when repeated adding drifts past the limit. The
    // angles must stay in rising order, as steadiest takes neighbours in the list for neighbouring
    // aims.
    for (float a = kFarRight; a <= kFarLeft + 1e-3f; a += kAimStep) angles.push_back(a);
    return angles;
}

ShotPlanner::Plan ShotPlanner::choose(const GameZone& board, engine::Vec2 start, int current, int next,
                                      float lowestEdge, bool swapAllowed) {
    Plan plan = bestFor(board, start, current, lowestEdge);
    // An equal next bubble would only give the same plan again.
    if (!swapAllowed || next <= 0 || next == current || plan.gain >= kWin) return plan;
    Plan swapped = bestFor(board, start, next, lowestEdge);
    // Strictly more than the margin: against a gain of 70, a swap worth 120 is refused and one
    // worth 121 is taken.
    if (swapped.gain > plan.gain + kSwapMargin) {
        swapped.swap = true;
        return swapped;
    }
    return plan;
}

ShotPlanner::Plan ShotPlanner::bestFor(const GameZone& board, engine::Vec2 start, int code,
                                       float lowestEdge) {
    const rules::BoardModel now = BoardSnapshot::of(board);
    const double before = BoardAssessment::value(now, now.bottom(), lowestEdge);
    std::vector<Tried> tried;
    double best = -1e300;
    for (const float angle : aims()) {
        // Each aim starts from a fresh copy, since playShot changes the model.
        rules::BoardModel after = now;
        const rules::ShotOutcome outcome = after.playShot(BoardSnapshot::shot(angle, start, code));
        const double gain = gainOf(now, after, outcome.dock, code, before, lowestEdge);
        tried.push_back({angle, outcome.dock, gain});
        best = std::max(best, gain);
    }
    const Tried& chosen = steadiest(tried, best);
    return {chosen.angle, false, best, chosen.dock};
}

double ShotPlanner::gainOf(const rules::BoardModel& board, const rules::BoardModel& after,
                           BoardGeometry::CellIndex dock, int code, double before, float lowestEdge) {
    if (after.won()) return kWin;
    // The bottom row from before the shot is used for both values, so they are measured alike and
    // their difference is the shot's own effect.
    double gain = BoardAssessment::value(after, board.bottom(), lowestEdge) - before;
    // Without a landing cell the pair and bomb bonuses have nothing to refer to.
    if (dock.row < 0) return gain;
    // The code is still in the cell only if the bubble stayed. Two neighbours of its colour then
    // add 80; a bubble that popped earns nothing here.
    if (after.code(dock.row, dock.col) == code)
        for (const BoardGeometry::CellIndex n : BoardGeometry::neighbours(dock.row, dock.col))
            if (after.code(n.row, n.col) == code) gain += kPerPair;
    if (!isBomb(code)) return gain;
    // The model stops a bomb where it lands; what it will take is counted here.
    const rules::Point at = rules::cellCentre(dock.row, dock.col);
    // Counted on the board before the shot. One dragon and three bubbles in reach add 100300.
    for (int row = std::max(board.top() - 2, 0); row <= board.bottom(); ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            const int cell = board.code(row, col);
            if (cell == 0 || rules::distance(rules::cellCentre(row, col), at) > kBombReach) continue;
            gain += cell == rules::kTrappedDragon ? kPerBombedDragon : kPerBombedBubble;
        }
    return gain;
}

const ShotPlanner::Tried& ShotPlanner::steadiest(const std::vector<Tried>& tried, double best) {
    std::size_t bestFirst = 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < tried.size();) {
        if (tried[i].gain < best - kSameGain) {
            ++i;
            continue;
        }
        // tried[i] passes the test itself, so j ends past i and the outer loop moves on. A change
        // of landing cell ends a run even when the gain is the same.
        std::size_t j = i;
        while (j < tried.size() && tried[j].gain >= best - kSameGain && tried[j].dock == tried[i].dock) ++j;
        // On equal lengths the earlier run stays.
        if (j - i > bestLength) {
            bestFirst = i;
            bestLength = j - i;
        }
        i = j;
    }
    // A run of 5 from index 10 gives index 12, with two aims, or 1.5 degrees, to spare on each
    // side. The list must not be empty, and the reference lives only as long as it does.
    return tried[bestFirst + bestLength / 2];
}
