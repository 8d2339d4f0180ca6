#pragma once

#include <string>

// How one level went for the reference player; printed as one JSON line.
struct LevelResult {
    int level = 0;
    int seed = -1;  // -1: the clock's
    bool won = false;
    int shots = 0;
    double seconds = 0;  // game time from the start of play to the end
    int score = 0;
    int dragonsFreed = 0;
    double lowestEdge =
        0;  // lowest the lower edge of the bubbles came, in frame units (the lose line is 450)
    int dragonsInSight = 0;  // trapped dragons on screen when play started
    std::string reason;      // why it was lost; empty for a win

    std::string toJson() const;
    // False for a line that is not a result.
    static bool fromJson(const std::string& line, LevelResult& out);
};
