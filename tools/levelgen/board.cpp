#include "board.h"

#include <algorithm>

#include "bubble_codes.h"

namespace levelgen {

namespace {
constexpr int kRowsOnScreen = 7;
}  // namespace

Board Board::fromRows(const std::vector<std::string>& rows) {
    Board board;
    for (int row = 0; row < static_cast<int>(rows.size()) && row < kRows; ++row) {
        for (int col = 0; col < kCols; ++col) board.place({row, col}, codeOf(rows[row][col]));
    }
    board.bottom_ = std::max(0, static_cast<int>(rows.size()) - 1);
    return board;
}

void Board::place(Cell cell, int code) {
    if (codes_[cell.row][cell.col] == kDragon) --dragons_;
    codes_[cell.row][cell.col] = code;
    if (code == kDragon) ++dragons_;
    bottom_ = std::max(bottom_, cell.row);
}

void Board::burst(Cell cell) { place(cell, kEmpty); }

int Board::top() const { return std::max(0, bottom_ - kRowsOnScreen); }

std::set<int> Board::colours(int firstRow) const {
    std::set<int> found;
    for (int row = std::max(firstRow, 0); row <= bottom_; ++row) {
        for (const int code : codes_[row]) {
            if (isColour(code)) found.insert(code);
            if (isMagic(code)) found.insert(code - kFirstMagic + 1);
        }
    }
    return found;
}

void Board::markHanging(Cell cell, Marks& marks) const {
    if (!onGrid(cell.row, cell.col) || cell.row < top() - 3 || cell.row > bottom_) return;
    if (marks[cell.row][cell.col] || code(cell) == kEmpty) return;
    marks[cell.row][cell.col] = true;
    for (const Cell next : neighbours(cell.row, cell.col)) markHanging(next, marks);
}

void Board::dropCutOff() {
    Marks marks{};
    const int seed = std::max(top() - 2, 0);
    for (int col = 0; col < kCols; ++col) markHanging({seed, col}, marks);
    for (int row = std::max(top() - 3, 0); row <= bottom_; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (!marks[row][col]) burst({row, col});
        }
    }
    if (dragons_ > 0) recountBottom();
}

void Board::recountBottom() {
    for (int row = bottom_; row >= 0; --row) {
        if (std::any_of(codes_[row].begin(), codes_[row].end(), [](int c) { return c != kEmpty; })) {
            bottom_ = row;
            return;
        }
    }
}

std::string Board::layout() const {
    std::string text;
    for (int row = 0; row <= bottom_; ++row) {
        for (const int code : codes_[row]) text += characterOf(code);
        text += '\n';
    }
    return text;
}

}  // namespace levelgen
