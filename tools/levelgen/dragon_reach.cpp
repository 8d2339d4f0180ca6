#include "dragon_reach.h"

#include <array>

#include "bubble_codes.h"

namespace levelgen {

std::vector<Cell> DragonReach::walledIn(const std::vector<std::string>& rows) {
    const int count = static_cast<int>(rows.size());
    const auto code = [&](Cell c) { return codeOf(rows[c.row][c.col]); };
    std::array<std::array<bool, kCols>, kRows> reached{};
    std::vector<Cell> open;
    const auto visit = [&](Cell c) {
        if (c.row < 0 || c.row >= count || c.col < 0 || c.col >= kCols) return;
        if (reached[c.row][c.col] || code(c) == kStone) return;
        reached[c.row][c.col] = true;
        open.push_back(c);
    };
    // Shots come from below the lowest row.
    for (int col = 0; col < kCols && count > 0; ++col) visit({count - 1, col});
    while (!open.empty()) {
        const Cell c = open.back();
        open.pop_back();
        for (const Cell next : neighbours(c.row, c.col)) visit(next);
    }
    std::vector<Cell> sealed;
    for (int row = 0; row < count; ++row) {
        for (int col = 0; col < kCols; ++col) {
            if (code({row, col}) == kDragon && !reached[row][col]) sealed.push_back({row, col});
        }
    }
    return sealed;
}

}  // namespace levelgen
