// The back key on each screen before the game, through the real program.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// The type of the running scene's first layer in the last scene dump.
std::string screenOf(const GameRun& run) {
    std::string type;
    for (const auto& dump : run.dumps("scene")) {
        const auto& scene = (*dump)["scene"];
        if (!scene.IsObject()) continue;
        const auto& children = scene["children"];
        type = children.Empty() ? "" : children[0]["type"].GetString();
    }
    return type;
}

TEST(ScreensBackKey, LeavesTheMapAndItsPopupForTheTitleWhichOnlyAsksTheHost) {
    struct Case {
        const char* screen;
        std::string script;
        int exits;
        bool popup;
    };
    const Case cases[] = {
        {"title", "scene title\nframes 1\n", 1, false},
        {"map", "scene map\nframes 1\n", 0, false},
        {"popup over the map", "scene map\nframes 1\ntap 400 115\nframes 1\n", 0, true},
        // Still blocked for touches, its popup not yet open: the key leaves all the same.
        {"map opening with a level", "scene map 2 1 0\nframes 1\n", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        TempDir data;
        GameRun run = GameRun::start({"--headless", "--script", "-", "--data-dir", data.path()},
                                     "launch\nwait 4\nset locknum int 6\n" + c.script +
                                         "dump scene\nkey back\nwait 2\ndump scene\ndump host\ndump store\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(screenOf(run), "StartScene");
        EXPECT_EQ(count(run.out, R"("eventcode":"EXIT")"), c.exits);
        EXPECT_EQ(count(run.out, R"("type":"TargetLayer")"), c.popup ? 1 : 0);
        // Leaving the map keeps where it was; the title screen stores nothing.
        EXPECT_EQ(run.out.find("\"LevelPos\":") != std::string::npos, c.exits == 0);
    }
}

}  // namespace
