/*
 * Keeps one mark per grid cell and turns the marks into lists of cells to drop or burst. For a
 * drop, markHeld has to come first; releaseNear and pickHeld then put chosen bubbles back to 0,
 * and takeUnheld collects the bubbles still at 0. Group searches write to the same array, and
 * takeGroup reads their result back and clears the rows in play.
 */
#include "rules/board_marks.h"

#include <algorithm>

#include "rules/board_hold.h"
#include "rules/board_model.h"
#include "rules/board_search.h"

namespace rules {

void BoardMarks::markHeld(const BoardModel& board) {
    rules::markHeld(
        board.top(), board.bottom(), [&board](int row, int col) { return board.code(row, col) == kEmpty; },
        [this](int row, int col) -> int8_t& { return m_marks[row][col]; });
    // Kept because the board's top may move before the drop ends; holdRowsSinceMarking compares
    // against it.
    m_markedFrom = std::max(board.top() - kRowsSearchedAboveTop, 0);
}

// Walks up from the bottom; rows and columns out of reach end the walk once passed.
void BoardMarks::releaseNear(const BoardModel& board, CellIndex at, int level) {
    // At level 2 the reach is 200 units: a row two away is 173.3 off and is searched, one three
    // away is 259.95 off and is not.
    const float reach = 2 * kRadius * static_cast<float>(level);
    const Point centre = cellCentre(at.row, at.col);
    const int seedRow = std::max(board.top() - 2, 0);
    for (int row = board.bottom(); row >= seedRow; --row) {
        const float above = cellCentre(row, 0).y - centre.y;
        if (above > reach) break;
        if (above < -reach) continue;
        for (int col = 0; col < kColumns; ++col) {
            const Point c = cellCentre(row, col);
            if (centre.x - c.x > reach) continue;
            if (c.x - centre.x > reach) break;
            if (board.code(row, col) != kEmpty && distance(c, centre) <= reach) m_marks[row][col] = 0;
        }
    }
}

std::vector<CellIndex> BoardMarks::pickHeld(const BoardModel& board, int count,
                                            const std::function<bool()>& chance) {
    std::vector<CellIndex> picked;
    const int seedRow = std::max(board.top() - 2, 0);
    int left = count;
    for (int pass = 0; pass < kBluePasses && left > 0; ++pass)
        for (int row = board.bottom(); row >= seedRow && left > 0; --row)
            for (int col = 0; col < kColumns && left > 0; ++col) {
                int8_t& mark = m_marks[row][col];
                if (mark != kHeld || !chance()) continue;
                picked.push_back({row, col});
                // Lets the bubble fall and also keeps later passes from picking it twice.
                mark = 0;
                --left;
            }
    return picked;
}

int BoardMarks::markGroup(const BoardModel& board, CellIndex from, int colour) {
    return rules::markGroup(
        from, colour, board.top(), board.bottom(),
        [&board](int row, int col) { return board.code(row, col); },
        [this](int row, int col) -> int8_t& { return m_marks[row][col]; });
}

BoardMarks::ColourBallGroup BoardMarks::markColorBall(const BoardModel& board, CellIndex from) {
    // Starting one below the group size makes the strict comparison reject groups that are too
    // small and keep the earlier colour on a tie.
    ColourBallGroup best{kGroupSize - 1, 0};
    for (int colour = kFirstColor; colour <= kLastColor; ++colour) {
        const int matched = markGroup(board, from, colour);
        if (matched > best.matched) best = {matched, colour};
        clearRows(std::max(board.top() - 1, 0), board.bottom());
    }
    if (best.colour == 0) return {};
    // Each trial's marks were wiped, so the winner is searched again to leave its group marked for
    // takeGroup.
    return {markGroup(board, from, best.colour), best.colour};
}

std::vector<CellIndex> BoardMarks::takeGroup(const BoardModel& board) {
    std::vector<CellIndex> group;
    for (int row = board.top(); row <= board.bottom(); ++row)
        for (int col = 0; col < kColumns; ++col)
            if (m_marks[row][col] == kInGroup) group.push_back({row, col});
    clearRows(board.top(), board.bottom());
    return group;
}

// Must run before takeUnheld, which would take these rows' zero marks for lost hold. Marking at
// top 20 stores 17; if top is 18 by then, rows 15 and 16 are marked here.
void BoardMarks::holdRowsSinceMarking(const BoardModel& board) {
    for (int row = std::max(board.top() - kRowsSearchedAboveTop, 0);
         row < std::min(m_markedFrom, board.bottom() + 1); ++row)
        for (int col = 0; col < kColumns; ++col)
            if (board.code(row, col) != kEmpty) m_marks[row][col] = kHeld;
}

std::vector<CellIndex> BoardMarks::takeUnheld(const BoardModel& board) {
    std::vector<CellIndex> cells;
    for (int row = std::max(board.top() - kRowsSearchedAboveTop, 0); row <= board.bottom(); ++row)
        for (int col = 0; col < kColumns; ++col) {
            int8_t& mark = m_marks[row][col];
            if (mark == 0 && board.code(row, col) != kEmpty) cells.push_back({row, col});
            // Held and visited-empty marks go too, since a leftover mark would stop the next
            // markHeld from entering the cell.
            mark = 0;
        }
    return cells;
}

void BoardMarks::clearRows(int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) m_marks[row].fill(0);
}

}  // namespace rules
