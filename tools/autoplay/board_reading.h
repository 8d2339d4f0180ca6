#pragma once

#include <vector>

#include "BoardGeometry.h"

class GameZone;

// What a person reads off the board for a bubble landing in one cell: the
// group of its colour it joins and the bubbles that hang only from that group.
class BoardReading {
public:
    using Cells = std::vector<BoardGeometry::CellIndex>;

    // The bubbles of `colour` connected to the empty cell `dock`, the cell itself left out.
    static Cells group(const GameZone& board, BoardGeometry::CellIndex dock, int colour);
    // The bubbles no longer held from above once `gone` (and the cells burst in passing) are empty.
    static Cells hanging(const GameZone& board, const Cells& gone);
    // How many of the lowest rows hold nothing but `gone`.
    static int rowsEmptied(const GameZone& board, const Cells& gone);

private:
    static bool onScreen(const GameZone& board, BoardGeometry::CellIndex c);
};
