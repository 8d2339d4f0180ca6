/*
 * Checks the rules of a shot's flight one by one, without a board or a cannon. The tests follow
 * the order of a flight: moving by a sub-step, cutting a frame into sub-steps, judging contact
 * with a bubble, and choosing the cell to dock in. A last test pins the small lean of a straight
 * shot.
 */
#include "rules/shot_flight.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/bubble_codes.h"

namespace rules {
namespace {

TEST(ShotFlight, ASubStepBouncesOffTheSideWallsAndStopsAtTheCeiling) {
    struct Case {
        const char* name;
        Point from;
        float cos, sin, step;
        Point to;
        float cosAfter;
        bool ceiling;
    };
    const float top = kBoardHeight - kRadius;
    // A step ends where it meets a wall or the ceiling and the rest is dropped. From x 60 the left
    // wall is 10 away out of 24 across, so y gains 0.8 * 10 / 0.6, about 13.3, and the cosine
    // changes sign.
    const Case cases[] = {
        {"straight on", {500, 1000}, 0.6f, 0.8f, 40, {524, 1032}, 0.6f, false},
        {"left wall", {60, 1000}, -0.6f, 0.8f, 40, {50, 1000 + 0.8f * -10 / -0.6f}, 0.6f, false},
        {"right wall", {990, 1000}, 0.6f, 0.8f, 40, {1000, 1000 + 0.8f * 10 / 0.6f}, -0.6f, false},
        {"ceiling", {500, top - 8}, 0.6f, 0.8f, 40, {500 + 0.6f * 8 / 0.8f, top}, 0.6f, true},
    };
    for (const Case& c : cases) {
        Point p = c.from;
        float cos = c.cos;
        EXPECT_EQ(flightSubStep(p, cos, c.sin, c.step), c.ceiling) << c.name;
        EXPECT_FLOAT_EQ(p.x, c.to.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.to.y) << c.name;
        EXPECT_EQ(cos, c.cosAfter) << c.name;
    }
}

TEST(ShotFlight, AFrameIsCutIntoSubStepsShorterThanARadius) {
    struct Case {
        float budget;
        int stopAfter;  // the sub-step that hits, 0 for none
        std::vector<float> steps;
    };
    const Case cases[] = {
        {60, 0, {40, 20}}, {30, 0, {30}}, {120, 0, {40, 40, 40}}, {120, 2, {40, 40}}, {0, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<float> steps;
        // Returning false ends the frame. The count is at least 1 by now, so a stopAfter of 0
        // never matches and the frame runs out its budget.
        flyFrame(c.budget, [&](float step) {
            steps.push_back(step);
            return static_cast<int>(steps.size()) != c.stopAfter;
        });
        EXPECT_EQ(steps, c.steps) << c.budget;
    }
}

TEST(ShotFlight, GlassAndDragonsBurstFartherOutThanABubbleStops) {
    struct Case {
        int code;
        float gap;
        Contact contact;
    };
    // The pairs close in on each limit: glass bursts at 115 but not at 116, and a plain bubble
    // stops the shot at 79.9 but not at 80.
    const Case cases[] = {
        {kGlass, 115, Contact::Bursts}, {kTrappedDragon, 79, Contact::Bursts},
        {kGlass, 116, Contact::None},   {1, 79.9f, Contact::Stops},
        {1, 80, Contact::None},         {kBlueStone, 10, Contact::Stops},
        {kEmpty, 10, Contact::None},
    };
    for (const Case& c : cases) EXPECT_EQ(contactWith(c.code, c.gap), c.contact) << c.code << " at " << c.gap;
}

TEST(ShotFlight, TheStoppedBubbleDocksInTheNearestEmptyCellUpperThenLeftOnTies) {
    const Point between = {(cellCentre(2, 3).x + cellCentre(2, 4).x) / 2, cellCentre(2, 3).y};
    struct Case {
        const char* name;
        Point at;
        int top, bottom;
        CellIndex dock;
    };
    // One row past the bottom is still open for docking: with bottom 5, row 6 is accepted, while a
    // shot down at row 8 gets {-1, -1}, meaning no cell.
    const Case cases[] = {
        {"on a centre", cellCentre(4, 6), 0, 10, {4, 6}},
        {"between two cells", between, 0, 10, {2, 3}},
        {"below the row under the bottom", cellCentre(8, 2), 0, 5, {-1, -1}},
        {"the row under the bottom", cellCentre(6, 2), 0, 5, {6, 2}},
    };
    for (const Case& c : cases) {
        const CellIndex dock = dockingCell(c.at, c.top, c.bottom, [](int, int) { return true; });
        EXPECT_EQ(dock, c.dock) << c.name;
    }
    // With the cell that won the tie taken, the equally near one to its right is chosen.
    const CellIndex taken =
        dockingCell(between, 0, 10, [](int row, int col) { return !(row == 2 && col == 3); });
    EXPECT_EQ(taken, (CellIndex{2, 4}));
}

TEST(ShotFlight, StraightUpLeansByTheGamesRoundingOfPi) {
    const Heading up = headingOf(90);
    // The cosine is just below zero, so the shot drifts left by less than 0.0001 for each unit
    // flown.
    EXPECT_LT(up.cos, 0);
    EXPECT_GT(up.cos, -1e-4f);
    EXPECT_FLOAT_EQ(up.sin, 1);
    EXPECT_FALSE(aboveBoard(cellCentre(3, 0).y + kRowPitch, 3));
    EXPECT_TRUE(aboveBoard(cellCentre(3, 0).y + kRowPitch + 0.01f, 3));
}

}  // namespace
}  // namespace rules
