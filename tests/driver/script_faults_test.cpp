// Script lines a person may get wrong or an editor may mangle: numbers far out
// of range, a byte-order mark, a NUL byte, bytes that are not UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

using namespace std::string_literals;

// The data directory is removed when this returns, so checks can rest only on what the GameRun
// holds. Each call starts from an empty one, and nothing stored by one script reaches the next.
GameRun runScript(const std::string& script) {
    TempDir data;
    return GameRun::start({"--headless", "--data-dir", data.path(), "--script", "-"}, script);
}

TEST(ScriptFaults, ANumberOutOfRangeStopsTheRunWithItsLine) {
    struct Case {
        std::string line;
        std::string error;
    };
    // The numbers sit just past a limit (3600.5, 216001), past what an int holds (2147483648) or
    // past what a float holds (1e39). -3e38 still fits a float, so the range check itself must
    // refuse it.
    const Case cases[] = {
        {"wait 1e308", "SECONDS must be from 0 to 3600, not \"1e308\""},
        {"wait 3600.5", "SECONDS must be from 0 to 3600, not \"3600.5\""},
        {"wait -1", "SECONDS must be from 0 to 3600, not \"-1\""},
        {"frames 216001", "N must be a whole number from 0 to 216000, not \"216001\""},
        {"frames 2147483648", "N must be a whole number from 0 to 216000, not \"2147483648\""},
        {"tap 1e39 5", "X must be from -100000 to 100000, not \"1e39\""},
        {"down 5 -3e38", "Y must be from -100000 to 100000, not \"-3e38\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GameRun run = runScript("dump store\n" + c.line + "\ndump scene\n");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("line 2 \"" + c.line + "\": " + c.error), std::string::npos) << run.err;
        EXPECT_NE(run.out.find("{\"dump\":\"store\""), std::string::npos) << "what came before stays";
        EXPECT_EQ(run.out.find("{\"dump\":\"scene\""), std::string::npos);
    }
}

TEST(ScriptFaults, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The literal is split after the mark because d is a hex digit: joined, \xBFd would be read as
    // one escape. The h of "hi" is not one, so that literal needs no split.
    GameRun run = runScript(
        "\xEF\xBB\xBF"
        "dump store\nset greeting string \xEF\xBB\xBFhi\ndump store\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(count(run.out, "{\"dump\":\"store\""), 2);
    // Only the file's own mark goes: one inside a line is text.
    EXPECT_NE(run.out.find("\"greeting\":\"\xEF\xBB\xBFhi\""), std::string::npos) << run.out;
}

TEST(ScriptFaults, ALineWithANulByteIsReportedWhole) {
    // The s suffix keeps the whole length; a plain literal would end at the NUL, and both script
    // and expected message would stop at "jump".
    GameRun run = runScript("dump store\njump\0ing 3 # far\n"s);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("line 2 \"jump\0ing 3 # far\": unknown command \"jump\0ing\"\n"s),
              std::string::npos)
        << run.err;
}

// Log lines and stored strings carry bytes from outside; the dumps stay UTF-8.
TEST(ScriptFaults, BytesThatAreNotUtf8AreReplacedInTheDumps) {
    const std::string replaced = "\xEF\xBF\xBD";
    // \xC3\xA9 is a valid é and must survive. \xFF, and \xC3 followed by a space, give one
    // replacement each; the overlong pair \xC0\xAF gives two.
    GameRun run = runScript(
        "launch\nfb 9 caf\xC3\xA9 \xFF\xC3 end\nset na\xFEme string \xC0\xAFok\nframes 1\ndump log\ndump "
        "store\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("OnGetResponse 9 [caf\xC3\xA9 " + replaced + replaced + " end]"),
              std::string::npos)
        << run.out.substr(0, 3000);
    EXPECT_NE(run.out.find("\"na" + replaced + "me\":\"" + replaced + replaced + "ok\""), std::string::npos);
    // These bytes occur nowhere in valid UTF-8, so the whole output can be searched. \xC3 is left
    // out because the é contains it.
    for (char bad : {'\xFF', '\xFE', '\xC0'}) EXPECT_EQ(run.out.find(bad), std::string::npos);
}

}  // namespace
