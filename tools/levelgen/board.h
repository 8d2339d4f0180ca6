#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "rules/board_geometry.h"

namespace levelgen {

// The cells of one level as the game holds them while it runs.
class Board {
public:
    // Rows must already have passed the level check.
    static Board fromRows(const std::vector<std::string>& rows);

    int code(rules::CellIndex cell) const { return codes_[cell.row][cell.col]; }
    void place(rules::CellIndex cell, int code);
    // Empties the cell; a trapped dragon in it is freed.
    void burst(rules::CellIndex cell);

    // The highest row the game searches: the top of the screen while the bottom row sits on its line.
    int top() const;
    int bottom() const { return bottom_; }
    int dragons() const { return dragons_; }
    // Colours the queue may draw: those held from firstRow down to the bottom row, magic included.
    std::set<int> colours(int firstRow) const;
    // Drops whatever no longer hangs from the seed row near the top of the screen.
    void dropCutOff();
    std::string layout() const;

private:
    using Marks = std::array<std::array<bool, rules::kColumns>, rules::kRows>;
    void markHanging(rules::CellIndex cell, Marks& marks) const;
    void recountBottom();

    std::array<std::array<int, rules::kColumns>, rules::kRows> codes_{};
    int bottom_ = 0;
    int dragons_ = 0;
};

}  // namespace levelgen
