// The level editor through the driver: saving, refusing a broken level, undo
// and redo, and a save cut short by a kill.
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Level 1 has its dragon; level 2 has one too; both as the generator writes them.
const char* const kTwoLevels =
    "<?xml version=\"1.0\"?>\n<chapters>\n"
    "    <level id=\"1\" balls=\"20\" ratio=\"0.9\">\n"
    "        <line>11223b3311</line>\n"
    "        <line>1122330000</line>\n"
    "    </level>\n"
    "    <level id=\"2\" balls=\"25\" ratio=\"0.9\">\n"
    "        <line>44b5566000</line>\n"
    "    </level>\n"
    "</chapters>\n";

// A copy of the level file in a fresh folder, edited by one driver run.
struct Editing {
    // The level file gets a folder apart from the game's data, so a backup found beside it comes
    // from saving. Both folders must be declared before `file`, whose initial value asks `files`
    // for a path.
    TempDir data, files;
    std::string file = files.file("levels.xml");

    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a run reads it. Binary mode keeps the bytes as given, which the byte-for-byte
    // comparisons need.
    explicit Editing(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

    // Each call is a new process on the same file: it sees what an earlier run saved, but none of
    // that run's undo steps or unsaved edits.
    GameRun run(const std::string& script) {
        return GameRun::start(
            {"--headless", "--script", "-", "--data-dir", data.path(), "--level-file", file}, script);
    }
    // Writes the editor part of one dump back out as compact JSON, so a test can look for a
    // stretch of several members at once. An index past the last dump gives empty text, which
    // fails the search instead of reading out of range.
    std::string editor(const GameRun& run, std::size_t index = 0) {
        Dumps dumps = run.dumps("editor");
        if (index >= dumps.size()) return "";
        rapidjson::StringBuffer text;
        rapidjson::Writer<rapidjson::StringBuffer> out(text);
        (*dumps[index])["editor"].Accept(out);
        return text.GetString();
    }
    // Takes the last dump, where editor() takes the first unless told otherwise.
    std::string status(const GameRun& run) {
        Dumps dumps = run.dumps("editor");
        return dumps.empty() ? "" : (*dumps.back())["editor"]["status"].GetString();
    }
};

// Cuts the raw text at every "<level ", so spaces and line breaks are compared too. A block runs
// up to the next level, and the last one runs to the end of the text, closing tags included; what
// stands before the first level is in no block. Blocks are numbered by their place in the file
// from zero, not by id.
std::vector<std::string> levelBlocks(const std::string& text) {
    std::vector<std::string> blocks;
    for (auto at = text.find("<level "); at != std::string::npos;) {
        auto next = text.find("<level ", at + 1);
        blocks.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return blocks;
}

// The save is carried out even though nothing changed: the backup has to appear, and both files
// must equal the original byte for byte.
TEST(EditorSave, ASaveWithoutAnEditGivesTheSameBytesAndKeepsTheOldFile) {
    const std::string original = readFile(LEVEL_DATA);
    // Stops before an editor is started on an empty level file.
    ASSERT_FALSE(original.empty());
    Editing editing(original);
    GameRun run = editing.run("edit open 17\nedit save\ndump editor\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(editing.editor(run).find("\"status\":\"saved "), std::string::npos) << run.out;
    EXPECT_EQ(readFile(editing.file), original);
    EXPECT_EQ(readFile(editing.file + ".bak"), original);
}

TEST(EditorSave, AnEditChangesOnlyItsLevelAndTheGameReadsIt) {
    const std::string original = readFile(LEVEL_DATA);
    Editing editing(original);
    // Saving and playing happen in one process, so the game must pick up the file as just saved
    // and not a level read earlier.
    GameRun run = editing.run(
        "edit open 17\nedit paint 0 0 52\nedit balls 7\nedit rows 13\nedit save\n"
        "launch\nscene board 17\nframes 1\ndump board\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> before = levelBlocks(original),
                                   after = levelBlocks(readFile(editing.file));
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Block 16 is level 17 because the levels stand in the file in order from 1; a level file
        // in another order would break this test.
        if (i == 16)
            EXPECT_NE(after[i].find("<level id=\"17\" balls=\"7\" ratio="), std::string::npos) << after[i];
        else
            EXPECT_EQ(after[i], before[i]) << "level " << i + 1;
    }
    EXPECT_EQ(count(after[16], "<line>"), 13);
    EXPECT_EQ(readFile(editing.file + ".bak"), original);
    // The board reads the saved level: a blue stone top left and the new ball count.
    Dumps boards = run.dumps("board");
    ASSERT_EQ(boards.size(), 1u) << run.out;
    EXPECT_EQ((*boards[0])["rows"][0][0].GetInt(), 52);
    // Rows count from zero, so the last of 13 rows is 12.
    EXPECT_EQ((*boards[0])["bottom"].GetInt(), 12);
    EXPECT_EQ((*boards[0])["counts"][9].GetInt(), 7);
}

// A refused save is no script error: the run still ends with 0 and the reason is in the status.
// The file must keep its bytes and no backup may appear, so the check has to come before anything
// is written.
TEST(EditorSave, ALevelBreakingARuleIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* file;
        const char* script;
        const char* reason;
    };
    const std::string shortRow =
        std::string(kTwoLevels).replace(std::string(kTwoLevels).find("44b5566000"), 10, "44b55");
    // The third character turns from 2 into 7. The message calls it row 1, column 3, counting from
    // one, while the `edit` commands count from zero.
    const std::string noBubbleCode =
        std::string(kTwoLevels).replace(std::string(kTwoLevels).find("11223b3311"), 10, "11723b3311");
    // The quotes are part of the search, so only the ball count of level 2 matches. The new number
    // is too large even for 64 bits.
    const std::string hugeBalls =
        std::string(kTwoLevels)
            .replace(std::string(kTwoLevels).find("\"25\""), 4, "\"99999999999999999999\"");
    // Level 2 starts with one row and the loop adds 99, which makes 100, one too many. The place
    // is looked up again each time because the text grows; only the last level's end tag is
    // followed directly by the end of the chapters.
    std::string hundredRows = kTwoLevels;
    for (int row = 1; row < 100; ++row)
        hundredRows.insert(hundredRows.find("</level>\n</chapters>"), "<line>0000000000</line>\n");
    // The table keeps bare pointers into the strings above, so those must outlive it. Several
    // cases edit one level while the fault is in the other, since a save checks the whole file. In
    // the walled-in case the dragon is at row 0, column 2; odd rows sit half a cell to the right,
    // so its neighbours are columns 1 and 3 beside it and columns 1 and 2 of the row below, the
    // four cells painted with 52.
    const Case cases[] = {
        {"a code that is no bubble", noBubbleCode.c_str(), "edit open 2\nedit paint 0 0 5\n",
         "not saved: level 1, row 1: bad character \"7\" in column 3, only 0 to 6 and a to k are bubbles"},
        {"a ball count out of range", hugeBalls.c_str(), "edit open 1\nedit paint 1 9 2\n",
         "not saved: level 2: balls is \"99999999999999999999\", out of range"},
        {"no row left under the last", hundredRows.c_str(), "edit open 1\nedit paint 1 9 2\n",
         "not saved: level 2, row 100: 100 rows, at most 99: a shot needs the row under the last to dock in"},
        {"the dragon painted over", kTwoLevels, "edit open 2\nedit paint 0 2 1\n",
         "not saved: level 2: no trapped dragon, so the level is won by the first drop"},
        {"a new level left empty", kTwoLevels, "edit open 1\nedit new\n",
         "not saved: level 3: no trapped dragon"},
        {"the dragon walled in", kTwoLevels,
         "edit open 2\nedit rows 2\nedit paint 1 1 52\nedit paint 1 2 52\nedit paint 0 1 52\nedit paint 0 3 "
         "52\n",
         "not saved: level 2, row 1: dragon in column 3 is walled in by blue stones"},
        {"another level of the file broken", shortRow.c_str(), "edit open 1\nedit paint 1 9 2\n",
         "not saved: level 2, row 1: too short: 5 characters, a row needs 10"},
    };
    for (const Case& c : cases) {
        Editing editing(c.file);
        GameRun run = editing.run(std::string(c.script) + "edit save\ndump editor\n");
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.err;
        // rfind at position 0 asks whether the status starts with the reason, so a case may leave
        // out the end of a long message.
        EXPECT_EQ(editing.status(run).rfind(c.reason, 0), 0u) << c.name << "\n" << run.out;
        EXPECT_EQ(readFile(editing.file), c.file) << c.name;
        EXPECT_FALSE(std::filesystem::exists(editing.file + ".bak")) << c.name;
    }
}

// The link stays a link and the file it leads to is the one saved, with its
// backup and temporary file beside it.
TEST(EditorSave, ASaveThroughALinkedFileWritesTheFileItLeadsTo) {
    Editing editing(kTwoLevels);
    // The link lives in another folder than its target, so files written beside the one cannot be
    // mistaken for files beside the other.
    TempDir elsewhere;
    const std::string link = elsewhere.file("linked.xml");
    std::filesystem::create_symlink(editing.file, link);
    GameRun run = GameRun::start(
        {"--headless", "--script", "-", "--data-dir", editing.data.path(), "--level-file", link},
        "edit open 1\nedit paint 0 0 5\nedit save\ndump editor\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The status names the path the user gave, the link, although the target is what was written.
    EXPECT_NE(editing.editor(run).find("\"status\":\"saved " + link), std::string::npos) << run.out;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), editing.file);
    EXPECT_NE(readFile(editing.file).find("<line>51223b3311</line>"), std::string::npos)
        << readFile(editing.file);
    EXPECT_EQ(readFile(editing.file + ".bak"), kTwoLevels);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere.path()),
                            std::filesystem::directory_iterator{}),
              1)
        << "only the link beside the link";
}

// The script makes six edits, among them a copy that adds level 3, then undoes them one by one or
// in pairs. It tries two undos too many, and the redos that follow must still start from the first
// edit. At the end one edit is undone and another is made, after which the redo must find nothing
// to bring back.
TEST(EditorSave, UndoAndRedoWalkBackAndForthThroughEdits) {
    Editing editing(kTwoLevels);
    // Each step's dump: the first row, the ball count and the row count.
    GameRun run = editing.run(
        "edit open 1\nedit paint 0 0 3\nedit paint 0 1 49\nedit balls 9\nedit rows 4\nedit copy\nedit paint "
        "0 0 5\n"
        "dump editor\nedit undo\ndump editor\nedit undo\ndump editor\nedit undo\ndump editor\nedit undo\n"
        "edit undo\ndump editor\nedit undo\nedit undo\ndump editor\nedit undo\ndump editor\n"
        "edit redo\nedit redo\ndump editor\nedit redo\nedit redo\nedit redo\nedit redo\ndump editor\n"
        "edit undo\nedit paint 1 1 6\nedit redo\ndump editor\n");
    // The loop below pairs dumps and expected texts by index, so their numbers must agree.
    ASSERT_EQ(run.dumps("editor").size(), std::size_t{10}) << run.out;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // These complete a first row to a level of two rows, or of four once `edit rows 4` has added
    // two empty ones.
    const std::string two = "\"1122330000\"", four = two + ",\"0000000000\",\"0000000000\"";
    // What each dump shows: the level, its ball count and rows, and more where it matters.
    const std::string steps[] = {
        "\"level\":3,\"balls\":9,\"rows\":[\"5a223b3311\"," + four + "],\"levels\":3,",
        "\"level\":3,\"balls\":9,\"rows\":[\"3a223b3311\"," + four + "]",
        "\"level\":1,\"balls\":9,\"rows\":[\"3a223b3311\"," + four + "],\"levels\":2,",
        "\"level\":1,\"balls\":9,\"rows\":[\"3a223b3311\"," + two + "]",
        "\"level\":1,\"balls\":20,\"rows\":[\"31223b3311\"," + two + "]",
        "\"level\":1,\"balls\":20,\"rows\":[\"11223b3311\"," + two +
            "],\"levels\":2,\"dirty\":true,\"canUndo\":false,\"canRedo\":true,",
        "\"status\":\"nothing to undo\"",
        "\"level\":1,\"balls\":20,\"rows\":[\"3a223b3311\"," + two + "]",
        "\"level\":3,\"balls\":9,\"rows\":[\"5a223b3311\"," + four +
            "],\"levels\":3,\"dirty\":true,\"canUndo\":true,\"canRedo\":false,",
        "\"level\":3,\"balls\":9,\"rows\":[\"3a223b3311\",\"1622330000\",\"0000000000\",\"0000000000\"],"
        "\"levels\":3,\"dirty\":true,\"canUndo\":true,\"canRedo\":false,",
    };
    // The expected pieces span several members, so they also depend on the order in which the dump
    // writes them.
    for (std::size_t i = 0; i < std::size(steps); ++i)
        EXPECT_NE(editing.editor(run, i).find(steps[i]), std::string::npos)
            << "dump " << i << ": " << editing.editor(run, i);
}

// The editor saving over and over, two versions of one level in turn, killed
// at a seeded moment once it has begun writing: the file is always one of the
// two versions, whole.
TEST(EditorSave, AKillDuringASaveLeavesTheOldOrTheNewFileWhole) {
    // The whole level file, so that each write takes long enough to be cut.
    const std::string first = readFile(LEVEL_DATA);
    Editing versions(first);
    // One ordinary save produces the second version, so the later comparison uses exactly the
    // bytes the editor writes.
    GameRun second = versions.run("edit open 1\nedit paint 0 0 2\nedit save\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::string changed = readFile(versions.file);
    // Were both versions equal, the test could not tell an old file from a new one.
    ASSERT_NE(first, changed);
    std::string script = "edit open 1\n";
    // Four hundred saves keep the editor busy, so the kill is likely to fall in one. Painting 1
    // brings back the first version only because that cell of level 1 holds 1 in the level file.
    for (int i = 0; i < 200; ++i) script += "edit paint 0 0 2\nedit save\nedit paint 0 0 1\nedit save\n";
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Editing editing(first);
        std::ofstream(editing.files.file("script"), std::ios::binary) << script;
        // GameRun::start gives back a run with its exit code, too late to kill it, so the test
        // starts the program itself.
        pid_t child = fork();
        if (child == 0) {
            execl(GAME_EXE, GAME_EXE, "--headless", "--script", editing.files.file("script").c_str(),
                  "--data-dir", editing.data.path().c_str(), "--level-file", editing.file.c_str(), nullptr);
            // Reached only when execl fails; without it the child would carry on as a second copy
            // of the test program.
            _exit(127);
        }
        // A failed fork gives -1, and kill with -1 signals every process the user is allowed to
        // signal, so the test must stop here.
        ASSERT_GT(child, 0);
        // The backup is written first, so its arrival means saving has begun.
        for (int tries = 0; tries < 60000 && !std::filesystem::exists(editing.file + ".bak"); ++tries)
            usleep(1000);
        std::mt19937 random(seed);
        usleep(std::uniform_int_distribution<unsigned>(0, 200000)(random));
        // SIGKILL cannot be caught, so the editor gets no chance to finish or tidy up its write.
        kill(child, SIGKILL);
        int status = 0;
        // Waiting makes sure the child is gone before its files are read, and clears its entry
        // from the process table.
        waitpid(child, &status, 0);
        const std::string left = readFile(editing.file);
        EXPECT_TRUE(left == first || left == changed) << "seed " << seed << ":\n" << left;
        // The backup alternates as well: the first save backs up the first version, the second
        // save backs up the changed one.
        const std::string backup = readFile(editing.file + ".bak");
        EXPECT_TRUE(backup == first || backup == changed) << "seed " << seed << ":\n" << backup;
    }
}

}  // namespace
