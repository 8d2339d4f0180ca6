// The game program's command line, through the real program.
#include <gtest/gtest.h>

#include <algorithm>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Starts the real game program with a command line and input, then compares its exit code and
// printed text with what is expected. One test walks a table of these rows, where 2 stands for a
// refused command line, 1 for a data directory that can't be made and 0 for success. The other
// compares two runs that differ only in --verbose.
struct OptionCase {
    std::vector<std::string> args;
    std::string input;
    int exitCode;
    std::string message;  // on standard error, or on standard output for code 0
};

TEST(LaunchOptions, BadOrMissingValuesAndCombinations) {
    TempDir data;
    // The number rows sit at the edges: 4294967296 is 2^32, one more than 32 unsigned bits can
    // hold, and 0 is the first count of frames refused.
    const std::vector<OptionCase> cases = {
        {{"--bogus"}, "", 2, "unknown option \"--bogus\"\nusage: game"},
        {{"--screen", "0x720"}, "", 2, "--screen wants WIDTHxHEIGHT"},
        {{"--screen", "450"}, "", 2, "--screen wants WIDTHxHEIGHT"},
        {{"--screen", "450x720x3"}, "", 2, "--screen wants WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "", 2, "--seed wants a whole number"},
        {{"--seed", "4294967296"}, "", 2, "--seed wants a whole number"},
        {{"--frames", "0"}, "", 2, "--frames wants a positive whole number"},
        {{"--frames"}, "", 2, "--frames needs a value"},
        {{"--headless"}, "", 2, "--headless needs --script"},
        {{"--script", "-"}, "", 2, "--script only works with --headless"},
        {{"--headless", "--script", "-", "--frames", "3"}, "", 2, "need the window"},
        {{"--screenshot", "x.png"}, "", 2, "--screenshot needs --frames"},
        {{"--headless", "--script", data.file("none.txt")},
         "",
         2,
         "cannot read the script " + data.file("none.txt")},
        {{"--headless", "--script", "-", "--data-dir", "/proc/no/such"},
         "",
         1,
         "cannot create the data directory"},
        {{"--help"}, "", 0, "usage: game"},
        {{"--headless", "--script", "-", "--seed", "7", "--screen", "600x1280", "--verbose"},
         "launch\n",
         0,
         ""},
    };
    for (const OptionCase& c : cases) {
        std::vector<std::string> args = c.args;
        // A row without its own data directory gets the temporary one. It goes in front because at
        // the end it would follow the bare "--frames" and could be taken for its value.
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end())
            args.insert(args.begin(), {"--data-dir", data.path()});
        GameRun run = GameRun::start(args, c.input);
        std::string where = testing::PrintToString(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << where << "\n" << run.err;
        const std::string& text = c.exitCode == 0 ? run.out : run.err;
        // The expected text may stand anywhere in the output, so a row can give just a telling
        // part, such as "need the window".
        EXPECT_NE(text.find(c.message), std::string::npos) << where << "\n" << text;
    }
}

TEST(LaunchOptions, VerboseEchoesTheLogAndQuietDoesNot) {
    TempDir data;
    GameRun quiet = GameRun::start({"--headless", "--script", "-", "--data-dir", data.path()}, "launch\n");
    GameRun verbose =
        GameRun::start({"--headless", "--script", "-", "--data-dir", data.path(), "--verbose"}, "launch\n");
    // Compares the whole of standard error, so a single stray line in the run without --verbose
    // fails the test.
    EXPECT_EQ(quiet.err, "");
    EXPECT_NE(verbose.err.find("main: "), std::string::npos) << verbose.err;
}

}  // namespace
