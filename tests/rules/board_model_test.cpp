/*
 * Plays shots on boards written as rows of characters and compares the outcome, the events and the
 * board left behind with what is expected. playShot runs a whole shot; launch, advance, dockAt,
 * settleShot and blast take its stages one at a time, and the tests check that both ways follow
 * the same rules. Other tests cover hanging, placing, the limits of the screen and the points. A
 * scripted game, reduced to a hash, guards the behaviour as a whole.
 */
#include "rules/board_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rules/board_advance.h"
#include "rules/shot_points.h"

namespace rules {
namespace {

using Rows = std::vector<std::string>;
using Kind = ShotEvent::Kind;

// Straight up at x, from well below the lowest row.
BoardModel::Shot upAt(const BoardModel& board, float x, int code) {
    // Heights grow upwards, so taking 600 away puts the start below the lowest row; 90 degrees is
    // straight up.
    return {{x, cellCentre(board.bottom(), 0).y - 600}, 90, code};
}

// The board as text, from row 0 down to the lowest row in play. The number of rows is therefore
// part of what a comparison checks, not just their content.
Rows layout(const BoardModel& board) {
    Rows rows;
    for (int row = 0; row <= board.bottom(); ++row) {
        std::string text;
        for (int col = 0; col < kColumns; ++col) text += characterOf(board.code(row, col));
        rows.push_back(text);
    }
    return rows;
}

std::vector<Kind> kinds(const ShotOutcome& outcome) {
    std::vector<Kind> all;
    for (const ShotEvent& e : outcome.events) all.push_back(e.kind);
    return all;
}

// Null when no such event happened. The pointer leads into the outcome's own list, so the outcome
// must outlive it.
const ShotEvent* first(const ShotOutcome& outcome, Kind kind) {
    for (const ShotEvent& e : outcome.events)
        if (e.kind == kind) return &e;
    return nullptr;
}

struct ShotCase {
    const char* name;
    Rows rows;
    int code;
    float x;  // shot straight up here
    CellIndex dock;
    int matched;
    int punctured;
    bool won;
    Rows after;
};

TEST(BoardModel, AShotFliesDocksSettlesAndDropsWhatItCutOff) {
    // A win clears the whole board, which is why both winning cases end in zeros. The matched
    // count includes the shot but not what it changes: the stone at {1, 0} turns to 2 beside a
    // burst of three and stays, and the hatched egg fills four cells around it while matched is 1.
    // The magic row turns to colour 1, the shot's own 4 included.
    const ShotCase cases[] = {
        {"a pair and the shot clear, the dragon hanging from them is freed",
         {"1100000000", "b000000000"},
         1,
         300,
         {0, 2},
         3,
         0,
         true,
         {"0000000000", "0000000000"}},
        {"a bubble of another colour only docks",
         {"2200000000", "b000000000"},
         1,
         300,
         {0, 2},
         1,
         0,
         false,
         {"2210000000", "b000000000"}},
        {"a shot bursts the dragon it passes and flies on",
         {"1111111111", "0000b00000", "0000000000"},
         2,
         450,
         {1, 3},
         1,
         1,
         true,
         {"0000000000", "0000000000", "0000000000"}},
        {"glass lets the shot through; the dragon behind it stays",
         {"1111111111", "b000a00000", "0000000000"},
         2,
         450,
         {1, 3},
         1,
         1,
         false,
         {"1111111111", "b002000000"}},
        {"straight up into an empty board docks under the ceiling",
         {"0000000000"},
         1,
         550,
         {0, 5},
         1,
         0,
         false,
         {"0000010000"}},
        {"glass in the way bursts and the shot settles where it stood",
         {"1111111111", "11111a111b"},
         2,
         600,
         {1, 5},
         1,
         1,
         false,
         {"1111111111", "111112111b"}},
        {"a blue stone beside a group turns to its colour",
         {"1111111111", "d220000000", "b000000000"},
         2,
         400,
         {1, 3},
         3,
         0,
         false,
         {"1111111111", "2000000000", "b000000000"}},
        {"a colour ball takes the lower colour of two as large groups",
         {"0110220000", "0000b00000"},
         kColorBall,
         350,
         {0, 3},
         3,
         0,
         false,
         {"0000220000", "0000b00000"}},
        {"a colour ball that finds no group stays one",
         {"0120000000", "0b00000000"},
         kColorBall,
         550,
         {0, 5},
         0,
         0,
         false,
         {"01200" + std::string(1, characterOf(kColorBall)) + "0000", "0b00000000"}},
        {"eggs beside the shot hatch into its colour and fill the cells around them",
         {"1111111111", "0000e0000b"},
         2,
         400,
         {1, 3},
         1,
         0,
         false,
         {"1111111111", "000222000b", "0000220000"}},
        {"magic beside the shot paints its row but for glass and dragons",
         {"2222222222", "3a3f033b33"},
         4,
         500,
         {1, 4},
         1,
         0,
         false,
         {"2222222222", "1a11111b11"}},
    };
    for (const ShotCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardModel board = BoardModel::fromRows(c.rows);
        const ShotOutcome outcome = board.playShot(upAt(board, c.x, c.code));
        EXPECT_EQ(outcome.dock, c.dock);
        EXPECT_EQ(outcome.matched, c.matched);
        EXPECT_EQ(outcome.punctured, c.punctured);
        EXPECT_EQ(board.won(), c.won);
        // Without a win, empty rows at the bottom are dropped from play: the glass case starts
        // with three rows and ends with two. The egg case grows from two rows to three.
        EXPECT_EQ(layout(board), c.after);
    }
}

TEST(BoardModel, ABombIsOnlyFlownToWhereItLands) {
    for (const int bomb : {kFireBomb, kLightBomb}) {
        SCOPED_TRACE(bomb);
        BoardModel board = BoardModel::fromRows({"1100000000", "b000000000"});
        // For a bomb playShot ends with the docking. The landing cell stays empty, nothing is
        // matched, and the blast is left to a separate call.
        const ShotOutcome outcome = board.playShot(upAt(board, 300, bomb));
        EXPECT_EQ(outcome.dock, (CellIndex{0, 2}));
        EXPECT_EQ(outcome.matched, 0);
        EXPECT_EQ(kinds(outcome), std::vector<Kind>{Kind::Docked});
        EXPECT_EQ(layout(board), (Rows{"1100000000", "b000000000"}));
    }
}

// Settled step by step, the shot's changes start at moment 0 and what they cut
// off still hangs: the hanging check is the caller's next step.
TEST(BoardModel, ASettlingOnItsOwnLeavesTheHangingCheckToTheCaller) {
    for (const int code : {1, kColorBall}) {
        SCOPED_TRACE(code);
        BoardModel board = BoardModel::fromRows({"1100000000", "b000000000"});
        // The shot is placed at {0, 2} without a flight. With the pair beside it, both a plain 1
        // and a colour ball make a group of three.
        const ShotOutcome outcome = board.settleShot({0, 2}, code, {});
        EXPECT_EQ(outcome.matched, 3);
        EXPECT_EQ(outcome.shotCode, 1) << "a colour ball hands on the colour it took";
        ASSERT_FALSE(outcome.events.empty());
        EXPECT_EQ(outcome.events[0].kind, Kind::Settled);
        EXPECT_EQ(outcome.events[0].at, 0);
        EXPECT_EQ(layout(board), (Rows{"0000000000", "b000000000"}));
        // cutOff names the hanging dragon but leaves it on the board, so the level is not won
        // until the caller lets it fall.
        EXPECT_EQ(board.cutOff(), (std::vector<CellIndex>{{1, 0}}));
        EXPECT_FALSE(board.won());
    }
}

// The board flies its shot a frame at a time; it meets what a whole shot meets.
TEST(BoardModel, AShotFlownFrameByFrameMeetsWhatTheWholeShotMeets) {
    struct Case {
        const char* name;
        Rows rows;
        float x;
        float angle;
        bool passesNothing;
    };
    const Case cases[] = {
        {"straight into a row", {"1111111111"}, 450, 90, true},
        {"through glass and a dragon on its way", {"1111111111", "000ab00000", "0000000000"}, 450, 90, false},
        {"off the left wall through glass", {"1111111111", "a000000000", "0000000000"}, 300, 120, false},
        {"over an empty board to the ceiling", {"0000000000"}, 500, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardModel whole = BoardModel::fromRows(c.rows);
        BoardModel::Shot shot = upAt(whole, c.x, 1);
        shot.angle = c.angle;
        const ShotOutcome expected = whole.playShot(shot);

        // Built afresh from the rows, because playing the whole shot has already changed the other
        // board.
        BoardModel board = BoardModel::fromRows(c.rows);
        BoardModel::Flight flight = BoardModel::launch(shot.start, headingOf(c.angle), 1);
        ShotOutcome passed;
        // The same limit on frames and the same step as in the whole shot. The flight ends on a
        // hit or when it leaves the board, and only a hit has a cell to dock in, which the
        // assertion below makes sure of.
        for (int frame = 0; frame < shot.mostFrames && !flight.hit && !flight.left; ++frame)
            board.advance(flight, shot.frameStep, passed);
        ASSERT_TRUE(flight.hit);
        EXPECT_EQ(board.dockAt(flight.at), expected.dock);
        // What the whole shot met before it docked.
        std::vector<ShotEvent> passing;
        for (std::size_t i = 0; i < expected.events.size() && expected.events[i].kind != Kind::Docked; ++i)
            passing.push_back(expected.events[i]);
        // The events are wrapped in an outcome just so that kinds can read them.
        EXPECT_EQ(kinds(passed), kinds({{}, 0, 0, 0, passing}));
        // Bounded by the shorter list, as a mismatch in the check above does not stop the test.
        for (std::size_t i = 0; i < std::min(passed.events.size(), passing.size()); ++i) {
            EXPECT_EQ(passed.events[i].cell, passing[i].cell);
            EXPECT_EQ(passed.events[i].points, passing[i].points);
        }
        EXPECT_EQ(passing.empty(), c.passesNothing);
        EXPECT_EQ(flight.punctured.size(), static_cast<std::size_t>(expected.punctured));
    }
}

// Glass and dragons in a bomb's reach burst as in passing, ranked after what the
// shot burst on its way; the rest of the reach is the blast's to clear.
TEST(BoardModel, ABombsBlastBurstsGlassAndDragonsAndNamesTheRest) {
    BoardModel board = BoardModel::fromRows({"1a1b000000", "0000000000"});
    BoardModel::Flight flight = BoardModel::launch({0, 0}, headingOf(90), kFireBomb);
    // Ranks count on from what the flight has burst already, so with one entry here the glass is
    // paid as the second burst and the dragon as the third.
    flight.punctured = {19};  // one glass burst on the way
    ShotOutcome outcome;
    const std::vector<CellIndex> cleared = board.blast(flight, {0, 0}, 5, outcome);
    // The blast runs along the row until the empty cell at {0, 4}. The plain bubbles it reached
    // are returned but still stand on the board, as the layout at the end shows; clearing them is
    // up to the caller.
    EXPECT_EQ(cleared, (std::vector<CellIndex>{{0, 0}, {0, 2}}));
    EXPECT_EQ(kinds(outcome), (std::vector<Kind>{Kind::Punctured, Kind::DragonFreed, Kind::Punctured}));
    EXPECT_EQ(outcome.events[0].cell, (CellIndex{0, 1}));
    EXPECT_EQ(outcome.events[0].points, burstPoints(2));
    EXPECT_EQ(outcome.events[2].cell, (CellIndex{0, 3}));
    EXPECT_EQ(outcome.events[2].points, burstPoints(3));
    EXPECT_EQ(board.trapped(), 0);
    EXPECT_EQ(flight.punctured.size(), 3u);
    EXPECT_EQ(layout(board), (Rows{"1010000000", "0000000000"}));
}

// A blast loses a step per cell and never crosses an empty one.
TEST(BoardModel, ABlastReachesAsFarAsItsStepsAndTheBubblesGo) {
    struct Case {
        Rows rows;
        int steps;
        std::vector<CellIndex> reached;
    };
    // The starting cell uses up the first step, so one step reaches that cell alone and three
    // reach two more. In the last row the gap in column 1 ends the blast with four steps unused.
    const Case cases[] = {
        {{"1111111111"}, 1, {{0, 0}}},
        {{"1111111111"}, 3, {{0, 0}, {0, 1}, {0, 2}}},
        {{"1011111111"}, 5, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(BoardModel::fromRows(c.rows).blastReach({0, 0}, c.steps), c.reached);
    }
}

// A dragon fired from the cannon was never trapped: freeing it frees no trapped one.
TEST(BoardModel, ADragonFromTheCannonCountsDownNoTrappedDragon) {
    // The dragon at {1, 9} has nothing above it, yet it is still there after the first shot, which
    // only docks. It goes with the second, whose burst of three also cuts off the dragon fired
    // from the cannon.
    BoardModel board = BoardModel::fromRows({"1100000000", "000000000b"});
    const ShotOutcome docked = board.playShot(upAt(board, 200, kTrappedDragon));
    ASSERT_EQ(docked.dock, (CellIndex{1, 1}));
    EXPECT_EQ(board.trapped(), 1);
    const ShotOutcome cleared = board.playShot(upAt(board, 300, 1));
    EXPECT_EQ(cleared.matched, 3);
    // Both dragons count as freed, but just one was trapped. Taking the fired one off the trapped
    // count too would push a type below zero, which the loop over the types would catch.
    EXPECT_EQ(board.freed(), 2);
    for (int type = 1; type <= kDragonTypes; ++type) EXPECT_EQ(board.trapped(type), 0) << type;
    EXPECT_TRUE(board.won());
}

TEST(BoardModel, NoShotIsTakenOnceTheLevelIsOverOrAimedDown) {
    BoardModel board = BoardModel::fromRows({"1100000000", "b000000000"});
    BoardModel::Shot down = upAt(board, 300, 1);
    down.angle = -90;
    // Row -1 in the dock is the sign that no shot was taken.
    EXPECT_EQ(board.playShot(down).dock.row, -1);
    board.setOver(false, true);
    // The same shot would clear the pair and free the dragon on an open level, so the unchanged
    // board comes from the level being over.
    const ShotOutcome outcome = board.playShot(upAt(board, 300, 1));
    EXPECT_EQ(outcome.dock.row, -1);
    EXPECT_TRUE(outcome.events.empty());
    EXPECT_EQ(layout(board), (Rows{"1100000000", "b000000000"}));
}

// The events come in the order the board shows them, with their moments.
TEST(BoardModel, AClearingsEventsComeInOrderWithTheirPointsAndMoments) {
    BoardModel board = BoardModel::fromRows({"1111111111", "0110000000", "0000000000", "0000000000"});
    board.setCell({2, 1}, kEmpty);
    board.setCell({1, 1}, 2);
    board.setCell({1, 2}, 2);
    board.setCell({2, 2}, 3);  // hangs from the pair only
    // There is no dragon in these rows, so the clearing wins the level as well and its events run
    // on to the fall of the remaining board.
    const ShotOutcome outcome = board.playShot(upAt(board, 350, 2));
    ASSERT_EQ(outcome.matched, 3);
    const ShotEvent* docked = first(outcome, Kind::Docked);
    const ShotEvent* settled = first(outcome, Kind::Settled);
    ASSERT_TRUE(docked && settled);
    EXPECT_FLOAT_EQ(settled->at, docked->at + 0.1f);
    std::vector<int> points;
    float last = settled->at;
    for (const ShotEvent& e : outcome.events) {
        if (e.kind != Kind::Burst) continue;
        // Bursts may share a moment but must not go back in time; last moves along with each one
        // and starts at the settling.
        EXPECT_GE(e.at, last);
        last = e.at;
        points.push_back(e.points);
    }
    EXPECT_EQ(points, (std::vector<int>{burstPoints(1), burstPoints(2), burstPoints(3)}));
    // The second burst of a clearing charges the skill.
    const std::vector<Kind> all = kinds(outcome);
    EXPECT_EQ(std::count(all.begin(), all.end(), Kind::SkillCharge), 1);
    const ShotEvent* falls = first(outcome, Kind::CutOff);
    ASSERT_TRUE(falls);
    EXPECT_EQ(falls->cell, (CellIndex{2, 2}));
    EXPECT_FLOAT_EQ(falls->at, settled->at + 0.1f);
    // On the win the rest of the board falls a second later.
    const auto won = std::find(all.begin(), all.end(), Kind::Won);
    ASSERT_NE(won, all.end());
    const ShotEvent& winEvent = outcome.events[static_cast<std::size_t>(won - all.begin())];
    const ShotEvent& lastFall = outcome.events.back();
    EXPECT_EQ(lastFall.kind, Kind::CutOff);
    // The event list ends with the last bubble to fall, so comparing it with the win covers the
    // delay. The empty cell checked next shows that the top row came down too.
    EXPECT_GE(lastFall.at, winEvent.at + 1);
    EXPECT_EQ(board.code(0, 0), kEmpty);
}

struct CutOffCase {
    const char* name;
    Rows rows;
    int top;
    std::vector<CellIndex> falling;
};

TEST(BoardModel, WhatNoLongerHangsFromTheSeedRowFalls) {
    // In the third case the bubble at {1, 0} touches nothing, but with the top at 5 it lies out of
    // the check's reach and is not listed. The full row 3 counts as held and keeps {4, 0} up,
    // which leaves {6, 9} as the one that falls.
    const CutOffCase cases[] = {
        {"a bubble with nothing above it", {"1111111111", "0000000000", "1000000000"}, 0, {{2, 0}}},
        {"held through a chain", {"1111111111", "1000000000", "1000000000"}, 0, {}},
        {"rows above top - 3 are never looked at",
         {"0000000000", "1000000000", "0000000000", "1111111111", "1000000000", "0000000000", "0000000001"},
         5,
         {{6, 9}}},
    };
    for (const CutOffCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardModel board = BoardModel::fromRows(c.rows);
        // Changes the top alone; the lowest row stays as fromRows found it.
        board.setRows(c.top, board.bottom());
        EXPECT_EQ(board.cutOff(), c.falling);
    }
}

struct PlaceCase {
    const char* name;
    int lineRow;  // the line sits on this row's centre
    bool firstMove;
    int top;
    int rowsMoved;
};

TEST(BoardModel, TheBoardMovesIntoPlaceOnlyWhenItsLowestRowStrayedTwoRows) {
    // Row 15 is the lowest in play, so a line on row 13 is two rows off and still tolerated, while
    // rows 12 and 18 are three off. Whenever the board moves, the top goes from 7 to 7 - 3 = 4,
    // whichever side of the line it was on.
    const PlaceCase cases[] = {
        {"on its line", 15, false, 7, 0},
        {"two rows below the line", 13, false, 7, 0},
        {"three rows below the line, only a first move raises it", 12, false, 7, 0},
        {"three rows below the line on the first move", 12, true, 4, 3},
        {"three rows above the line", 18, false, 4, 3},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardModel board = BoardModel::fromRows(Rows(16, "1111111111"));
        board.setRows(7, 15);
        board.setPlacement({cellCentre(c.lineRow, 0).y, c.firstMove});
        // Copied before place() changes the board, so that placeOnLine starts from the same
        // position and both ways can be compared.
        BoardModel moved = board;
        board.place();
        EXPECT_EQ(board.top(), c.top);
        const float distance = moved.placeOnLine(cellCentre(c.lineRow, 0).y);
        // The distance is positive whether the board goes up or down, so the sign does not tell
        // the direction.
        EXPECT_NEAR(distance, static_cast<float>(c.rowsMoved) * kRowPitch, 0.01f);
        EXPECT_EQ(moved.top(), c.top);
        if (c.firstMove) {
            EXPECT_EQ(moved.placeOnLine(cellCentre(c.lineRow, 0).y), 0) << "only the first move raises";
        }
    }
}

// The pink dragon's finger picks a bubble, never an empty cell; the left one on a tie.
TEST(BoardModel, TheBubbleUnderAPointIsTheFirstWithinARadius) {
    // One radius to the right of {0, 3} is the midpoint between it and {0, 4}, and the left bubble
    // wins. A miss is answered with {-1, -1}, both for an empty cell and for a point just above
    // the top row's centre.
    const BoardModel board = BoardModel::fromRows({"1111111111", "0100000000"});
    const Point c03 = cellCentre(0, 3);
    const std::pair<Point, CellIndex> cases[] = {
        {c03, {0, 3}},
        {{c03.x + kRadius, c03.y}, {0, 3}},
        {cellCentre(1, 5), {-1, -1}},
        {cellCentre(1, 1), {1, 1}},
        {{c03.x, c03.y + 1}, {-1, -1}},
    };
    for (const auto& [p, cell] : cases) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        EXPECT_EQ(board.bubbleUnder(p), cell);
    }
}

// The highest row in play is the highest still on the screen.
TEST(BoardModel, TheTopRowIsTheHighestInSight) {
    BoardModel board = BoardModel::fromRows(Rows(16, "1111111111"));
    const float rowFive = cellCentre(5, 0).y;
    // Row 5 is the top as long as the screen ends no higher than the row's upper edge, one radius
    // above its centre; one unit more brings in row 4. A screen reaching above the board gives 0,
    // not a negative row.
    const std::pair<float, int> cases[] = {
        {rowFive + kRadius, 5},
        {rowFive + kRadius + 1, 4},
        {rowFive, 5},
        {kBoardHeight + kRowPitch, 0},
    };
    for (const auto& [screenTop, top] : cases) {
        SCOPED_TRACE(screenTop);
        EXPECT_EQ(board.topInSight(screenTop), top);
    }
    EXPECT_EQ(board.lowestEdge().y, cellCentre(15, 0).y - kRadius);
}

TEST(BoardModel, TheBoardComesDownAndEndsTheLevelAtItsLines) {
    struct Case {
        float edge;
        bool alert;
        bool lost;
    };
    // Both lines belong to the zone below them: 600 already raises the alert while 600.1 does not,
    // and 450 loses the level while 450.1 does not. A lost board is on alert as well.
    const Case cases[] = {
        {600.1f, false, false}, {600, true, false}, {450.1f, true, false}, {450, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        EXPECT_EQ(edgeReach(c.edge).alert, c.alert);
        EXPECT_EQ(edgeReach(c.edge).lost, c.lost);
    }
    // With the first argument equal, going from 10 to 11 raises the result from 9 to 10.8, a
    // factor of 1.2.
    EXPECT_FLOAT_EQ(descentIn(1, 10), 9);
    EXPECT_FLOAT_EQ(descentIn(1, 11), 10.8f);
}

TEST(BoardModel, TheLowestRowIsRecountedAfterADrop) {
    BoardModel board = BoardModel::fromRows({"1111111111", "0000000000", "0000000000"});
    // fromRows counts the rows it is given, empty ones included, so the lowest is 2 until the
    // recount finds row 0.
    EXPECT_EQ(board.bottom(), 2);
    board.recountBottom();
    EXPECT_EQ(board.bottom(), 0);
}

// FNV-1a over the board and every event: the same script gives the same game.
uint64_t hashOf(const BoardModel& board, const std::vector<ShotOutcome>& outcomes) {
    uint64_t h = 1469598103934665603ull;
    const auto mix = [&](int64_t v) {
        // Takes the value byte by byte from the low end, so the hash does not depend on the byte
        // order of the machine.
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    };
    // Goes over the full grid, not just the rows in play, so a bubble left outside them changes
    // the hash too. Multiplying by 8 leaves the low three bits for the dragon.
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < kColumns; ++col) mix(board.code(row, col) * 8 + board.cell(row, col).dragon);
    for (const int v : {board.top(), board.bottom(), board.trapped(), board.freed(), int(board.won())})
        mix(v);
    for (const ShotOutcome& o : outcomes)
        for (const ShotEvent& e : o.events) {
            mix(static_cast<int>(e.kind));
            mix(e.cell.row * kColumns + e.cell.col);
            mix(e.code);
            mix(e.points);
            // Cut to thousandths, so that small rounding differences in the moments rarely reach
            // the hash.
            mix(static_cast<int64_t>(e.at * 1000));
        }
    return h;
}

// Turns across the board with the five colours and now and then a colour ball.
std::vector<ShotOutcome> playScript(BoardModel& board, int from, int to) {
    std::vector<ShotOutcome> outcomes;
    for (int i = from; i < to; ++i) {
        // Read again for each shot, because the lowest row moves as bubbles dock and fall.
        const Point start = cellCentre(board.bottom(), 4);
        // Shots 6, 13 and 20 are colour balls. The others step through the colours by threes:
        // shots 0 to 4 are 1, 4, 2, 5 and 3.
        const int code = i % 7 == 6 ? kColorBall : 1 + (i * 3) % 5;
        const BoardModel::Shot shot{
            {start.x + 50, start.y - 700}, 52.0f + 9.5f * static_cast<float>((i * 7) % 9), code};
        outcomes.push_back(board.playShot(shot));
    }
    return outcomes;
}

// Groups, drops, a magic row, an egg, dragons burst in passing and the win.
TEST(BoardModel, AScriptedGameEndsInTheSameStateEveryTime) {
    const Rows rows = {"1111222233", "1111222233", "33b3444411", "3333444411",
                       "5555e11122", "5555f11122", "22d2a33b33", "2222333333"};
    BoardModel whole = BoardModel::fromRows(rows);
    const std::vector<ShotOutcome> outcomes = playScript(whole, 0, 25);
    EXPECT_TRUE(whole.won());
    // Copied halfway, a board plays on as the one it was copied from.
    BoardModel halves = BoardModel::fromRows(rows);
    std::vector<ShotOutcome> split = playScript(halves, 0, 12);
    BoardModel copy = halves;
    // The copy goes on at number 12, where the first half stopped. A copy that lost some state
    // would end in a different hash.
    const std::vector<ShotOutcome> rest = playScript(copy, 12, 25);
    split.insert(split.end(), rest.begin(), rest.end());
    EXPECT_EQ(hashOf(whole, outcomes), hashOf(copy, split));
    // Recorded from the game's rules; a change here is a change of the game.
    EXPECT_EQ(hashOf(whole, outcomes), 1842268284614825303ull);
}

TEST(BoardModel, BurstsAndDropsPayByTheirRank) {
    // The first burst pays 10, the second to fourth 20, the fifth to seventh 30; the list is
    // indexed by n - 1 because ranks start at 1.
    const int expected[] = {10, 20, 20, 20, 30, 30, 30, 40, 40, 50, 60, 60};
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(burstPoints(n), expected[n - 1]) << n;
    // The pairs sit on both sides of the steps from 4 to 5, 9 to 10 and 19 to 20. From 20 on the
    // pay stays at 500, even for the 300th.
    const std::pair<int, int> cases[] = {{1, 100},  {4, 100},  {5, 200},  {9, 200},  {10, 300},
                                         {19, 400}, {20, 500}, {24, 500}, {300, 500}};
    for (auto [n, points] : cases) EXPECT_EQ(dropPoints(n), points) << n;
}

}  // namespace
}  // namespace rules
