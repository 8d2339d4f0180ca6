// How the editor is asked for, on the command line and in a script, and what
// it says to a request it cannot meet.
#include <gtest/gtest.h>

#include <fstream>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Level 3 is the only one and has a single row. So levels 4 and 9 are missing, removing row 0
// would leave no row, and a row can be inserted only at 0 or 1.
const char* const kOneLevel =
    "<?xml version=\"1.0\"?>\n<chapters>\n    <level id=\"3\" balls=\"20\" ratio=\"0.9\">\n"
    "        <line>11b2200000</line>\n    </level>\n</chapters>\n";

// One start of the game program, with the request it has to refuse.
struct Case {
    std::vector<std::string> args;
    std::string script;
    std::string message;  // on standard error; every case exits with 2
};

// Each case runs in a process of its own, so a refusal in one leaves nothing behind for the next.
TEST(EditorOptions, RequestsTheEditorCannotMeetAreRefusedWithAReason) {
    TempDir data, files;
    const std::string file = files.file("levels.xml");
    std::ofstream(file, std::ios::binary) << kOneLevel;
    // The level file has to stay the last argument, because `highest` below swaps it through
    // back().
    const std::vector<std::string> script = {"--headless", "--script",     "-", "--data-dir",
                                             data.path(),  "--level-file", file};
    const std::string last = files.file("last.xml");
    // The six characters id="3" give way to the largest 32-bit signed number, so a new or copied
    // level, which takes the number after the highest, has none left to take.
    std::ofstream(last, std::ios::binary)
        << std::string(kOneLevel).replace(std::string(kOneLevel).find("id=\"3\""), 6, "id=\"2147483647\"");
    std::vector<std::string> highest = script;
    highest.back() = last;
    // The row limits are tried from both sides: 99 rows are accepted, and it is the insert after
    // them that fails, since it would make 100. An `edit` command that cannot be met ends the
    // whole run with 2, whereas a save refused for a broken level is only reported in the editor's
    // status.
    const std::vector<Case> cases = {
        {{"7"}, "", "a level number alone means nothing; --edit LEVEL opens it in the editor"},
        {{"--edit", "seven"}, "", "the level to edit must be a number from 1 to 100000, not \"seven\""},
        {{"--edit", "--headless", "--script", "-"}, "", "--edit opens a window; headless"},
        {{"--edit", "9", "--level-file", file, "--data-dir", data.path()},
         "",
         "--edit: level 9 is not in " + file},
        {{"--edit", "--level-file", data.file("none.xml"), "--data-dir", data.path()}, "", "is not a file"},
        {script, "edit paint 0 0 1\n", "line 1 \"edit paint 0 0 1\": open a level first: edit open LEVEL"},
        {script, "edit open 4\n", "level 4 is not in " + file},
        {script, "edit open 3\nedit paint 0 0 7\n", "a level file holds no bubble 7"},
        {script, "edit open 3\nedit paint 1 0 1\n", "ROW must be"},
        {script, "edit open 3\nedit rows 101\n", "N must be"},
        {script, "edit open 3\nedit rows 100\n", "N must be"},
        {script, "edit open 3\nedit rows 99\nedit insert 40\n", "a level has 1 to 99 rows"},
        {script, "edit open 3\nedit remove 0\n", "a level has 1 to 99 rows"},
        {script, "edit open 3\nedit insert 2\n", "ROW must be"},
        {script, "edit open 3\nedit close maybe\n",
         "the answer must be save, discard or cancel, not \"maybe\""},
        {script, "edit open 3\nedit close\nedit paint 0 0 1\n", "the editor is closed"},
        {script, "edit open 3\nedit show\n", "launch the game first"},
        {highest, "edit open 2147483647\nedit new\n", "no level number is left after 2147483647"},
        {highest, "edit open 2147483647\nedit copy\n", "no level number is left after 2147483647"},
        {script, "edit open 3\nedit fly\n", "the editor has no action \"fly\""},
    };
    for (const Case& c : cases) {
        GameRun run = GameRun::start(c.args, c.script);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        // The message may stand anywhere in the error output, so a case needs to give only the
        // part that tells its reason from the others.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << "\n" << run.err;
    }
}

}  // namespace
