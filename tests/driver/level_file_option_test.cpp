// --level-file: the board reads the given file in place of the game's own.
#include <gtest/gtest.h>

#include <fstream>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Each line element is a row of ten cells. In the board dump, the character's code minus 48
// appears: 'a' is 97, so it shows as 49, 'c' shows as 51 and '0' as 0.
const char* const kTinyLevels =
    "<chapters><level id=\"2\" balls=\"12\"><line>a00000000c</line><line>0000000000</line>"
    "<line>0000000000</line></level></chapters>";

TEST(LevelFileOption, TheBoardReadsTheGivenFile) {
    TempDir data, levels;
    std::ofstream(levels.file("tiny.xml")) << kTinyLevels;
    GameRun run = GameRun::start(
        {"--headless", "--script", "-", "--data-dir", data.path(), "--level-file", levels.file("tiny.xml")},
        "launch\nscene board 2\nframes 1\ndump board\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The expected text stops right after "colors":[ so that the colours themselves are left
    // unchecked. Three rows are given, so bottom is 2, the index of the last.
    EXPECT_NE(
        run.out.find("{\"dump\":\"board\",\"level\":2,\"top\":0,\"bottom\":2,\"rows\":[[49,0,0,0,0,0,0,0,0,"
                     "51],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0]],"
                     "\"dragons\":[],\"counts\":[0,0,0,0,0,0,0,0,0,12,0,0,0,0],\"colors\":["),
        std::string::npos)
        << run.out;
}

// Nothing ever writes none.xml in the fresh directory. The empty output shows that the script's
// dump never ran.
TEST(LevelFileOption, AFileThatIsNotThereStopsTheStart) {
    TempDir data;
    GameRun run = GameRun::start(
        {"--headless", "--script", "-", "--data-dir", data.path(), "--level-file", data.file("none.xml")},
        "dump board\n");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--level-file " + data.file("none.xml") + " is not a file"), std::string::npos)
        << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
