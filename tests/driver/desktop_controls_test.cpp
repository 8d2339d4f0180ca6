/*
 * Feeds scripted keys, pad buttons and stick movements to the headless game and checks the aim,
 * the shot, the bubble swap and the popup through the JSON dumps it prints. Most tests put a level
 * in play first, then give the input, then dump, because the same keys must have no effect before
 * play starts. The last test runs no game: it saves and loads window placements directly through
 * one file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game_run.h"
#include "platform/desktop/window_placement.h"
#include "temp_dir.h"

namespace {

// Level 5 in play: its skip animation tapped and the start sequence over.
const std::string kInPlay = "launch\nwait 4\nscene game 5\nframes 1\ntap 640 350\nwait 1.2\n";

// The closing dump makes the last element the state after the commands, while a dump inside them
// comes earlier in the list. The exit code gets EXPECT because gtest's ASSERT macros need a void
// function, so callers check the size before indexing.
Dumps framesAfter(const std::string& commands) {
    TempDir data;
    GameRun run = GameRun::start({"--headless", "--data-dir", data.path(), "--script", "-"},
                                 kInPlay + commands + "dump frame\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.dumps("frame");
}

struct TurnCase {
    const char* commands;
    float lowest;
    float highest;
};

// Half a second of turning: 35 degrees, 6 with Shift; the pad's stick and d-pad alike.
TEST(DesktopControls, HeldTurnsMoveTheAimAndShowTheLine) {
    // The aim starts at 90 and turning right lowers it: 30 frames give 90 - 35 = 55, inside 53 to
    // 57, and with Shift 90 - 6 = 84. Half stick to the left adds about half of 35. The 600-frame
    // holds run into the stops at 15 and 165, which the aim must not pass.
    const TurnCase cases[] = {
        {"press right 30\n", 53, 57},       {"press left 30\n", 123, 127},
        {"press shift+right 30\n", 82, 86}, {"press pad-right 30\n", 53, 57},
        {"stick 1 30\n", 53, 57},           {"stick -0.5 30\n", 106, 110},
        {"press left 600\n", 164.9f, 165},  {"press right 600\n", 15, 15.1f},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.commands);
        Dumps frames = framesAfter(c.commands);
        ASSERT_EQ(frames.size(), 1u);
        const auto& frame = *frames[0];
        EXPECT_GE(frame["aimAngle"].GetFloat(), c.lowest);
        EXPECT_LE(frame["aimAngle"].GetFloat(), c.highest);
        EXPECT_TRUE(frame["lineShown"].GetBool());
    }
}

// Turning first matters: straight up has a cosine of 0, so a shot that ignored the aim would fail
// the 0.2 bound. The board is dumped one frame after the key, while the bubble is still in flight.
TEST(DesktopControls, FireKeysShootWhereTheCannonPoints) {
    for (const char* key : {"space", "up", "pad-a"}) {
        SCOPED_TRACE(key);
        TempDir data;
        GameRun run = GameRun::start({"--headless", "--data-dir", data.path(), "--script", "-"},
                                     kInPlay + "press right 20\npress " + key + "\nframes 1\ndump board\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto boards = run.dumps("board");
        ASSERT_EQ(boards.size(), 1u);
        const auto& flying = (*boards[0])["flying"];
        ASSERT_TRUE(flying.IsObject());
        // Turned right of straight up.
        EXPECT_GT(flying["cos"].GetFloat(), 0.2f);
    }
}

TEST(DesktopControls, ButtonsTapTheFramesControls) {
    for (const char* key : {"tab", "down", "pad-x"}) {
        SCOPED_TRACE(key);
        // The first dump records the pair before the press and the helper's own dump the pair
        // after it, so the checks below compare them crosswise.
        Dumps frames = framesAfter(std::string("dump frame\npress ") + key + "\nwait 1\n");
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ((*frames[1])["current"].GetInt(), (*frames[0])["next"].GetInt());
        EXPECT_EQ((*frames[1])["next"].GetInt(), (*frames[0])["current"].GetInt());
    }
    for (const char* key : {"p", "pad-start"}) {
        SCOPED_TRACE(key);
        Dumps frames = framesAfter(std::string("press ") + key + "\nwait 0.5\n");
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_TRUE((*frames[0])["popupOpen"].GetBool());
    }
}

// Before play and over a popup, keys that aim or tap do nothing.
TEST(DesktopControls, KeysWaitForPlay) {
    // The skip animation is not tapped here, so the keys arrive one frame into the scene.
    TempDir data;
    GameRun run =
        GameRun::start({"--headless", "--data-dir", data.path(), "--script", "-"},
                       "launch\nwait 4\nscene game 5\nframes 1\npress space\npress right 20\ndump board\n"
                       "dump frame\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE((*run.dumps("board")[0])["flying"].IsNull());
    EXPECT_FLOAT_EQ((*run.dumps("frame")[0])["aimAngle"].GetFloat(), 90);
}

TEST(DesktopControls, AnUnknownKeyStopsTheScript) {
    GameRun run = GameRun::start({"--headless", "--script", "-"}, "press f13\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("no key or button is called \"f13\""), std::string::npos) << run.err;
}

TEST(WindowPlacement, KeptBetweenRunsAndBadFilesGiveNone) {
    TempDir dir;
    const std::string path = dir.file("window.json");
    EXPECT_FALSE(desktop::WindowPlacement::load(path));
    // The extra parentheses keep the macro from splitting the braced list at its commas. The
    // negative x checks that a position left of the origin survives.
    ASSERT_TRUE((desktop::WindowPlacement{-40, 30, 540, 1170, true}.save(path)));
    auto kept = desktop::WindowPlacement::load(path);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->x, -40);
    EXPECT_EQ(kept->y, 30);
    EXPECT_EQ(kept->width, 540);
    EXPECT_EQ(kept->height, 1170);
    EXPECT_TRUE(kept->fullScreen);

    // Nested far deeper than the stack would take in recursion.
    const std::string bad[] = {
        "",
        "not json",
        std::string(150'000, '['),
        "{\"x\":" + std::string(150'000, '{'),
        "[1,2]",
        R"({"x":0,"y":0,"width":5,"height":700})",
        R"({"x":0,"y":0,"width":500,"height":99999})",
        R"({"x":"a","y":0,"width":500,"height":700})",
        R"({"y":0,"width":500,"height":700})",
    };
    for (const std::string& text : bad) {
        SCOPED_TRACE(text.substr(0, 40));
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // load reads it.
        std::ofstream(path, std::ios::trunc) << text;
        EXPECT_FALSE(desktop::WindowPlacement::load(path));
    }
}

}  // namespace
