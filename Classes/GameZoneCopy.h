#pragma once

#include <vector>

#include "GameZone.h"

// A silent board without world or frame that takes the cells of a real board
// and plays one shot at a time to its rest with the board's own rules: flight,
// docking, matching, eggs, magic and the drop, the timers run at once. For a
// player that looks ahead; the real board is only read.
class GameZoneCopy {
public:
    struct Forecast {
        BoardGeometry::CellIndex dock{-1, -1};  // (-1, -1): the shot left the board or found no cell
        int matched = 0;                        // the group the settling found
        int punctured = 0;                      // glass and dragons burst on the way
    };

    GameZoneCopy();

    // Takes the rule state of `board`, a board between shots.
    void copyCells(const GameZone& board);
    // Flies a shot from `start` (board coordinates) frame by frame, settles it
    // and drops what it cut off. The copy then holds the board after the shot;
    // a fire or light bomb is only flown to where it lands.
    Forecast playShotToRest(float angle, engine::Vec2 start, int code);

    const GameZone& board() const { return *m_board; }

private:
    // The copy's node for a cell that holds `code`.
    engine::Node* standIn(int row, int col, int code, const GameZone& source);

    engine::RefPtr<GameZone> m_board;
    // Plain nodes stand in for the pictures, one per cell, kept between copies.
    std::vector<engine::RefPtr<engine::Node>> m_nodes;
};
