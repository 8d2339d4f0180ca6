// Directories and files given relative to the working directory behave as their absolute forms.
#include <gtest/gtest.h>

#include <filesystem>

#include "game_run.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Level 7 opens its companion and skip armatures, loaded in the background from the resources.
const char* const kLevelSeven =
    "launch\nwait 4\nscene game 7\nwait 3\nshoot 90\nwait 3\ndump log\ndump board\ndump scene\n";

// The game's default: the resources beside the program.
std::string resourceDir() { return (fs::path(GAME_EXE).parent_path() / "resources").string(); }

// Relative to the test's own working directory, so the game has to be started from that same
// directory. With the error_code overload a failure gives an empty string instead of an exception.
std::string relativeForm(const std::string& path) {
    std::error_code ec;
    return fs::relative(path, fs::current_path(), ec).string();
}

// The name serves the failure messages only; each flag picks the relative form for one option.
struct Given {
    const char* name;
    bool relativeResources;
    bool relativeDataDir;
    bool relativeLevelFile;
};

// Each run gets a new data directory and the same seed, so nothing saved by one run reaches the
// next and two runs differ only in how their paths are written.
GameRun playLevelSeven(const Given& given) {
    TempDir data;
    std::string resources = resourceDir();
    std::string levels = resources + "/level_data.xml";
    auto pick = [](bool relative, const std::string& path) { return relative ? relativeForm(path) : path; };
    return GameRun::start(
        {"--headless", "--script", "-", "--seed", "1", "--resources",
         pick(given.relativeResources, resources), "--data-dir", pick(given.relativeDataDir, data.path()),
         "--level-file", pick(given.relativeLevelFile, levels)},
        kLevelSeven);
}

TEST(RelativePaths, ARunMatchesTheRunWithAbsolutePaths) {
    // The baseline is checked first. If the absolute run had failed to read its files, a relative
    // run failing in the same way would still compare equal.
    ASSERT_TRUE(fs::is_regular_file(resourceDir() + "/level_data.xml")) << resourceDir();
    ASSERT_FALSE(relativeForm(resourceDir()).empty());
    GameRun absolute = playLevelSeven({"absolute", false, false, false});
    ASSERT_EQ(absolute.exitCode, 0) << absolute.err;
    ASSERT_EQ(count(absolute.out, "cannot read"), 0) << absolute.out;
    ASSERT_EQ(absolute.dumps("board").size(), 1u) << absolute.out;
    const Given cases[] = {
        {"resources", true, false, false},
        {"data directory", false, true, false},
        {"level file", false, false, true},
        {"all three", true, true, true},
    };
    for (const Given& given : cases) {
        GameRun run = playLevelSeven(given);
        EXPECT_EQ(run.exitCode, 0) << given.name << "\n" << run.err;
        // The whole output is compared, the log dump included, so a path form that changes a
        // single logged line fails here too.
        EXPECT_EQ(run.out, absolute.out) << "relative " << given.name;
    }
}

}  // namespace
