#pragma once

#include <optional>

// What a level asks of the player, read from the level file before it is played.
class LevelGoal {
public:
    // The trapped dragons to free; none when the level cannot be read.
    static std::optional<int> dragonsToFree(int level);
};
