#pragma once

#include <cstdint>
#include <vector>

#include "rules/board_geometry.h"
#include "rules/bubble_codes.h"

// The searches a settling shot sets off, over any board: codeOf(row, col) is
// a cell's code, markOf(row, col) its search mark, 0 until visited.
namespace rules {

inline constexpr int8_t kInGroup = 1;
inline constexpr int8_t kStoneBeside = 2;
inline constexpr int8_t kNotInGroup = 3;

// Marks the group of `colour` reached from `from` in rows top to bottom and
// answers its size. Colour balls join any group; blue stones beside it are marked.
template <class CodeOf, class MarkOf>
int markGroup(CellIndex from, int colour, int top, int bottom, CodeOf codeOf, MarkOf markOf) {
    if (from.row < 0 || from.row < top || from.row > bottom || from.col < 0 || from.col >= kColumns) return 0;
    int8_t& mark = markOf(from.row, from.col);
    if (mark != 0) return 0;
    const int code = codeOf(from.row, from.col);
    if (code != colour && code != kColorBall) {
        mark = code == kBlueStone ? kStoneBeside : kNotInGroup;
        return 0;
    }
    mark = kInGroup;
    int matched = 1;
    for (const CellIndex n : neighbours(from.row, from.col))
        matched += markGroup(n, colour, top, bottom, codeOf, markOf);
    return matched;
}

// Of the dock's neighbours above, beside and below, the first magic bubble of each pair fires.
template <class CodeOf>
std::vector<CellIndex> magicBeside(CellIndex dock, int bottom, CodeOf codeOf) {
    const auto isMagicCell = [&](CellIndex c) {
        return c.row >= 0 && c.row <= bottom && c.col >= 0 && c.col < kColumns &&
               isMagic(codeOf(c.row, c.col));
    };
    std::vector<CellIndex> fired;
    const auto n = neighbours(dock.row, dock.col);
    for (std::size_t pair = 0; pair < n.size(); pair += 2) {
        if (isMagicCell(n[pair]))
            fired.push_back(n[pair]);
        else if (isMagicCell(n[pair + 1]))
            fired.push_back(n[pair + 1]);
    }
    return fired;
}

}  // namespace rules
