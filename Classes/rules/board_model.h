#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/board_geometry.h"
#include "rules/board_hold.h"
#include "rules/bubble_codes.h"
#include "rules/shot_flight.h"
#include "rules/shot_outcome.h"

namespace rules {

// The bubble board as a value: the cells, the trapped dragons, the rows in
// play and where the board settles, with the rules of a shot from its flight
// to the bubbles it cuts off. What falls is only named; where it lands and
// what it pays is for whoever shows the board.
class BoardModel {
public:
    struct Cell {
        int8_t code = kEmpty;
        int8_t dragon = 0;  // a trapped dragon's type, 1 to kDragonTypes
    };

    struct Shot {
        Point start;       // board units
        float angle = 90;  // degrees, 90 straight up
        int code = 1;
        float firstStep = kShotSpeed / 60;  // the flight of the first frame, which may start anywhere in it
        float frameStep = kShotSpeed / 60;  // the flight of every later frame
        int mostFrames = 600;
    };

    // After a change the lowest row is brought back to `lineY` (board units)
    // when it has strayed two rows from it; only the first move may raise the board.
    struct Placement {
        float lineY = 0;
        bool firstMove = false;
    };

    // A level starts with this many rows in play above its lowest.
    static constexpr int kRowsAboveBottomAtStart = 8;
    // A board moved into place shows this many rows above its lowest.
    static constexpr int kRowsAboveBottomAfterMove = 11;

    // A shot on its way: where it is and heads, and what it burst in passing.
    struct Flight {
        Point at;
        float cos = 0;
        float sin = 0;
        int code = 0;
        // The colour a colour ball took; eggs and blue stones take this one.
        int shotCode = 0;
        bool ceilingHit = false;
        bool hit = false;
        bool left = false;
        float clock = 0;
        CellIndex dock{-1, -1};
        std::vector<int> punctured;  // cells burst in passing, row * 10 + col, which eggs leave empty
    };

    // A level's rows as the level file writes them, its dragons of the first
    // type, the lowest row on the line and not yet moved into place.
    static BoardModel fromRows(const std::vector<std::string>& rows);

    const Cell& cell(int row, int col) const;
    int code(int row, int col) const { return cell(row, col).code; }
    void setCell(CellIndex at, int code, int dragonType = 0);
    int top() const { return m_top; }
    int bottom() const { return m_bottom; }
    void setRows(int top, int bottom);
    void setPlacement(Placement placement) { m_placement = placement; }
    // Dragons still trapped, of one type or of all; kept apart from the cells,
    // so a dragon in a row out of play still counts.
    int trapped(int type) const;
    int trapped() const;
    void setTrapped(int type, int count);
    int freed() const { return m_freed; }
    // A dragon of `type` is free; one of no type, fired from the cannon, was never trapped.
    void countFreed(int type);
    bool won() const { return m_won; }
    bool lost() const { return m_lost; }
    void setOver(bool won, bool lost);
    // No dragon is left trapped and the level has no outcome yet: it is won now.
    bool winIfAllFreed();

    // A shot of `code` leaving `start` with `heading`.
    static Flight launch(Point start, Heading heading, int code);
    // One frame of `budget` units: the shot leaves over the top of the board, or flies
    // on in sub-steps until it hits something, bursting the glass and dragons it passes.
    void advance(Flight& flight, float budget, ShotOutcome& outcome);

    // Flies a shot, settles it and drops what it cut off; on the win the rest
    // of the board falls. A bomb is only flown to its cell: its blast is a
    // skill's. No shot once the level is over.
    ShotOutcome playShot(const Shot& shot);

    // The empty cell a shot stopped at `at` takes, the lowest row growing to
    // it; (-1, -1) when none is in reach.
    CellIndex dockAt(Point at);
    // The shot of `code` sits in `dock`, from moment 0: its group bursts, the
    // stones beside it turn, the eggs and magic around it change. The hanging
    // check and the board's placement are left to the caller; `punctured` are
    // the cells the shot burst on its way, which eggs leave empty.
    ShotOutcome settleShot(CellIndex dock, int code, const std::vector<CellIndex>& punctured);

    // The bubbles a blast of `steps` from `from` reaches, in the order it reaches them.
    std::vector<CellIndex> blastReach(CellIndex from, int steps) const;
    // The blast of a bomb the shot carried: the glass and dragons in reach burst as
    // in passing; answers the other bubbles reached, which the blast clears.
    std::vector<CellIndex> blast(Flight& flight, CellIndex from, int steps, ShotOutcome& outcome);

    // The cells that no longer hang from row top - 2, row by row.
    std::vector<CellIndex> cutOff() const;
    // The bubbles of the rows looked at, top - 3 to bottom: what falls on the win.
    std::vector<CellIndex> inSight() const;
    bool rowHasBubble(int row) const;
    // A bubble whose centre lies within a radius of `p`, looked for in the two rows
    // about it, left to right; (-1, -1) when none does or p lies above row 0.
    CellIndex bubbleUnder(Point p) const;
    // The lowest row that holds a bubble, never lower than now.
    void recountBottom();
    // recountBottom, then the board moves into place when it strayed.
    void place();
    // The lowest row is brought back to `lineY` (board units) when it strayed two
    // rows from it; answers how far the board moves, 0 when it stays.
    float placeOnLine(float lineY);
    // The lower edge of the lowest row, in board units.
    Point lowestEdge() const;
    // The highest row still in sight below `screenTop` (board units): walking up from
    // the lowest, the first whose centre lies no more than a radius below it; else 0.
    int topInSight(float screenTop) const;

private:
    using Marks = std::array<std::array<int8_t, kColumns>, kRows>;
    // The most steps a blast had left on reaching each cell.
    using Blast = Marks;

    void fly(Flight& flight, const Shot& shot, ShotOutcome& outcome);
    bool bubbleMoving(Flight& flight, float step, ShotOutcome& outcome);
    bool bubbleCollision(Flight& flight, ShotOutcome& outcome);
    void puncture(CellIndex at, Flight& flight, ShotOutcome& outcome, float when);
    void freeDragon(CellIndex at, ShotOutcome& outcome, float when);
    bool dock(Flight& flight, ShotOutcome& outcome);
    void settle(Flight& flight, ShotOutcome& outcome);
    // The shot takes its cell: the group search, its clearing, then eggs and magic.
    void settleCell(Flight& flight, ShotOutcome& outcome, float settled);
    void changeAround(Flight& flight, ShotOutcome& outcome, float at);
    int searchGroup(CellIndex from, int colour, Marks& marks) const;
    int searchColorBall(Flight& flight, Marks& marks) const;
    void clearGroup(const Flight& flight, const Marks& marks, ShotOutcome& outcome, float at);
    void hatchEggs(Flight& flight, ShotOutcome& outcome, float at);
    void fillBesideEgg(CellIndex cell, Flight& flight, ShotOutcome& outcome, float at);
    void fireMagic(const Flight& flight, ShotOutcome& outcome, float at);
    void paintRow(CellIndex magic, int colour, ShotOutcome& outcome, float at);
    void spreadBlast(CellIndex at, int steps, Blast& blast, std::vector<CellIndex>& reached) const;
    void turn(CellIndex at, int code, ShotOutcome& outcome, ShotEvent::Kind kind, float when);
    // Drops what lost its hold (events from `at`), then wins or settles the board.
    void dropCutOff(ShotOutcome& outcome, float at);
    void drop(const std::vector<CellIndex>& cells, ShotOutcome& outcome, float at);

    std::array<std::array<Cell, kColumns>, kRows> m_cells{};
    int m_top = 0;
    int m_bottom = 0;
    std::array<int, kDragonTypes> m_trapped{};
    int m_freed = 0;
    bool m_won = false;
    bool m_lost = false;
    Placement m_placement;
    // A shot or an egg added a row below the lowest since the board was last placed.
    bool m_rowAdded = false;
};

}  // namespace rules
