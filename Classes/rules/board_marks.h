#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "rules/board_geometry.h"

namespace rules {

class BoardModel;

// The marks a skill's drop and a bomb's blast leave on the board from their
// start to their end: what holds on, what the skill chose, what the blast
// reached. A shot that settles meanwhile searches its group on the same marks.
class BoardMarks {
public:
    // The blue dragon looks over the board this many times for bubbles to pick.
    static constexpr int kBluePasses = 3;

    // A cell's mark, 0 between shots and skills; 0 outside the grid.
    int at(int row, int col) const { return inGrid(row, col) ? m_marks[row][col] : 0; }

    // Marks what hangs from row top - 2, as the connection check does, without dropping.
    void markHeld(const BoardModel& board);
    // The cell falls at the end unless something marks it again.
    void release(CellIndex cell) { m_marks[cell.row][cell.col] = 0; }
    // Every bubble within `level` cells of `at`, centre to centre, falls.
    void releaseNear(const BoardModel& board, CellIndex at, int level);
    // Up to `count` held bubbles, row by row from the bottom, each one when
    // chance() says so; answers those picked, which fall.
    std::vector<CellIndex> pickHeld(const BoardModel& board, int count, const std::function<bool()>& chance);
    // The blast reached the cell: it bursts with the group.
    void blasted(CellIndex cell) { m_marks[cell.row][cell.col] = kBlasted; }

    // The group of `colour` reached from `from`, marked; answers its size.
    int markGroup(const BoardModel& board, CellIndex from, int colour);
    struct ColourBallGroup {
        int matched = 0;
        int colour = 0;  // 0 when no colour makes a group
    };
    // Tries every colour on the ball; the largest group of three or more wins,
    // the lower colour on a tie.
    ColourBallGroup markColorBall(const BoardModel& board, CellIndex from);
    // The cells marked as the group, row by row; the marks of the rows in play are cleared.
    std::vector<CellIndex> takeGroup(const BoardModel& board);

    // Rows the descent has brought into range since the marking were never looked at: they hold.
    void holdRowsSinceMarking(const BoardModel& board);
    // The bubbles left unmarked, row by row; the marks are cleared.
    std::vector<CellIndex> takeUnheld(const BoardModel& board);

private:
    static constexpr int8_t kBlasted = 1;

    void clearRows(int firstRow, int lastRow);

    std::array<std::array<int8_t, kColumns>, kRows> m_marks{};
    int m_markedFrom = 0;  // the first row the last marking looked at
};

}  // namespace rules
