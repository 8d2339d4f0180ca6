// --level-file: the board reads the given file in place of the game's own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Row 0 has a bubble code at each end. A code is the character less '0', so 'a' (97 - 48) is
// dumped as 49 and 'c' as 51.
const char* const kTinyLevels =
    "<chapters><level id=\"2\" balls=\"12\"><line>a00000000c</line><line>0000000000</line>"
    "<line>0000000000</line></level></chapters>";

// Checks the whole start of the dump, where the three lines of the level come out as rows 0 to 2
// followed by one more empty row, and the 12 balls stand at index 9 of counts.
TEST(LevelFileOption, TheBoardReadsTheGivenFile) {
    TempDir data, levels;
    std::ofstream(levels.file("tiny.xml")) << kTinyLevels;
    GameRun run = GameRun::start(
        {"--headless", "--script", "-", "--data-dir", data.path(), "--level-file", levels.file("tiny.xml")},
        "launch\nscene board 2\nframes 1\ndump board\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(
        run.out.find("{\"dump\":\"board\",\"level\":2,\"top\":0,\"bottom\":2,\"rows\":[[49,0,0,0,0,0,0,0,0,"
                     "51],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0]],"
                     "\"dragons\":[],\"counts\":[0,0,0,0,0,0,0,0,0,12,0,0,0,0],\"colors\":["),
        std::string::npos)
        << run.out;
}

// The game reads numbers and codes as the editor's save checks them: what it
// cannot use is logged once and read the safe way.
TEST(LevelFileOption, NumbersOutOfRangeAndUnknownCodesAreLoggedAndReadSafely) {
    struct Case {
        const char* what;
        const char* attributes;
        const char* row;
        // The count the board must end up with: 99 when the attribute can't be used, else the
        // attribute's own number.
        int balls;
        const char* firstRow;
        const char* log;
    };
    // In the last row '7' gives 7, ':' gives 10 and '`' gives 48, all between the colours (1 to 6)
    // and 'a' (49), so those cells come out as 0 while '1' and 'a' stay. Only the message for the
    // '7' in column 1 is looked for.
    const Case cases[] = {
        {"a ball count too large for an int", "balls=\"99999999999999999999\"", "1100000000", 99,
         "[1,1,0,0,0,0,0,0,0,0]",
         "GameZone: level 2: balls is \"99999999999999999999\", out of range; it plays with 99 balls"},
        {"a negative ball count", "balls=\"-5\"", "1100000000", 99, "[1,1,0,0,0,0,0,0,0,0]",
         "GameZone: level 2: balls is -5, below 0; it plays with 99 balls"},
        {"a ball count with a tail", "balls=\"12x\"", "1100000000", 99, "[1,1,0,0,0,0,0,0,0,0]",
         "GameZone: level 2: balls is \"12x\", not a whole number; it plays with 99 balls"},
        {"codes between the colours and glass", "balls=\"12\"", "17:0`a0000", 12, "[1,0,0,0,0,49,0,0,0,0]",
         "GameZone: level 2 row 0: \"7\" in column 1 is not a bubble; the cell stays empty"},
    };
    for (const Case& c : cases) {
        // New folders for each case, so no saved data or level file carries over from the case
        // before.
        TempDir data, levels;
        std::ofstream(levels.file("tiny.xml")) << "<chapters><level id=\"2\" " << c.attributes << "><line>"
                                               << c.row << "</line></level></chapters>";
        GameRun run = GameRun::start({"--headless", "--script", "-", "--data-dir", data.path(),
                                      "--level-file", levels.file("tiny.xml"), "--seed", "1"},
                                     "launch\nscene board 2\nframes 1\ndump board\ndump log\n");
        ASSERT_EQ(run.exitCode, 0) << c.what << "\n" << run.err;
        Dumps boards = run.dumps("board");
        ASSERT_EQ(boards.size(), 1u) << c.what << "\n" << run.out;
        const rapidjson::Value& board = *boards[0];
        EXPECT_EQ(board["counts"][9].GetInt(), c.balls) << c.what;
        // Colour 1 shows as whatever the permutation makes it; only where bubbles are matters.
        std::string firstRow = "[";
        for (const auto& code : board["rows"][0].GetArray()) {
            // Folds codes 1 to 6 into 1 and leaves the others alone, so a dumped row of 4,4,0
            // compares as 1,1,0, while 49 or a wrongly kept 7 still shows.
            const int shown = code.GetInt() >= 1 && code.GetInt() <= 6 ? 1 : code.GetInt();
            firstRow += (firstRow.size() > 1 ? "," : "") + std::to_string(shown);
        }
        EXPECT_EQ(firstRow + "]", c.firstRow) << c.what;
        Dumps logs = run.dumps("log");
        ASSERT_EQ(logs.size(), 1u) << c.what;
        int said = 0;
        // Adds one for each line equal to the whole expected text, so a message that is missing,
        // worded differently or logged twice fails the check below.
        for (const auto& line : (*logs[0])["lines"].GetArray())
            said += std::string(line.GetString()) == c.log;
        EXPECT_EQ(said, 1) << c.what << "\n" << run.out;
    }
}

// The path lies in a fresh folder and is never created. Standard output must stay empty although
// the script asks for a dump, which shows that the game stops before it runs any command.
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
