#pragma once

#include <array>
#include <vector>

#include "BoardGeometry.h"
#include "GameTypes.h"
#include "rules/board_marks.h"
#include "rules/board_model.h"
#include "rules/bubble_codes.h"

// What a board node keeps of a level and of the shot it plays besides the
// board's rule model, and nothing of its pictures: a plain value.
struct BoardState {
    static constexpr int kCountEntries = 14;

    GameMode mode = Mode_Survival;  // the game mode the level is played in
    int level = 0;                  // the level number, from 1
    bool hasLevel = false;          // the level file holds the level
    // The marks of a skill's drop or a bomb's blast, from its start to its end.
    rules::BoardMarks marks;
    std::array<int, rules::kColorCount> colors{};  // the colour shown for level-file colour i at [i - 1]
    std::array<int, kCountEntries> counts{};       // the level's balls at 9; the dragons are the model's

    bool running = false;     // shots are taken and the board descends
    bool bottomGrew = false;  // a shot added a row below the lowest one since the board was last placed

    // The last shot: its shot code is a colour ball's colour once it has chosen one,
    // its dock (-1, -1) between shots, its punctured cells emptied at the end of every shot.
    rules::BoardModel::Flight flight;
    bool docking = false;  // the shot is moving into its cell

    int matched = 0;    // the size of the group the last settling found
    int exploded = 0;   // bubbles burst so far in the current clearing
    int dropCount = 0;  // bubbles of the last drop that have become falling bodies

    int skillLevel = 0;              // the level of the dragon skill (1-3) or of a bomb (2)
    bool skillActive = false;        // a dragon skill runs; no shot is taken meanwhile
    bool skillDrop = false;          // the running skill drops what it chose itself
    std::vector<int> pinkSelection;  // scratched cells, row * 10 + col, in touch order
};
