// The editor's level check: the game program plays the edited level in a
// child process, and its arguments never pass through a shell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_run.h"
#include "platform/desktop/editor/child_process.h"
#include "temp_dir.h"

namespace {

// Each word would come back changed if a shell handled it: the first two would run touch and
// create the planted file, the tab would turn into a space, and `id` would be replaced by its
// output. Echo's single line and the absent file together show that none of this happened.
TEST(EditorCheck, ArgumentsReachTheChildWordForWord) {
    TempDir dir;
    const std::string planted = dir.file("planted");
    const std::vector<std::string> words = {"$(touch " + planted + ")", "; touch " + planted, "a b\tc",
                                            "`id`"};
    // The first entry is the program itself, so echo prints only the words added after it.
    std::vector<std::string> argv{"/bin/echo"};
    argv.insert(argv.end(), words.begin(), words.end());
    std::vector<std::string> lines;
    std::atomic<pid_t> pid{0};
    const int code = desktop::ChildProcess::run(
        argv, [&](const std::string& line) { lines.push_back(line); }, pid);
    EXPECT_EQ(code, 0);
    ASSERT_EQ(lines.size(), 1u);
    // Echo joins its arguments with one space, so the space and the tab inside the third word must
    // be the ones sent in.
    EXPECT_EQ(lines[0], words[0] + " " + words[1] + " " + words[2] + " " + words[3]);
    EXPECT_FALSE(std::filesystem::exists(planted));
    // No process number stays behind once the child has ended, so a later signal sent by it could
    // not reach a stranger.
    EXPECT_EQ(pid, 0);
}

TEST(EditorCheck, AProgramThatCannotStartGivesMinusOne) {
#ifdef TESTS_UNDER_EMULATION
    // The skip returns from the test, so the check for -1 below is not reached where 127 would
    // fail it.
    GTEST_SKIP() << "user-mode emulation runs a spawned child as a fork, so a failed exec shows as exit 127";
#endif
    std::atomic<pid_t> pid{0};
    EXPECT_EQ(desktop::ChildProcess::run(
                  {"/nonexistent/program"}, [](const std::string&) {}, pid),
              -1);
}

// The edited level, not the saved one, is played: the check runs on a level
// made easier than the file's, before it is saved.
TEST(EditorCheck, TheCheckPlaysTheEditedLevelForEachSeed) {
    // The file's only dragon is the b in its second row. The script cuts the level to one row,
    // which drops that dragon, then paints code 50, another b, at row 0, column 4, giving
    // 1122b34411. None of this is saved.
    TempDir data, files;
    const std::string file = files.file("levels.xml");
    std::ofstream(file, std::ios::binary) << "<?xml version=\"1.0\"?>\n<chapters>\n"
                                             "    <level id=\"4\" balls=\"30\" ratio=\"0.9\">\n"
                                             "        <line>1122334411</line>\n"
                                             "        <line>22b3441122</line>\n"
                                             "    </level>\n</chapters>\n";
    GameRun run =
        GameRun::start({"--headless", "--script", "-", "--data-dir", data.path(), "--level-file", file},
                       "edit open 4\nedit rows 1\nedit paint 0 4 50\nedit check 2\ndump editor\nframes 1\n"
                       "dump editor\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    Dumps dumps = run.dumps("editor");
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    // The first dump comes straight after the check is started, before a frame has passed; the
    // second comes one frame later and must already hold the results.
    EXPECT_TRUE((*dumps[0])["editor"]["checking"].GetBool());
    const rapidjson::Value& editor = (*dumps[1])["editor"];
    EXPECT_FALSE(editor["checking"].GetBool());
    ASSERT_EQ(editor["check"].Size(), 2u) << run.out;
    const rapidjson::Value& reference = editor["check"][0];
    EXPECT_STREQ(reference["player"].GetString(), "reference");
    // Two games, because the script asked for `edit check 2`.
    EXPECT_EQ(reference["games"].GetInt(), 2) << run.out;
    EXPECT_EQ(reference["wins"].GetInt(), 2) << "one row with the dragon in it";
    EXPECT_GE(reference["shots"].GetDouble(), 1.0);
    // 450 is the height of the lose line, so the lowest edge of the bubbles stayed above it.
    EXPECT_GT(reference["lowestEdge"].GetDouble(), 450.0);
    EXPECT_TRUE(reference["error"].IsNull());
    // The human-paced player plays too when the program has it.
    const rapidjson::Value& human = editor["check"][1];
    EXPECT_STREQ(human["player"].GetString(), "human");
    // A null error means the human player ran, and then its games are counted too; otherwise the
    // one accepted reason is that the program lacks such a player.
    if (human["error"].IsNull())
        EXPECT_EQ(human["games"].GetInt(), 2);
    else
        EXPECT_STREQ(human["error"].GetString(), "this game program has no human player");
}

}  // namespace
