#include "tools/autoplay/board_assessment.h"

#include <algorithm>
#include <array>
#include <deque>

#include "GameZone.h"

namespace {

constexpr int kRows = BoardGeometry::kRows;
constexpr int kColumns = BoardGeometry::kColumns;
constexpr int kFirstDragonEntry = 6;
constexpr int kDragonEntries = 3;

// Frame units the lowest edge sinks for each row the board grows by.
constexpr float kRowDrop = BoardGeometry::kRowPitch * 720 / BoardGeometry::kWidth;
constexpr float kLoseLine = 450;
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
    if (code == 0 || code == GameZone::kGlass || code == GameZone::kTrappedDragon) return 0;
    if (code == GameZone::kBlueStone) return 3;
    return 1;
}

int firstRow(const GameZone& board) { return std::max(board.top() - 3, 0); }

}  // namespace

int BoardAssessment::dragonsLeft(const GameZone& board) {
    int left = 0;
    for (int i = 0; i < kDragonEntries; ++i) left += board.getCount(kFirstDragonEntry + i);
    return left;
}

int BoardAssessment::bubbleCount(const GameZone& board) {
    int count = 0;
    for (int row = firstRow(board); row <= board.bottom(); ++row)
        for (int col = 0; col < kColumns; ++col) count += board.cell(row, col).code != 0;
    return count;
}

// A 0-1 search from the empty row under the board up through the cells.
int BoardAssessment::dragonCover(const GameZone& board) {
    const int first = firstRow(board);
    const int last = std::min(board.bottom() + 1, kRows - 1);
    constexpr int kFar = 1 << 20;
    std::array<std::array<int, kColumns>, kRows> cost;
    for (auto& row : cost) row.fill(kFar);
    std::deque<BoardGeometry::CellIndex> open;
    for (int col = 0; col < kColumns; ++col) {
        cost[last][col] = passCost(board.cell(last, col).code);
        open.push_back({last, col});
    }
    while (!open.empty()) {
        const BoardGeometry::CellIndex at = open.front();
        open.pop_front();
        for (const BoardGeometry::CellIndex n : BoardGeometry::neighbours(at.row, at.col)) {
            if (n.row < first || n.row > last || n.col < 0 || n.col >= kColumns) continue;
            const int step = passCost(board.cell(n.row, n.col).code);
            if (cost[at.row][at.col] + step >= cost[n.row][n.col]) continue;
            cost[n.row][n.col] = cost[at.row][at.col] + step;
            if (step == 0)
                open.push_front(n);
            else
                open.push_back(n);
        }
    }
    int cover = 0;
    for (int row = first; row <= board.bottom(); ++row)
        for (int col = 0; col < kColumns; ++col)
            if (board.cell(row, col).code == GameZone::kTrappedDragon) cover += std::min(cost[row][col], 50);
    return cover;
}

double BoardAssessment::value(const GameZone& board, int bottomBefore, float lowestEdge) {
    const float edgeAfter = lowestEdge - static_cast<float>(board.bottom() - bottomBefore) * kRowDrop;
    const double danger = std::clamp((kCalmEdge - edgeAfter) / (kCalmEdge - kLoseLine), 0.0f, 1.0f);
    const double rowCost = kPerRow + kPerDangerRow * danger * danger;
    return -kPerDragon * dragonsLeft(board) - kPerCover * dragonCover(board) -
           kPerBubble * bubbleCount(board) - rowCost * (board.bottom() - bottomBefore);
}
