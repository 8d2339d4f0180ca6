// The desktop social plug-in, driven through the title screen's hidden area.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// The title screen with a picture service that refuses at once: nothing leaves the machine.
const std::string kTitle =
    "launch\nwait 4\nset fb_picture_service string https://127.0.0.1:1\nscene title\nframes 1\n";
// One tap on the hidden area, then three frames in which the plug-in's answers can arrive. It logs
// in without a session and out with one.
const std::string kSocialTap = "tap 400 360\nframes 3\n";

// The caller owns the directory, so it can put a fixture file there before the game starts. An
// empty fixture leaves the option out.
GameRun runWith(const TempDir& data, const std::string& script, const std::string& fixture = {}) {
    std::vector<std::string> args = {"--headless", "--script", "-", "--data-dir", data.path()};
    if (!fixture.empty()) {
        args.push_back("--social-fixture");
        args.push_back(fixture);
    }
    return GameRun::start(args, script);
}

TEST(SocialPlugin, TheHiddenAreaLogsInAndOutWithTheFixturesProfileAndFriends) {
    TempDir data;
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // game reads it. Kim has no id, which is why a picture named 0.jpg is looked for below.
    std::ofstream(data.file("social.json"))
        << R"({"profile":{"id":"77","name":"Zoe"},"friends":{"data":{"id":"5","name":"Max"},"next":{"name":"Kim"}}})";
    GameRun run =
        runWith(data, kTitle + kSocialTap + kSocialTap + kSocialTap + "dump log\n", data.file("social.json"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The log is dumped as JSON, so quotes inside a message appear with a backslash.
    for (const char* line : {
             R"(FacebookMgr::OnGetResponse 7 [{\"id\":\"77\",\"name\":\"Zoe\"}])",
             "FacebookMgr::DownloadImage FriendSize: 2",
             "FacebookMgr::DownloadImage try file: [5.jpg]",
             "FacebookMgr::DownloadImage try file: [0.jpg]",
             "FacebookMgr::OnGetResponse 2 [success]",
         })
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    // In, out, in again: the session flag decides each tap.
    EXPECT_EQ(count(run.out, "\"FacebookMgr::Login\""), 2);
    // The quotes around the name make it match a whole log entry, not a longer one that begins the
    // same way.
    EXPECT_EQ(count(run.out, "\"FacebookMgr::Logout\""), 1);
    EXPECT_EQ(count(run.out, "FacebookMgr::OnGetResponse 0 [success]"), 2);
}

TEST(SocialPlugin, ALoginToShareSharesOnlyWithASession) {
    struct Case {
        std::string before;
        int shares;
    };
    // Without the tap there is no session, and the login answer sent by "fb 1 success" shares
    // nothing; with it the same answer leads to one share.
    const Case cases[] = {{"", 0}, {kSocialTap, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shares);
        TempDir data;
        GameRun run = runWith(data, kTitle + c.before + "fb 1 success\nframes 2\nfb 3\ndump log\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(count(run.out, "FacebookMgr::ShareScreenShot"), c.shares);
        // The plug-in answers the post with event 5.
        EXPECT_EQ(count(run.out, "FacebookMgr::OnGetResponse 5 [success]"), c.shares);
        // An event sent without text is logged as NULL.
        EXPECT_NE(run.out.find("FacebookMgr::OnGetResponse 3 [NULL]"), std::string::npos);
    }
}

TEST(SocialPlugin, AFixtureThatCannotServeStopsTheStart) {
    TempDir data;
    std::ofstream(data.file("bad.json")) << R"({"profile":{}})";
    // The brackets are left unclosed: the depth limit must stop the reader long before it reaches
    // the end of the text.
    std::ofstream(data.file("deep.json")) << R"({"profile":{},"friends":)" << std::string(150'000, '[');
    struct Case {
        std::string file, error;
    };
    const Case cases[] = {
        {data.file("none.json"), "cannot read the social fixture"},
        {data.file("bad.json"), "needs the members \"profile\" and \"friends\""},
        {data.file("deep.json"), "is not JSON: nested deeper than 200 levels"},
    };
    for (const Case& c : cases) {
        GameRun run = runWith(data, "dump store\n", c.file);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        // Even "dump store" printed nothing, so the fixture is checked before the script runs.
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
