/*
 * Holds a level's cells and keeps the dragon count and bottom row in step with them. Cell changes
 * go through place(), which does the counting. The visible top is derived from the bottom row, and
 * dropCutOff() uses it to choose which part of the board is searched and cleared.
 */
#include "board.h"

#include <algorithm>

#include "rules/bubble_codes.h"

namespace levelgen {

namespace {
constexpr int kRowsOnScreen = 7;
}  // namespace

Board Board::fromRows(const std::vector<std::string>& rows) {
    Board board;
    for (int row = 0; row < static_cast<int>(rows.size()) && row < rules::kRows; ++row) {
        for (int col = 0; col < rules::kColumns; ++col)
            board.place({row, col}, rules::codeOf(rows[row][col]));
    }
    board.bottom_ = std::max(0, static_cast<int>(rows.size()) - 1);
    return board;
}

void Board::place(rules::CellIndex cell, int code) {
    // The old content is counted out before the new is counted in, so a dragon placed over a
    // dragon leaves the count as it was.
    if (codes_[cell.row][cell.col] == rules::kTrappedDragon) --dragons_;
    codes_[cell.row][cell.col] = code;
    if (code == rules::kTrappedDragon) ++dragons_;
    // Only ever lowers the bottom row, even for an empty code; recountBottom() is what raises it
    // again.
    bottom_ = std::max(bottom_, cell.row);
}

void Board::burst(rules::CellIndex cell) { place(cell, rules::kEmpty); }

int Board::top() const { return std::max(0, bottom_ - kRowsOnScreen); }

std::set<int> Board::colours(int firstRow) const {
    std::set<int> found;
    for (int row = std::max(firstRow, 0); row <= bottom_; ++row) {
        for (const int code : codes_[row]) {
            if (rules::isColor(code)) found.insert(code);
            // Magic codes map back to their colour, the first magic code to 1, so both kinds share
            // one entry in the set.
            if (rules::isMagic(code)) found.insert(code - rules::kFirstMagic + 1);
        }
    }
    return found;
}

void Board::markHanging(rules::CellIndex cell, Marks& marks) const {
    if (!rules::inGrid(cell.row, cell.col) || cell.row < top() - 3 || cell.row > bottom_) return;
    if (marks[cell.row][cell.col] || code(cell) == rules::kEmpty) return;
    marks[cell.row][cell.col] = true;
    for (const rules::CellIndex next : rules::neighbours(cell.row, cell.col)) markHanging(next, marks);
}

void Board::dropCutOff() {
    Marks marks{};
    // With the bottom at row 20 the top is 13: the search starts from row 11, may climb to row 10,
    // and rows above that are left alone.
    const int seed = std::max(top() - 2, 0);
    for (int col = 0; col < rules::kColumns; ++col) markHanging({seed, col}, marks);
    for (int row = std::max(top() - 3, 0); row <= bottom_; ++row) {
        for (int col = 0; col < rules::kColumns; ++col) {
            if (!marks[row][col]) burst({row, col});
        }
    }
    // A remaining dragon guarantees a filled cell for the recount to find; without dragons the
    // bottom row stays where it was.
    if (dragons_ > 0) recountBottom();
}

void Board::recountBottom() {
    for (int row = bottom_; row >= 0; --row) {
        if (std::any_of(codes_[row].begin(), codes_[row].end(), [](int c) { return c != rules::kEmpty; })) {
            bottom_ = row;
            return;
        }
    }
}

std::string Board::layout() const {
    std::string text;
    for (int row = 0; row <= bottom_; ++row) {
        for (const int code : codes_[row]) text += rules::characterOf(code);
        text += '\n';
    }
    return text;
}

}  // namespace levelgen
