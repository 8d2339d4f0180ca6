/*
 * Works out what a shot would change without touching the board, by flood fills over
 * `BoardGeometry::neighbours`. One fill spreads from the landing cell through a single colour to
 * find the group it joins. With the bursting cells treated as empty, a second fill starts at the
 * anchor row, and whatever it misses hangs loose. The group and the loose bubbles together then
 * decide how many of the lowest rows clear.
 */
#include "tools/autoplay/board_reading.h"

#include <algorithm>
#include <array>

#include "GameZone.h"

namespace {

using Grid = std::array<std::array<bool, BoardGeometry::kColumns>, BoardGeometry::kRows>;

// The board holds its bubbles from the row two above the highest on screen.
int anchorRow(const GameZone& board) { return std::max(board.top() - 2, 0); }

}  // namespace

bool BoardReading::onScreen(const GameZone& board, BoardGeometry::CellIndex c) {
    return c.row >= anchorRow(board) && c.row <= board.bottom() && c.col >= 0 &&
           c.col < BoardGeometry::kColumns;
}

BoardReading::Cells BoardReading::group(const GameZone& board, BoardGeometry::CellIndex dock, int colour) {
    Cells found;
    Grid seen{};
    Cells todo{dock};
    // The landing cell indexes the grid with no check, so it must lie inside it. Marking it first
    // keeps it out of the result.
    seen[dock.row][dock.col] = true;
    while (!todo.empty()) {
        const BoardGeometry::CellIndex at = todo.back();
        todo.pop_back();
        for (const BoardGeometry::CellIndex n : BoardGeometry::neighbours(at.row, at.col)) {
            if (!onScreen(board, n) || seen[n.row][n.col] || board.cell(n.row, n.col).code != colour)
                continue;
            seen[n.row][n.col] = true;
            found.push_back(n);
            todo.push_back(n);
        }
    }
    return found;
}

BoardReading::Cells BoardReading::hanging(const GameZone& board, const Cells& gone) {
    Grid empty{};
    // Cells outside the grid are skipped, and a cell listed twice only sets its flag again.
    for (const BoardGeometry::CellIndex c : gone)
        if (BoardGeometry::inGrid(c.row, c.col)) empty[c.row][c.col] = true;
    const auto filled = [&](BoardGeometry::CellIndex c) {
        // `onScreen` must come first: neighbours can lie outside the grid, and the array lookup
        // after it has no bounds check.
        return onScreen(board, c) && !empty[c.row][c.col] && board.cell(c.row, c.col).code != 0;
    };
    Grid held{};
    Cells todo;
    // Bubbles in the anchor row count as held by themselves; the rest need a chain of filled
    // neighbours leading back to it.
    for (int col = 0; col < BoardGeometry::kColumns; ++col) {
        const BoardGeometry::CellIndex c{anchorRow(board), col};
        if (filled(c)) {
            held[c.row][c.col] = true;
            todo.push_back(c);
        }
    }
    while (!todo.empty()) {
        const BoardGeometry::CellIndex at = todo.back();
        todo.pop_back();
        for (const BoardGeometry::CellIndex n : BoardGeometry::neighbours(at.row, at.col)) {
            if (!filled(n) || held[n.row][n.col]) continue;
            held[n.row][n.col] = true;
            todo.push_back(n);
        }
    }
    Cells loose;
    for (int row = anchorRow(board); row <= board.bottom(); ++row)
        for (int col = 0; col < BoardGeometry::kColumns; ++col)
            if (filled({row, col}) && !held[row][col]) loose.push_back({row, col});
    return loose;
}

int BoardReading::rowsEmptied(const GameZone& board, const Cells& gone) {
    int rows = 0;
    // Counts upwards from the bottom and stops at the first bubble that stays: with a bottom row
    // of 9, clearing rows 9 and 8 but not 7 gives 2. The anchor row itself is not counted.
    for (int row = board.bottom(); row > anchorRow(board); --row, ++rows)
        for (int col = 0; col < BoardGeometry::kColumns; ++col)
            if (board.cell(row, col).code != 0 &&
                std::find(gone.begin(), gone.end(), BoardGeometry::CellIndex{row, col}) == gone.end())
                return rows;
    return rows;
}
