#pragma once

#include <cstdint>
#include <vector>

#include "rules/board_geometry.h"

// What one shot did to the board, in the order and at the moments the board
// shows it: seconds after the shot left the cannon.
namespace rules {

// A painted bubble's new picture grows this long after the old one starts to go.
inline constexpr float kPaintShows = 0.1f;

// How long after the shot settled a bubble of its group bursts: they go outwards from it.
float burstDelay(CellIndex dock, CellIndex cell);

struct ShotEvent {
    enum class Kind : uint8_t {
        Punctured,    // glass or a trapped dragon burst in passing; points paid
        Docked,       // the shot reached its cell and starts moving into it
        Settled,      // the shot sits in its cell (code), the group search runs
        Burst,        // a bubble of the group bursts; points paid
        SkillCharge,  // a charge leaves that burst for the skill bar
        StoneTurned,  // a blue stone beside the group takes the code
        EggHatched,   // an egg beside the shot takes the code
        EggFilled,    // an empty cell beside a hatched egg takes the code
        MagicFired,   // a magic bubble beside the shot paints its row
        Painted,      // a bubble of that row takes the code; its new picture shows kPaintShows later
        CutOff,       // the bubble lost its hold, or the level was won, and falls
        DragonFreed,  // a trapped dragon of type `code` is free
        Won,          // the last dragon is free
    };

    Kind kind = Kind::Docked;
    CellIndex cell{-1, -1};
    int code = 0;
    int points = 0;
    float at = 0;
};

struct ShotOutcome {
    // (-1, -1): the shot left the board or found no cell.
    CellIndex dock{-1, -1};
    int matched = 0;    // the group the settling found
    int punctured = 0;  // glass and dragons burst on the way
    // The code eggs and stones take: a colour ball's colour once it found a group.
    int shotCode = 0;
    std::vector<ShotEvent> events;
};

}  // namespace rules
