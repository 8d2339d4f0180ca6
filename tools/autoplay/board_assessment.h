#pragma once

namespace rules {
class BoardModel;
}

// How good a board looks to the reference player: dragons still trapped, how
// many bubbles stand between each dragon and the open space under the board,
// how many bubbles are left and how low the board hangs. Higher is better.
class BoardAssessment {
public:
    // `lowestEdge` is where the lower edge of the lowest row was before the
    // shot, in frame units; the lose line is at 450.
    static double value(const rules::BoardModel& board, int bottomBefore, float lowestEdge);

    // For every trapped dragon, the fewest bubbles a shot must clear to reach it, summed.
    static int dragonCover(const rules::BoardModel& board);
    static int bubbleCount(const rules::BoardModel& board);
};
