/*
 * Picks a shot by trying it out: each aim is played on a copy of the board and the copy is scored
 * against the board as it stands. choose() asks bestFor() for the current bubble and, where a swap
 * could pay, for the next one as well. bestFor() sweeps aims(), has gainOf() score the copy after
 * each shot and lets steadiest() pick among the equally good ones. The shots share m_copy, so it
 * must be refilled before each one and scored before the next refill.
 */
#include "tools/autoplay/shot_planner.h"

#include <algorithm>

#include "GameZone.h"
#include "rules/bubble_codes.h"
#include "rules/cannon_aim.h"
#include "tools/autoplay/board_assessment.h"

namespace {

// The cannon's farthest turns, a quarter degree inside.
constexpr float kInside = 0.25f;
constexpr float kFarRight = 90 - rules::kMaxTurn + kInside;
constexpr float kFarLeft = 90 + rules::kMaxTurn - kInside;
constexpr float kAimStep = 0.75f;
constexpr double kWin = 1e9;
// A swap costs a tap and a moment; it must buy something.
constexpr double kSwapMargin = 50;
// Gains this close count as equal, so rounding does not break up a run of equally good aims.
constexpr double kSameGain = 1e-6;
constexpr int kFireBomb = 60;
constexpr int kLightBomb = 62;
// Bombs reach about two cells around where they land.
constexpr float kBombReach = 200;
// A thousand times a bubble's worth, so a single dragon in reach outweighs several hundred
// bubbles.
constexpr double kPerBombedDragon = 100000;
constexpr double kPerBombedBubble = 100;
// A bubble that stays beside its own colour makes the next group easier.
constexpr double kPerPair = 40;

bool isBomb(int code) { return code == kFireBomb || code == kLightBomb; }

}  // namespace

std::vector<float> ShotPlanner::aims() {
    std::vector<float> angles;
    // The small slack keeps an aim that falls on the far left limit when the repeated additions
    // have rounded it slightly above.
    for (float a = kFarRight; a <= kFarLeft + 1e-3f; a += kAimStep) angles.push_back(a);
    return angles;
}

ShotPlanner::Plan ShotPlanner::choose(const GameZone& board, engine::Vec2 start, int current, int next,
                                      float lowestEdge, bool swapAllowed) {
    Plan plan = bestFor(board, start, current, lowestEdge);
    // The second sweep is skipped where it could not change the choice: no next bubble, the same
    // bubble again, or a win already in hand.
    if (!swapAllowed || next <= 0 || next == current || plan.gain >= kWin) return plan;
    Plan swapped = bestFor(board, start, next, lowestEdge);
    // With a gain of 120 for the current bubble, the next one must bring more than 170; at 165 the
    // current bubble is still shot.
    if (swapped.gain > plan.gain + kSwapMargin) {
        swapped.swap = true;
        return swapped;
    }
    return plan;
}

ShotPlanner::Plan ShotPlanner::bestFor(const GameZone& board, engine::Vec2 start, int code,
                                       float lowestEdge) {
    const double before = BoardAssessment::value(board, board.bottom(), lowestEdge);
    std::vector<Tried> tried;
    double best = -1e300;
    for (const float angle : aims()) {
        // playShotToRest() changes the copy, so without a fresh start each aim would be played on
        // the board the previous aim left.
        m_copy.copyCells(board);
        const GameZoneCopy::Forecast forecast = m_copy.playShotToRest(angle, start, code);
        const double gain = gainOf(board, forecast, code, before, lowestEdge);
        tried.push_back({angle, forecast.dock, gain});
        best = std::max(best, gain);
    }
    const Tried& chosen = steadiest(tried, best);
    // The gain returned is the best one found, which may differ from the chosen aim's own by up to
    // kSameGain. The values are copied out here because chosen points into the local list.
    return {chosen.angle, false, best, chosen.dock};
}

double ShotPlanner::gainOf(const GameZone& board, const GameZoneCopy::Forecast& forecast, int code,
                           double before, float lowestEdge) const {
    const GameZone& after = m_copy.board();
    if (after.isLevelWon()) return kWin;
    // Both values are taken with the original board's bottom row and edge, so the difference comes
    // from the cells and not from a moved reference.
    double gain = BoardAssessment::value(after, board.bottom(), lowestEdge) - before;
    // Without a landing cell there are no neighbours to pair with and no centre for a blast.
    if (forecast.dock.row < 0) return gain;
    if (after.cell(forecast.dock.row, forecast.dock.col).code == code)
        for (const BoardGeometry::CellIndex n :
             BoardGeometry::neighbours(forecast.dock.row, forecast.dock.col))
            if (after.cell(n.row, n.col).code == code) gain += kPerPair;
    if (!isBomb(code)) return gain;
    // The copy stops a bomb where it lands; what it will take is counted here.
    const engine::Vec2 at = board.geometry().centre(forecast.dock.row, forecast.dock.col);
    // The blast is counted on the board before the shot, so the bomb does not count itself. The
    // clamp keeps the row index from going negative near the top.
    for (int row = std::max(board.top() - 2, 0); row <= board.bottom(); ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            const int cell = board.cell(row, col).code;
            if (cell == 0 || board.geometry().centre(row, col).distance(at) > kBombReach) continue;
            // A dragon and three other bubbles within reach add 100000 + 3 * 100 = 100300.
            gain += cell == rules::kTrappedDragon ? kPerBombedDragon : kPerBombedBubble;
        }
    return gain;
}

// Aiming at the middle of a run leaves room for error on both sides. If the best aims dock in
// cells A, A, B, B, B, the B run starts at index 2 with length 3 and index 2 + 3 / 2 = 3 is
// returned. Of two runs equally long the first stays. The list must not be empty, and best must be
// its highest gain so that at least one run exists.
const ShotPlanner::Tried& ShotPlanner::steadiest(const std::vector<Tried>& tried, double best) {
    std::size_t bestFirst = 0;
    std::size_t bestLength = 0;
    for (std::size_t i = 0; i < tried.size();) {
        if (tried[i].gain < best - kSameGain) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < tried.size() && tried[j].gain >= best - kSameGain && tried[j].dock == tried[i].dock) ++j;
        if (j - i > bestLength) {
            bestFirst = i;
            bestLength = j - i;
        }
        // The aim at i qualified itself, so j is past i and the loop moves on.
        i = j;
    }
    return tried[bestFirst + bestLength / 2];
}
