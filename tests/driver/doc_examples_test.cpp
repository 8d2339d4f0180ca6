// Runs every example of the driver's documentation and checks what it promises.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cctype>

#include "driver_doc.h"
#include "game_run.h"
#include "temp_dir.h"

// Found by gtest through the argument type, so outside the unnamed namespace.
void PrintTo(const DocExample& example, std::ostream* out) {
    *out << example.title << " (line " << example.line << ")";
}

namespace {

// Called while the suite is being set up, before any test runs. A document that cannot be read
// gives an empty list and so no example tests, which HasExamples turns into a failure.
std::vector<DocExample> examples() { return DocExample::readAll(DRIVER_DOC); }

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool isJson(const std::string& line) {
    rapidjson::Document doc;
    return !doc.Parse(line.c_str()).HasParseError();
}

class DocExampleTest : public testing::TestWithParam<DocExample> {};

// The start of each expectation line decides how it is checked, and a line with no known prefix
// must appear on standard output. All are plain substring searches, so the order of the lines is
// not checked.
TEST_P(DocExampleTest, RunsAsDocumented) {
    const DocExample& example = GetParam();
    ASSERT_TRUE(example.hasExpect) << "no expect block after the example at line " << example.line;
    TempDir data;
    GameRun run = GameRun::start({"--headless", "--script", "-", "--data-dir", data.path()}, example.script);

    // An example without an "exit" line must succeed.
    int exitCode = 0;
    for (const std::string& expect : example.expectations) {
        if (startsWith(expect, "exit "))
            exitCode = std::stoi(expect.substr(5));
        else if (startsWith(expect, "stderr: "))
            EXPECT_NE(run.err.find(expect.substr(8)), std::string::npos)
                << "not on standard error: " << expect;
        else if (startsWith(expect, "absent: "))
            EXPECT_EQ(run.out.find(expect.substr(8)), std::string::npos) << "on standard output: " << expect;
        else
            EXPECT_NE(run.out.find(expect), std::string::npos) << "not on standard output: " << expect;
    }
    EXPECT_EQ(run.exitCode, exitCode) << run.err;
    // Holds for failing examples too: whatever reaches standard output must be JSON line by line,
    // with errors kept to standard error.
    for (const std::string& line : run.outLines()) EXPECT_TRUE(isJson(line)) << "not JSON: " << line;
    if (HasFailure()) ADD_FAILURE() << "script:\n" << example.script << "output:\n" << run.out << run.err;
}

std::string exampleName(const testing::TestParamInfo<DocExample>& info) {
    std::string name = "line" + std::to_string(info.param.line) + "_";
    for (char c : info.param.title) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(DriverDoc, DocExampleTest, testing::ValuesIn(examples()), exampleName);

// Guards against a moved or emptied document quietly running nothing.
TEST(DriverDoc, HasExamples) { EXPECT_GE(examples().size(), 5u); }

}  // namespace
