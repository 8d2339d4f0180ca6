/*
 * Finds the dragons that no path from below can reach. A flood fill starts at the lowest row and
 * spreads through every cell but blue stone, empty cells and dragons included; dragons left
 * unmarked are returned row by row from the top.
 */
#include "dragon_reach.h"

#include <array>

#include "rules/bubble_codes.h"

namespace levelgen {

std::vector<rules::CellIndex> DragonReach::walledIn(const std::vector<std::string>& rows) {
    const int count = static_cast<int>(rows.size());
    const auto code = [&](rules::CellIndex c) { return rules::codeOf(rows[c.row][c.col]); };
    std::array<std::array<bool, rules::kColumns>, rules::kRows> reached{};
    std::vector<rules::CellIndex> open;
    const auto visit = [&](rules::CellIndex c) {
        if (c.row < 0 || c.row >= count || c.col < 0 || c.col >= rules::kColumns) return;
        // Runs after the bounds test, since both lookups index with the cell.
        if (reached[c.row][c.col] || code(c) == rules::kBlueStone) return;
        // Marked when pushed, not when popped, so a cell enters the stack only once and the loop
        // ends.
        reached[c.row][c.col] = true;
        open.push_back(c);
    };
    // Shots come from below the lowest row.
    for (int col = 0; col < rules::kColumns && count > 0; ++col) visit({count - 1, col});
    while (!open.empty()) {
        const rules::CellIndex c = open.back();
        open.pop_back();
        for (const rules::CellIndex next : rules::neighbours(c.row, c.col)) visit(next);
    }
    std::vector<rules::CellIndex> sealed;
    for (int row = 0; row < count; ++row) {
        for (int col = 0; col < rules::kColumns; ++col) {
            if (code({row, col}) == rules::kTrappedDragon && !reached[row][col]) sealed.push_back({row, col});
        }
    }
    return sealed;
}

}  // namespace levelgen
