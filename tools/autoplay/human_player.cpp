/*
 * Picks a shot the way a person might: it lists visible targets, traces a straight path and two
 * wall paths to each, and scores where the bubble would land and what would fall. The same search
 * runs for the next bubble when a swap is allowed. The chosen aim point is then turned into an
 * angle with a fresh aim error. One generator feeds judgement, thinking time and aim, so a seed
 * repeats a run only if the calls and their draws keep the same order.
 */
#include "tools/autoplay/human_player.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameZone.h"
#include "rules/bubble_codes.h"
#include "tools/autoplay/board_reading.h"
#include "tools/autoplay/human_model.h"

namespace {

using Cells = BoardReading::Cells;

// The cannon turns at most 75 degrees either way.
constexpr float kFarRight = 15.25f;
constexpr float kFarLeft = 164.75f;
constexpr int kFireBomb = 60;
constexpr int kLightBomb = 62;
constexpr float kBombReach = 200;
constexpr double kTwoPi = 6.283185307179586;
// Beyond this a dragon no longer draws the eye.
constexpr float kDragonPull = 500;

// With `dragons` false this counts all the other cells in the list, glass included.
int count(const GameZone& board, const Cells& cells, bool dragons) {
    return static_cast<int>(std::count_if(cells.begin(), cells.end(), [&](BoardGeometry::CellIndex c) {
        return (board.cell(c.row, c.col).code == rules::kTrappedDragon) == dragons;
    }));
}

// Empty cells a bubble can land in and the dragons themselves, on screen.
std::vector<engine::Vec2> targets(const GameZone& board) {
    std::vector<engine::Vec2> points;
    // The row under the lowest one is included because a bubble can hang there, unless the grid
    // ends first.
    const int last = std::min(board.bottom() + 1, BoardGeometry::kRows - 1);
    for (int row = board.top(); row <= last; ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col) {
            const int code = board.cell(row, col).code;
            // An empty cell in row 0 is open without a neighbour; elsewhere it needs a filled one
            // to stick to.
            bool open = code == 0 && row == 0;
            for (const BoardGeometry::CellIndex n : BoardGeometry::neighbours(row, col))
                open = open || (code == 0 && n.row >= board.top() && board.cell(n.row, n.col).code != 0);
            if (open || code == rules::kTrappedDragon) points.push_back(board.geometry().centre(row, col));
        }
    return points;
}

}  // namespace

HumanPlayer::HumanPlayer(unsigned seed) : m_random(seed) {}

// Adding 1 keeps `u` above zero, so the logarithm stays finite. Each call takes two draws from the
// generator.
double HumanPlayer::normal() {
    // Box-Muller on two uniforms in (0, 1].
    const double u = (static_cast<double>(m_random()) + 1) / (static_cast<double>(m_random.max()) + 1);
    const double v = static_cast<double>(m_random()) / (static_cast<double>(m_random.max()) + 1);
    return std::sqrt(-2 * std::log(u)) * std::cos(kTwoPi * v);
}

// The exponential makes the factor lognormal with median 1: a normal draw of 1 turns 1.9 s into
// about 2.7 s, and a draw of -1 into about 1.3 s.
double HumanPlayer::pause(double median) { return median * std::exp(human_model::kThinkSpread * normal()); }

HumanPlayer::Choice HumanPlayer::choose(const GameZone& board, engine::Vec2 start, int current, int next,
                                        float lowestEdge, bool swapAllowed) {
    // Rises linearly as the edge sinks: 0 at 700 or above, 0.5 at 575 and 1 at the lose line of
    // 450.
    const double danger = std::clamp(
        (human_model::kCalmEdge - lowestEdge) / (human_model::kCalmEdge - GameZone::kLoseLine), 0.0f, 1.0f);
    Candidate best = bestFor(board, start, current, danger);
    Choice choice;
    choice.code = current;
    if (swapAllowed && next > 0 && next != current) {
        const Candidate other = bestFor(board, start, next, danger);
        // If neither bubble has a usable shot, both values stay at -1e300 and the comparison
        // fails, so no swap is made.
        if (other.value > best.value + human_model::kSwapMargin) {
            choice.swap = true;
            choice.code = next;
            best = other;
        }
    }
    choice.aimPoint = best.aimPoint;
    choice.bank = best.bank;
    choice.dock = best.dock;
    choice.value = best.value;
    const double think =
        pause(best.bank ? human_model::kBankThinkSeconds : human_model::kStraightThinkSeconds);
    // The minimum applies to the thinking alone; the swap tap and the first look are added on top.
    choice.thinkSeconds = std::max(think, human_model::kFastestThinkSeconds);
    if (choice.swap) choice.thinkSeconds += pause(human_model::kTapSeconds);
    if (m_firstShot) choice.thinkSeconds += human_model::kFirstLookSeconds;
    m_firstShot = false;
    return choice;
}

float HumanPlayer::fireAngle(const Choice& choice, engine::Vec2 start) {
    const double spread = choice.bank ? human_model::kBankAimError : human_model::kStraightAimError;
    const double angle = ShotTrace::angleTo(start, choice.aimPoint) + spread * normal();
    return static_cast<float>(
        std::clamp(angle, static_cast<double>(kFarRight), static_cast<double>(kFarLeft)));
}

HumanPlayer::Candidate HumanPlayer::bestFor(const GameZone& board, engine::Vec2 start, int code,
                                            double danger) {
    Candidate best;
    // Straight up the middle when nothing on screen can be reached.
    best.aimPoint = start + engine::Vec2(0, 1000);
    for (const engine::Vec2 target : targets(board))
        for (const int wall : {0, -1, 1}) {
            // Wall 0 aims at the target itself; the other two aim at its mirror image, so that the
            // bounce leads back to the target.
            const engine::Vec2 aim = ShotTrace::mirrored(target, wall);
            const float angle = ShotTrace::angleTo(start, aim);
            if (angle < kFarRight || angle > kFarLeft) continue;
            const int bounces = wall == 0 ? 0 : 1;
            const ShotTrace::Path path = ShotTrace::follow(board, start, angle, bounces);
            // A wall aim whose path never bounced is not the shot intended, so it is dropped.
            if (path.bounces != bounces) continue;
            if (path.dock.row < 0 && path.burst.empty()) continue;
            // A person knows their own aim: a shot that works only dead on is worth less.
            const double miss = bounces ? human_model::kBankAimError : human_model::kStraightAimError;
            double value = judge(board, path, code, danger);
            for (const double off : {-miss, miss}) {
                const ShotTrace::Path near =
                    ShotTrace::follow(board, start, angle + static_cast<float>(off), bounces);
                // A near miss with a different number of bounces adds nothing, but still counts in
                // the average below.
                value += near.bounces == bounces ? judge(board, near, code, danger) : 0;
            }
            // The mean of the exact shot and one error to either side: 1000 points that vanish on
            // both misses are worth about 333. The misjudgement is drawn once per candidate, after
            // averaging.
            value = value / 3 + human_model::kJudgementError * normal();
            if (value > best.value) best = {aim, wall != 0, path.dock, value};
        }
    return best;
}

double HumanPlayer::judge(const GameZone& board, const ShotTrace::Path& path, int code, double danger) const {
    using namespace human_model;
    // What bursts on the way counts even when the bubble lands nowhere, which a negative dock row
    // stands for.
    double value =
        kPerFreedDragon * count(board, path.burst, true) + kPerGlass * count(board, path.burst, false);
    const BoardGeometry::CellIndex dock = path.dock;
    if (dock.row < 0) return value;
    const engine::Vec2 at = board.geometry().centre(dock.row, dock.col);
    // These two codes clear by distance, not colour, so the group, dragon-distance and lower-row
    // terms below don't apply to them.
    if (code == kFireBomb || code == kLightBomb) {
        for (int row = board.top(); row <= board.bottom(); ++row)
            for (int col = 0; col < BoardGeometry::kColumns; ++col) {
                const int cell = board.cell(row, col).code;
                if (cell == 0 || board.geometry().centre(row, col).distance(at) > kBombReach) continue;
                value += cell == rules::kTrappedDragon ? kPerFreedDragon : kPerPopped;
            }
        return value;
    }
    // The colour ball takes the colour of the best group it lands beside.
    double bestGroup = 0;
    bool pops = false;
    for (int colour = 1; colour <= rules::kColorCount; ++colour) {
        // An ordinary bubble passes for its own colour only; the colour ball tries each one, and
        // the best worth is kept, not the sum.
        if (colour != code && code != rules::kColorBall) continue;
        Cells group = BoardReading::group(board, dock, colour);
        double worth = kPerSameNeighbour * static_cast<double>(group.size());
        // The 1 is the shot bubble itself, which `group` leaves out.
        if (static_cast<int>(group.size()) + 1 >= rules::kGroupSize) {
            pops = true;
            const auto popped = static_cast<double>(group.size());
            // Order matters here. The group's size is saved before the list grows, the passing
            // bursts go in before `hanging` so that what they held up falls too, and the loose
            // bubbles go in before `rowsEmptied` so that their rows count as cleared.
            group.insert(group.end(), path.burst.begin(), path.burst.end());
            const Cells loose = BoardReading::hanging(board, group);
            group.insert(group.end(), loose.begin(), loose.end());
            // Three popped, two loose bubbles and one row lifted at danger 0.5 give 30 + 28 + 40 *
            // 2.5 = 158.
            worth = kPerPopped * popped + kPerDropped * count(board, loose, false) +
                    kPerFreedDragon * count(board, loose, true) +
                    kPerRowLifted * (1 + kDangerWeight * danger) * BoardReading::rowsEmptied(board, group);
        }
        bestGroup = std::max(bestGroup, worth);
    }
    value += bestGroup;
    // Starting at the limit makes the bonus zero when no dragon is closer than 500; at 250 it is
    // 15.
    float nearest = kDragonPull;
    for (int row = board.top(); row <= board.bottom(); ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col)
            if (board.cell(row, col).code == rules::kTrappedDragon)
                nearest = std::min(nearest, board.geometry().centre(row, col).distance(at));
    value += kTowardsDragon * (1 - nearest / kDragonPull);
    // A bubble that bursts at once hangs nowhere.
    if (dock.row > board.bottom() && !pops) value -= kLowerRow * (1 + kDangerWeight * danger);
    return value;
}
