#pragma once

#include <random>

#include "engine/core/geometry.h"
#include "tools/autoplay/shot_trace.h"

class GameZone;

// The choices of a human-paced player: it looks only at straight and
// one-bounce shots at what is on screen, judges each by the group it joins and
// what hangs from it (with a person's misjudgement), swaps when the next bubble
// is plainly better, takes its time and misses by a little. Figures in
// human_model.h; its own seeded random numbers, so a run repeats.
class HumanPlayer {
public:
    struct Choice {
        bool swap = false;      // swap first, then shoot the bubble it brings
        int code = 0;           // the bubble the shot is meant for
        engine::Vec2 aimPoint;  // board coordinates; behind a wall for a bank shot
        bool bank = false;
        BoardGeometry::CellIndex dock{-1, -1};  // where the person expects it to land
        double value = 0;
        double thinkSeconds = 0;  // before the finger lifts
    };

    explicit HumanPlayer(unsigned seed);

    // `start` is the shot origin in board coordinates.
    // `lowestEdge` is the lower edge of the lowest row in frame units.
    Choice choose(const GameZone& board, engine::Vec2 start, int current, int next, float lowestEdge,
                  bool swapAllowed);
    // The angle the finger actually gives, aim error included, for a shot from `start`.
    float fireAngle(const Choice& choice, engine::Vec2 start);
    // A person's time for a step that takes about `median` seconds.
    double pause(double median);

private:
    struct Candidate {
        engine::Vec2 aimPoint;
        bool bank = false;
        BoardGeometry::CellIndex dock{-1, -1};
        double value = -1e300;
    };

    Candidate bestFor(const GameZone& board, engine::Vec2 start, int code, double danger);
    // `danger` grows from 0 to 1 as the bubbles come down towards the lose line.
    double judge(const GameZone& board, const ShotTrace::Path& path, int code, double danger) const;
    // Standard normal, from the raw generator: library distributions differ between standard libraries.
    double normal();

    std::mt19937 m_random;
    bool m_firstShot = true;
};
