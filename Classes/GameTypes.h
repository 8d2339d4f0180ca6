#pragma once

// How a level is played; every game runs in survival mode.
enum GameMode {
    Mode_Survival = 7,
};

// The companion dragon. The same numbers are stored as the selected dragon and
// tag the trapped-dragon bubbles on the board.
enum BubbleDragonType {
    Dragon_Blue = 1,
    Dragon_Green = 2,
    Dragon_Pink = 3,
};
