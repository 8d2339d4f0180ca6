// The desktop host's record of the game's messages.
#include "platform/desktop/host_messenger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/platform/host_helper.h"
#include "temp_dir.h"

namespace {

using desktop::HostMessenger;

// Looks the method up by class, name and signature, the way a caller in the engine would, so it
// finds the messenger only after install(). A failed ASSERT_TRUE leaves just this helper; the
// calling test runs on and fails again at its message count.
void sendThroughHost(const std::string& message) {
    engine::HostHelper::MethodInfo method;
    ASSERT_TRUE(engine::HostHelper::instance().findStaticMethod(
        method, HostMessenger::kClassName, HostMessenger::kMethodName, HostMessenger::kSignature));
    engine::HostHelper::instance().callStaticVoid(method, {message});
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HostMessenger, KeepsEveryMessageAsOneJsonLineInOrder) {
    TempDir data;
    HostMessenger host(data.file("host-messages.jsonl"), {});
    host.install();
    struct Case {
        std::string sent;
        std::string kept;
    };
    // Valid JSON on one line is kept as it is. A line break becomes one space, so a break plus two
    // spaces of indent gives three spaces. Text that is not JSON is kept as a JSON string with its
    // quotes escaped.
    const std::vector<Case> cases = {
        {R"({"calling_method_name":"sendAdActions"})", R"({"calling_method_name":"sendAdActions"})"},
        {"{\n  \"calling_method_name\": \"userActions\"\n}", R"({   "calling_method_name": "userActions" })"},
        {"not json \"at\" all", R"("not json \"at\" all")"},
    };
    std::string expectedFile;
    for (const Case& c : cases) {
        sendThroughHost(c.sent);
        expectedFile += c.kept + "\n";
    }
    // Must stop the test on a mismatch, since the loop below indexes messages() by case.
    ASSERT_EQ(host.messages().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(host.messages()[i], cases[i].kept);
    EXPECT_EQ(readFile(data.file("host-messages.jsonl")), expectedFile);
}

TEST(HostMessenger, AppendsToTheLogOfEarlierRuns) {
    TempDir data;
    // The temporary stream closes at the end of this statement, so the earlier line is on disk
    // before the messenger writes.
    std::ofstream(data.file("host-messages.jsonl")) << "{\"earlier\":1}\n";
    HostMessenger host(data.file("host-messages.jsonl"), {});
    host.receive(R"({"later":2})");
    EXPECT_EQ(readFile(data.file("host-messages.jsonl")), "{\"earlier\":1}\n{\"later\":2}\n");
    // The earlier line stays in the file but is not loaded into messages().
    EXPECT_EQ(host.messages().size(), 1u);
}

// Where nothing dumps them, a long run's messages go to the log file only.
TEST(HostMessenger, KeepsNothingInMemoryWhenToldNotTo) {
    TempDir data;
    HostMessenger host(data.file("host-messages.jsonl"), {});
    host.setKeeping(false);
    for (int i = 0; i < 3; ++i) host.receive(R"({"n":)" + std::to_string(i) + "}");
    EXPECT_TRUE(host.messages().empty());
    EXPECT_EQ(readFile(data.file("host-messages.jsonl")), "{\"n\":0}\n{\"n\":1}\n{\"n\":2}\n");
}

}  // namespace
