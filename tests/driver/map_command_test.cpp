// The driver's scene openers for the title screen and the level map.
#include <gtest/gtest.h>

#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Each bad command sits between a launch and a dump. The run must name the faulty line and stop
// before the dump prints anything.
TEST(MapCommand, BadArgumentsStopTheRunWithTheReason) {
    struct Case {
        std::string line, error;
    };
    // The values lie just past the limits: 0 and 202 around 1 to 201, 2 above 1, -1 below 0. The
    // usage cases have two of the three arguments, or one too many.
    const Case cases[] = {
        {"scene map 0 1 0", "LEVEL must be a whole number from 1 to 201, not \"0\""},
        {"scene map 202 1 0", "LEVEL must be a whole number from 1 to 201, not \"202\""},
        {"scene map 5 2 0", "OPEN must be a whole number from 0 to 1, not \"2\""},
        {"scene map 5 1 -1", "COINS must be a whole number from 0 to 2147483647, not \"-1\""},
        {"scene map 5 1", "usage: scene map [LEVEL OPEN COINS]"},
        {"scene title x", "usage: scene title"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TempDir data;
        GameRun run = GameRun::start({"--headless", "--script", "-", "--data-dir", data.path()},
                                     "launch\n" + c.line + "\ndump scene\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("line 2 \"" + c.line + "\": " + c.error), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("\"dump\":\"scene\""), std::string::npos);
    }
}

// The position is set before the map opens and read from the store after the title has replaced
// it. Had the opening or the leaving reset the scroll, the stored value would no longer be 20680.
TEST(MapCommand, TheMapComesBackWhereItWasLeft) {
    TempDir data;
    // Scrolled a page up from the bottom, then left: the next plain opening is there again.
    GameRun run = GameRun::start({"--headless", "--script", "-", "--data-dir", data.path()},
                                 "launch\nwait 4\nset locknum int 40\nset LevelPos float 20680\nscene map\n"
                                 "frames 1\nscene title\nframes 1\ndump store\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"LevelPos\":20680"), std::string::npos) << run.out;
}

}  // namespace
