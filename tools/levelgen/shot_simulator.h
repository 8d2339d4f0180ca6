#pragma once

#include <array>
#include <optional>

#include "board.h"
#include "board_geometry.h"

namespace levelgen {

// How far a bubble flies in one frame of 1/60 s.
inline constexpr double kFlightPerFrame = 3600.0 / 60;

struct Shot {
    Point start;        // board units
    double angle = 90;  // degrees, 90 straight up
    int code = 1;
    // Flight of the first frame, which may start anywhere within it; later frames fly in full.
    double firstFrameBudget = kFlightPerFrame;
};

struct ShotOutcome {
    std::optional<Cell> dockedAt;  // none when the bubble left the board or found no cell
    int matched = 0;               // size of the group that burst, 0 when none did
};

// Flies one bubble across a board, docks it and settles it, as the board of the game does.
class ShotSimulator {
public:
    explicit ShotSimulator(Board& board) : board_(board) {}

    ShotOutcome fire(const Shot& shot);

private:
    void flyFrame(double budget);
    bool subStep(double step);
    bool collides();
    bool touches(Cell cell);
    std::optional<Cell> dockingCell() const;
    int settle(Cell cell);
    int bestColourBallMatch(Cell cell) const;

    using Marks = std::array<std::array<int, kCols>, kRows>;
    int searchGroup(Cell cell, int tag, Marks& marks) const;

    Board& board_;
    Point position_;
    double cos_ = 0;
    double sin_ = 0;
    int code_ = 0;
    bool ceilingHit_ = false;
    bool hit_ = false;
    bool leftBoard_ = false;
    int punctured_ = 0;
};

}  // namespace levelgen
