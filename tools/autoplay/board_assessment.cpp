#include "tools/autoplay/board_assessment.h"

#include <algorithm>
#include <array>
#include <vector>

#include "GameZone.h"
#include "rules/board_model.h"
#include "rules/bubble_codes.h"

namespace {

constexpr int kRows = BoardGeometry::kRows;
constexpr int kColumns = BoardGeometry::kColumns;

// Frame units the lowest edge sinks for each row the board grows by.
constexpr float kRowDrop = rules::kRowPitch * rules::kFrameWidth / rules::kBoardWidth;
constexpr float kLoseLine = GameZone::kLoseLine;
// Below this edge every new row is a real danger.
constexpr float kCalmEdge = 700;

constexpr double kPerDragon = 100000;
constexpr double kPerCover = 400;
constexpr double kPerBubble = 15;
constexpr double kPerRow = 60;
constexpr double kPerDangerRow = 6000;

// What a shot pays to get through a cell: glass and dragons let it pass,
// blue stones only turn when a group beside them clears.
int passCost(int code) {
    if (code == 0 || code == rules::kGlass || code == rules::kTrappedDragon) return 0;
    if (code == rules::kBlueStone) return 3;
    return 1;
}

int firstRow(const rules::BoardModel& board) {
    return std::max(board.top() - rules::kRowsSearchedAboveTop, 0);
}

}  // namespace

int BoardAssessment::bubbleCount(const rules::BoardModel& board) {
    int count = 0;
    for (int row = firstRow(board); row <= board.bottom(); ++row)
        for (int col = 0; col < kColumns; ++col) count += board.code(row, col) != 0;
    return count;
}

// A 0-1 search from the empty row under the board up through the cells: each
// round spreads over the cells reached at no extra cost, then steps one bubble on.
int BoardAssessment::dragonCover(const rules::BoardModel& board) {
    if (board.trapped() == 0) return 0;
    const int first = firstRow(board);
    const int last = std::min(board.bottom() + 1, kRows - 1);
    constexpr int kFar = 1 << 20;
    std::array<std::array<int, kColumns>, kRows> cost;
    for (int row = first; row <= last; ++row) cost[row].fill(kFar);
    // Reused between calls: this runs for every aim the planner tries.
    thread_local std::vector<BoardGeometry::CellIndex> now, later;
    now.clear();
    later.clear();
    for (int col = 0; col < kColumns; ++col) {
        const int step = passCost(board.code(last, col));
        cost[last][col] = step;
        (step == 0 ? now : later).push_back({last, col});
    }
    for (int round = 0; !now.empty() || !later.empty(); ++round) {
        for (std::size_t i = 0; i < now.size(); ++i) {
            const BoardGeometry::CellIndex at = now[i];
            if (cost[at.row][at.col] != round) continue;
            for (const BoardGeometry::CellIndex n : BoardGeometry::neighbours(at.row, at.col)) {
                if (n.row < first || n.row > last || n.col < 0 || n.col >= kColumns) continue;
                const int reach = round + passCost(board.code(n.row, n.col));
                if (reach >= cost[n.row][n.col]) continue;
                cost[n.row][n.col] = reach;
                if (reach == round)
                    now.push_back(n);
                else
                    later.push_back(n);
            }
        }
        // Blue stones cost more than one step and wait in `later` until their round;
        // a cell reached more cheaply since it was put there is done with.
        now.clear();
        std::erase_if(later, [&](BoardGeometry::CellIndex c) {
            const int at = cost[c.row][c.col];
            if (at > round + 1) return false;
            if (at == round + 1) now.push_back(c);
            return true;
        });
    }
    int cover = 0;
    for (int row = first; row <= board.bottom(); ++row)
        for (int col = 0; col < kColumns; ++col)
            if (board.code(row, col) == rules::kTrappedDragon) cover += std::min(cost[row][col], 50);
    return cover;
}

double BoardAssessment::value(const rules::BoardModel& board, int bottomBefore, float lowestEdge) {
    const float edgeAfter = lowestEdge - static_cast<float>(board.bottom() - bottomBefore) * kRowDrop;
    const double danger = std::clamp((kCalmEdge - edgeAfter) / (kCalmEdge - kLoseLine), 0.0f, 1.0f);
    const double rowCost = kPerRow + kPerDangerRow * danger * danger;
    return -kPerDragon * board.trapped() - kPerCover * dragonCover(board) - kPerBubble * bubbleCount(board) -
           rowCost * (board.bottom() - bottomBefore);
}
