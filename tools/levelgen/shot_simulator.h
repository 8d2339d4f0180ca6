#pragma once

#include <array>
#include <optional>

#include "board.h"
#include "rules/board_geometry.h"
#include "rules/shot_flight.h"

namespace levelgen {

// How far a bubble flies in one frame of 1/60 s.
inline constexpr float kFlightPerFrame = rules::kShotSpeed / 60;

struct Shot {
    rules::Point start;  // board units
    float angle = 90;    // degrees, 90 straight up
    int code = 1;
    // Flight of the first frame, which may start anywhere within it; later frames fly in full.
    float firstFrameBudget = kFlightPerFrame;
};

struct ShotOutcome {
    std::optional<rules::CellIndex> dockedAt;  // none when the bubble left the board or found no cell
    int matched = 0;                           // size of the group that burst, 0 when none did
};

// Flies one bubble across a board with the game's flight, docks it and settles it, as the board
// of the game does.
class ShotSimulator {
public:
    explicit ShotSimulator(Board& board) : board_(board) {}

    ShotOutcome fire(const Shot& shot);

private:
    void flyFrame(float budget);
    bool subStep(float step);
    bool collides();
    bool touches(rules::CellIndex cell);
    int settle(rules::CellIndex cell);
    int bestColourBallMatch(rules::CellIndex cell) const;

    using Marks = std::array<std::array<int, rules::kColumns>, rules::kRows>;
    int searchGroup(rules::CellIndex cell, int tag, Marks& marks) const;

    Board& board_;
    rules::Point position_;
    float cos_ = 0;
    float sin_ = 0;
    int code_ = 0;
    bool ceilingHit_ = false;
    bool hit_ = false;
    bool leftBoard_ = false;
    int punctured_ = 0;
};

}  // namespace levelgen
