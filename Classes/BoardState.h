#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "BoardGeometry.h"
#include "GameTypes.h"
#include "rules/bubble_codes.h"

// What a board node keeps of a level and of the shot it plays besides the
// board's rule model, and nothing of its pictures: a plain value.
struct BoardState {
    static constexpr int kCountEntries = 14;

    GameMode mode = Mode_Survival;  // the game mode the level is played in
    int level = 0;                  // the level number, from 1
    bool hasLevel = false;          // the level file holds the level
    // The searches' scratch marks, a cell each; row 0 is the top row of the level file.
    std::array<std::array<int8_t, BoardGeometry::kColumns>, BoardGeometry::kRows> marks{};
    std::array<int, rules::kColorCount> colors{};  // the colour shown for level-file colour i at [i - 1]
    std::array<int, kCountEntries> counts{};       // the level's balls at 9; the dragons are the model's

    bool running = false;     // shots are taken and the board descends
    bool firstMove = true;    // the board has not yet moved into place, the one move that may raise it
    bool bottomGrew = false;  // a shot added a row below the lowest one since the board was last placed

    int shotCode = 0;         // the code of the last shot; a colour ball's colour once it has chosen one
    float flyCos = 0;         // the flight direction's x, of a unit vector; 0 once the shot has hit
    float flySin = 0;         // its y, upwards positive; 0 once the shot has hit
    bool ceilingHit = false;  // the last flight step reached the top line
    bool docking = false;     // the shot is moving into its cell
    int dockRow = -1;         // the row of the cell the shot settles in; -1 between shots
    int dockCol = -1;         // its column; -1 between shots

    int punctured = 0;               // glass and dragons the shot in flight has burst
    std::vector<int> puncturedList;  // their cells, row * 10 + col; emptied at the end of every shot
    int matched = 0;                 // the size of the group the last settling found
    int exploded = 0;                // bubbles burst so far in the current clearing
    int dropCount = 0;               // bubbles of the last drop that have become falling bodies

    int skillLevel = 0;              // the level of the dragon skill (1-3) or of a bomb (2)
    bool skillActive = false;        // a dragon skill runs; no shot is taken meanwhile
    bool skillDrop = false;          // the running skill drops what it chose itself
    std::vector<int> pinkSelection;  // scratched cells, row * 10 + col, in touch order
    int skillMarkedFrom = 0;         // the first row the last skill marking looked at
};
