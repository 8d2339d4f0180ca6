/*
 * Runs the level tool's check on small fixture files and compares its exit status and its error
 * text word for word. Each parameter names a file and the report expected for it.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "levelgen_command.h"

namespace levelgen {
namespace {

std::string fixture(const std::string& name) {
    return std::string(TEST_SOURCE_DIR) + "/tests/levelgen/fixtures/" + name;
}

// The name serves twice, as the fixture's file name without .xml and as the suffix of the test's
// name, so it must keep to letters, digits and underscores.
struct CheckCase {
    const char* name;
    int status;
    const char* report;
};

class LevelCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(LevelCheck, NamesLevelAndRowOfEachFault) {
    std::ostringstream out;
    std::ostringstream err;
    const int status =
        LevelgenCommand::run({"--check", fixture(std::string(GetParam().name) + ".xml")}, out, err);
    EXPECT_EQ(status, GetParam().status);
    EXPECT_EQ(err.str(), GetParam().report);
    // Standard output has text exactly when the check succeeds; a failing run writes to the error
    // stream alone.
    EXPECT_EQ(out.str().empty(), status != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, LevelCheck,
    testing::Values(
        CheckCase{"good", 0, ""},
        CheckCase{"short_row", 1, "level 7, row 3: too short: 9 characters, a row needs 10\n"},
        CheckCase{"long_row", 1, "level 7, row 3: too long: 11 characters, a row needs 10\n"},
        CheckCase{"bad_character", 1,
                  "level 7, row 3: bad character \"l\" in column 6, only 0 to 6 and a to k are bubbles\n"},
        CheckCase{"too_many_rows", 1,
                  "level 7, row 100: 101 rows, at most 99: a shot needs the row under the last to dock in\n"},
        CheckCase{"missing_attributes", 1,
                  "level 7: missing attribute balls\nlevel 7: missing attribute ratio\n"},
        CheckCase{"no_dragon", 1, "level 7: no trapped dragon, so the level is won by the first drop\n"},
        CheckCase{"walled_dragon", 1, "level 7, row 3: dragon in column 5 is walled in by blue stones\n"}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(LevelCheck, UnreadableFileFailsWithoutReportingLevels) {
    std::ostringstream out;
    std::ostringstream err;
    // A file that cannot be read gives the same status 1 as a faulty level, so the message has to
    // name the file.
    EXPECT_EQ(LevelgenCommand::run({"--check", fixture("absent.xml")}, out, err), 1);
    EXPECT_NE(err.str().find("absent.xml"), std::string::npos);
}

}  // namespace
}  // namespace levelgen
