/*
 * Floods the board from its lowest row through every cell that is not a blue stone, then lists the
 * trapped dragons the flood did not reach.
 */
#include "rules/dragon_reach.h"

#include <array>

#include "rules/bubble_codes.h"

namespace rules {

std::vector<CellIndex> DragonReach::walledIn(const std::vector<std::string>& rows) {
    const int count = static_cast<int>(rows.size());
    const auto code = [&](CellIndex c) { return codeOf(rows[c.row][c.col]); };
    std::array<std::array<bool, kColumns>, kRows> reached{};
    std::vector<CellIndex> open;
    const auto visit = [&](CellIndex c) {
        if (c.row < 0 || c.row >= count || c.col < 0 || c.col >= kColumns) return;
        // Other bubbles let the flood through; only a blue stone blocks it. A cell is marked
        // before it is queued, so it is queued once and the loop ends.
        if (reached[c.row][c.col] || code(c) == kBlueStone) return;
        reached[c.row][c.col] = true;
        open.push_back(c);
    };
    // Shots come from below the lowest row.
    for (int col = 0; col < kColumns && count > 0; ++col) visit({count - 1, col});
    while (!open.empty()) {
        const CellIndex c = open.back();
        open.pop_back();
        // Neighbours may lie outside the grid; visit drops them before it reads the rows.
        for (const CellIndex next : neighbours(c.row, c.col)) visit(next);
    }
    std::vector<CellIndex> sealed;
    for (int row = 0; row < count; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            if (code({row, col}) == kTrappedDragon && !reached[row][col]) sealed.push_back({row, col});
        }
    }
    return sealed;
}

}  // namespace rules
