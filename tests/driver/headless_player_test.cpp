// The host's --autoplay runs whatever player the program installed; the host itself carries none.
#include "platform/desktop/headless_player.h"

#include <gtest/gtest.h>

#include <ostream>

#include "platform/desktop/headless_session.h"
#include "platform/desktop/host_messenger.h"
#include "platform/desktop/launch_options.h"
#include "temp_dir.h"

namespace {

class HeadlessPlayerTest : public ::testing::Test {
protected:
    // The installed player outlives a single test. Putting an empty one back lets the refusal test
    // hold whatever order the tests run in.
    void TearDown() override { desktop::installHeadlessPlayer({}); }

    // Calls the headless entry point directly, with no command line to parse. The item is set to 2
    // so that a test can see it reach the player.
    int runAutoplay(int first, int last) {
        desktop::LaunchOptions options;
        options.headless = true;
        options.autoplayFirst = first;
        options.autoplayLast = last;
        options.item = 2;
        desktop::HostMessenger host(data_.file("host.log"), {});
        return desktop::runHeadless(options, host);
    }

    TempDir data_;
};

TEST_F(HeadlessPlayerTest, WithoutAnInstalledPlayerAutoplayIsRefusedWithAReason) {
    ::testing::internal::CaptureStderr();
    // The refusal has its own exit code, 2, besides the text on the error stream.
    EXPECT_EQ(runAutoplay(3, 5), 2);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("--autoplay: this build carries no player"),
              std::string::npos);
}

TEST_F(HeadlessPlayerTest, TheInstalledPlayerGetsTheOptionsAndGivesTheExitCode) {
    desktop::LaunchOptions seen;
    desktop::installHeadlessPlayer([&](const desktop::LaunchOptions& options, std::ostream& out) {
        // Copied, because the checks read the options after the call that passed them has
        // returned.
        seen = options;
        out << "played\n";
        return 7;
    });
    ::testing::internal::CaptureStdout();
    // The 7 differs from the refusal's 2, so it can only have come from the player.
    EXPECT_EQ(runAutoplay(3, 5), 7);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "played\n");
    EXPECT_EQ(seen.autoplayFirst, 3);
    EXPECT_EQ(seen.autoplayLast, 5);
    EXPECT_EQ(seen.item, 2);
}

}  // namespace
