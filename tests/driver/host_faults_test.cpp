// Host answers that come twice, late, for a screen that has gone, or not at
// all, and social events out of order: the game goes on, and every watched
// video pays once.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Found from the path of this source file, so the tests play their own levels 7 and 8 and not
// those of the shipped level file.
const std::string kLevelFile =
    (std::filesystem::path(__FILE__).parent_path() / "levels" / "host_faults.xml").string();

// Level 7 won with one shot; its win screen offers the coin video (menu) and the next level.
const std::string kWinScreen =
    "launch\nwait 4\nset locknum int 7\nscene game 7\nframes 1\ntap 640 350\nwait 1.5\nshoot 100\nwait 9\n";
// The win and lose screens have their buttons at the same x, 267 and 533, but at different
// heights, 364 and 412. A tap string works only while its own screen is on the stage.
const std::string kWinMenu = "tap 267 364\n";
const std::string kWinNext = "tap 533 364\n";
// Level 8 left alone until the board reaches the line: the play-on popup with its step video.
const std::string kLevelEight = "scene game 8\nframes 1\ntap 640 350\nwait 45\n";
// kLevelEight has no launch of its own, so a case can also add it to a game that is already
// running, such as one that has just won level 7. This string puts the launch in front for tests
// that begin with level 8.
const std::string kPlayOnPopup = "launch\nwait 4\nset locknum int 8\n" + kLevelEight;
const std::string kPopupVideo = "tap 276 480\n";
const std::string kPopupClose = "tap 686 970\n";
const std::string kLoseMenu = "tap 267 412\n";
const std::string kLoseRetry = "tap 533 412\n";
// Added at the end of each test's script, so that outcome() reads the state after the last event.
const std::string kDumps = "dump store\ndump host\ndump scene\ndump log\n";

// The line of a host answer for the ads handler, as a phone host sends it.
std::string answer(const std::string& handler, int resultCode, const std::string& sku) {
    // The handler name goes in twice, as the method called and as the key of its result. For
    // "VideoCallBack" a resultCode of 1 means watched and 0 failed; for "hasReward" 1 means that a
    // video is ready and 0 that there is none.
    return "host {\"to_group\":\"Ads_Group\",\"calling_method_name\":\"" + handler +
           "\",\"calling_method_params\":{\"" + handler + "\":{\"resultCode\":" + std::to_string(resultCode) +
           ",\"sku\":\"" + sku + "\"}}}\n";
}

std::string coinVideoAnswer(int resultCode) { return answer("VideoCallBack", resultCode, "Video_Coin"); }
std::string stepVideoAnswer(int resultCode) { return answer("VideoCallBack", resultCode, "Video_Step"); }

// Without options the program's own host answers a video request by itself, a little after the
// tap. "--host-watch no" makes it report the video as not watched, and "--host-silent" leaves
// requests open, so that only answers written in the script arrive.
GameRun play(const std::string& script, const std::vector<std::string>& options = {}) {
    TempDir data;
    std::vector<std::string> args = {"--headless",   "--seed",   "5",        "--data-dir", data.path(),
                                     "--level-file", kLevelFile, "--script", "-"};
    args.insert(args.end(), options.begin(), options.end());
    return GameRun::start(args, script);
}

// What the run ended with, read from the dumps of kDumps.
struct Outcome {
    // Stays at -1 when the store has no such entry, which no expected balance can match.
    int coins = -1;
    int playOns = -1;
    // Counted from the messages sent to the host, apart from the balance, so a payment has to
    // agree in both places.
    int coinVideosPaid = 0;
    int stepVideosPaid = 0;
    std::vector<std::string> screens;  // the popups and result screens on the stage
    bool hasScreen(const std::string& type) const {
        return std::find(screens.begin(), screens.end(), type) != screens.end();
    }
};

// Walks the whole tree, a parent before its children, and compares both type and name, since a
// screen may be known by either. A screen found twice is listed twice, which does no harm as
// hasScreen only asks whether it is there.
void collectScreens(const rapidjson::Value& node, std::vector<std::string>& out) {
    const std::string type = node["type"].GetString();
    const std::string name = node.HasMember("name") ? node["name"].GetString() : "";
    for (const char* screen :
         {"SuccessLayer", "LoseLayer", "PopLayer", "LevelScene", "GameFrame", "StartScene"})
        if (type == screen || name == screen) out.push_back(screen);
    for (const auto& child : node["children"].GetArray()) collectScreens(child, out);
}

// Counts every match instead of stopping at the first, so a video that paid twice shows as 2.
int sent(const rapidjson::Value& host, const std::string& eventcode, const std::string& info) {
    int n = 0;
    for (const auto& message : host["messages"].GetArray()) {
        const auto& params = message["calling_method_params"];
        if (params.HasMember("eventcode") && params["eventcode"].GetString() == eventcode &&
            params.HasMember("info") && params["info"].GetString() == info)
            ++n;
    }
    return n;
}

Outcome outcome(const GameRun& run) {
    Outcome o;
    auto stores = run.dumps("store");
    auto hosts = run.dumps("host");
    auto scenes = run.dumps("scene");
    // A run that lacks one of the dumps keeps the defaults, and its coins of -1 then fail the
    // comparison instead of back() being called on an empty list.
    if (stores.empty() || hosts.empty() || scenes.empty()) return o;
    const auto& store = (*stores.back())["store"];
    o.coins = store.HasMember("total_golds") ? store["total_golds"].GetInt() : -1;
    o.playOns = store.HasMember("game_item06") ? store["game_item06"].GetInt() : -1;
    // The info text is matched whole, so a bonus of another size or level is not counted as this
    // video's payment.
    o.coinVideosPaid = sent(*hosts.back(), "bonus", "coin,7,5,5");
    o.stepVideosPaid = sent(*hosts.back(), "video", "step_video");
    // With no scene on the stage the list of screens stays empty.
    if ((*scenes.back())["scene"].IsObject()) collectScreens((*scenes.back())["scene"], o.screens);
    return o;
}

struct VideoCase {
    const char* what;
    std::string script;
    std::vector<std::string> options;
    // The balance at the end of the run, not the change.
    int coins;
    int coinVideosPaid;
    const char* screen;  // on the stage at the end
};

// The win screen holds 25 coins (20 and the win's 5); a paid coin video makes it 30.
TEST(HostFaults, TheCoinVideoOfTheWinScreenPaysOncePerWatchedVideo) {
    // Taps 0.2 or 0.5 seconds after the request fall while the video is still playing, and a wait
    // of 2.5 seconds is long enough for its answer. The cases place repeated taps, a change of
    // screen or further answers on either side of that moment. A second payment would show as 35
    // coins and 2 messages instead of 30 and 1.
    const VideoCase cases[] = {
        {"watched once", kWinMenu + "wait 2.5\n", {}, 30, 1, "SuccessLayer"},
        {"the answer comes twice",
         kWinMenu + "wait 2.5\n" + coinVideoAnswer(1) + "frames 2\n" + coinVideoAnswer(1),
         {},
         30,
         1,
         "SuccessLayer"},
        {"the menu tapped again while the video plays",
         kWinMenu + "wait 0.5\n" + kWinMenu + "wait 3\n",
         {},
         30,
         1,
         "SuccessLayer"},
        {"an answer nobody asked for", coinVideoAnswer(1) + "frames 2\n", {}, 25, 0, "SuccessLayer"},
        {"watched, with the other kind of video named: the video asked for pays",
         kWinMenu + answer("VideoCallBack", 1, "Video_Step") + "frames 2\n",
         {"--host-watch", "no"},
         30,
         1,
         "SuccessLayer"},
        {"not watched: the menu then leaves, and a late answer pays nothing",
         kWinMenu + "wait 2.5\n" + kWinMenu + coinVideoAnswer(1) + "wait 1\n",
         {"--host-watch", "no"},
         25,
         0,
         "LevelScene"},
        {"the screen left for the map before the answer",
         kWinMenu + "wait 0.2\n" + kWinNext + "wait 3\n",
         {},
         25,
         0,
         "LevelScene"},
        {"the answer sent again after the map opened",
         kWinMenu + "wait 2.5\n" + kWinNext + "wait 1\n" + coinVideoAnswer(1) + "frames 2\n",
         {},
         30,
         1,
         "LevelScene"},
        {"the answer sent again after the next screen asked for its own video",
         kWinMenu + "wait 2.5\n" + kWinNext + "wait 1\n" + kLevelEight + coinVideoAnswer(1) +
             stepVideoAnswer(1) + "frames 2\n",
         {},
         30,
         1,
         "PopLayer"},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = play(kWinScreen + c.script + kDumps, c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Outcome o = outcome(run);
        EXPECT_EQ(o.coins, c.coins);
        EXPECT_EQ(o.coinVideosPaid, c.coinVideosPaid);
        // Only the start of the output is printed on a failure, to keep the message readable.
        EXPECT_TRUE(o.hasScreen(c.screen)) << run.out.substr(0, 2000);
    }
}

// A host that never answers: the screens stay usable, nothing is paid, and a later
// request of another screen is answered and paid once.
TEST(HostFaults, AVideoThatIsNeverAnsweredLeavesTheScreensUsable) {
    struct Case {
        const char* what;
        std::string script;
        const char* screen;
        int stepVideosPaid;
    };
    // The first three cases wait 5 seconds, press back and then use another button, which must
    // still work although the request is open. The last answers the step video of the new screen,
    // which pays, and then the coin video of the win screen that has gone, which must not.
    const Case cases[] = {
        {"the win screen's next", kWinScreen + kWinMenu + "wait 5\nkey back\n" + kWinNext + "wait 1\n",
         "LevelScene", 0},
        {"the lose screen's retry",
         kPlayOnPopup + kPopupClose + "wait 3\n" + kLoseMenu + "wait 5\nkey back\n" + kLoseRetry + "wait 1\n",
         "LevelScene", 0},
        {"the play-on popup's close",
         kPlayOnPopup + kPopupVideo + "wait 5\nkey back\n" + kPopupClose + "wait 1\n", "LoseLayer", 0},
        {"the next screen's video answered at last",
         kWinScreen + kWinMenu + "wait 5\n" + kWinNext + "wait 1\n" + kLevelEight + kPopupVideo + "wait 1\n" +
             stepVideoAnswer(1) + "frames 2\n" + coinVideoAnswer(1) + "frames 2\n",
         "GameFrame", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = play(c.script + kDumps, {"--host-silent"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Outcome o = outcome(run);
        EXPECT_TRUE(o.hasScreen(c.screen));
        EXPECT_EQ(o.coinVideosPaid, 0);
        EXPECT_EQ(o.stepVideosPaid, c.stepVideosPaid);
        // Shows that a request really went out. Without this, a tap that missed the video button
        // would also end with nothing paid.
        EXPECT_NE(run.out.find("left unanswered"), std::string::npos);
    }
}

// Every answer of the host ends the wait for a video, so the next tap asks again;
// an answer that is not the video's own leaves its request open, and the
// video's answer pays whatever the host names it.
TEST(HostFaults, EveryAnswerEndsTheWaitAndTheWatchedVideoPays) {
    struct Case {
        const char* what;
        std::string script;  // after the play-on popup opened
        int videoRequests;
        int stepVideosPaid;
        const char* logged;
        bool warnedPlaying;  // "this is already play!"
    };
    const auto tappedTwice = [](const std::string& between) {
        // The frames around the middle part let the first tap and then the answer take effect
        // before the second tap comes.
        return kPopupVideo + "frames 1\n" + between + "frames 1\n" + kPopupVideo + "frames 2\n";
    };
    // The first case is the measure for the next two: with no answer the second tap still sends a
    // request but logs the warning, while after any answer it sends one without it. The cases with
    // one request show that a different name or an earlier availability answer does not stop the
    // payment.
    const Case cases[] = {
        {"no answer between the taps", tappedTwice(""), 2, 0, "this is already play!", true},
        {"availability between the taps", tappedTwice(answer("hasReward", 1, "Video_Step")), 2, 0,
         "getRewardResult", false},
        {"a purchase between the taps", tappedTwice("buy 2 1\n"), 2, 0, "SDKApi :: BuyCallBack", false},
        {"watched, with another video named",
         kPopupVideo + answer("VideoCallBack", 1, "Video_Coin") + "frames 2\n", 1, 1,
         "VideoCallBack :: VideoCallBack", false},
        {"availability, then the video watched",
         kPopupVideo + answer("hasReward", 1, "Video_Step") + stepVideoAnswer(1) + "frames 2\n", 1, 1,
         "getRewardResult", false},
        {"a failed answer with no video asked for", stepVideoAnswer(0) + "frames 2\n", 0, 0, "\"fail\"",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = play(kPlayOnPopup + c.script + kDumps, {"--host-silent"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // This looks for raw text in the output, so it relies on to_be_called being printed
        // straight after eventcode, with no spaces.
        EXPECT_EQ(count(run.out, R"("eventcode":"Video_Step","to_be_called":"VideoCallBack")"),
                  c.videoRequests);
        EXPECT_EQ(outcome(run).stepVideosPaid, c.stepVideosPaid);
        EXPECT_NE(run.out.find(c.logged), std::string::npos) << c.logged;
        // Checked both ways: the warning must be there when expected and absent otherwise.
        EXPECT_EQ(run.out.find("this is already play!") != std::string::npos, c.warnedPlaying);
    }
}

// The step video is a free play-on: the stored play-ons (1 from the first run) stay as they are.
TEST(HostFaults, TheStepVideoOfThePlayOnPopupGivesOnePlayOnPerWatchedVideo) {
    // Coins stay at the 20 of the first run, as this video pays in play and not in coins. In the
    // last case play goes on for 46 seconds until a second popup opens; the old answer must leave
    // that popup standing, where a payment would close it and return to the game.
    const VideoCase cases[] = {
        {"watched once", kPopupVideo + "wait 2.5\n", {}, 20, 0, "GameFrame"},
        {"the answer comes twice",
         kPopupVideo + "wait 2.5\n" + stepVideoAnswer(1) + "frames 2\n",
         {},
         20,
         0,
         "GameFrame"},
        {"the back key while the video plays", kPopupVideo + "key back\nwait 2.5\n", {}, 20, 0, "GameFrame"},
        {"the answer sent again at the next popup",
         kPopupVideo + "wait 2.5\nwait 46\n" + stepVideoAnswer(1) + "frames 2\n",
         {},
         20,
         0,
         "PopLayer"},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = play(kPlayOnPopup + c.script + kDumps, c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Outcome o = outcome(run);
        // The same for all cases, so it is not in the table: one payment, and the stored play-on
        // neither used nor added to.
        EXPECT_EQ(o.stepVideosPaid, 1);
        EXPECT_EQ(o.playOns, 1);
        EXPECT_EQ(o.coins, c.coins);
        EXPECT_TRUE(o.hasScreen(c.screen));
    }
}

// The popup given up while its video plays: the lose screen asks for its own coin video
// meanwhile, and the step video's answer must not reach it.
TEST(HostFaults, AStepVideoAnsweredAfterItsPopupClosedPaysNothing) {
    // The step video is still playing when the popup is closed, so its answer comes during the 3
    // seconds in which the lose screen opens. The first case must stay at 20 coins. In the second
    // the lose screen's own video pays 5, making 25, and the same answer sent once more adds
    // nothing.
    const VideoCase cases[] = {
        {"answered after the lose screen asked",
         kPopupVideo + "wait 0.2\n" + kPopupClose + "wait 3\n",
         {},
         20,
         0,
         "LoseLayer"},
        {"and the lose screen's own video then watched",
         kPopupVideo + "wait 0.2\n" + kPopupClose + "wait 3\n" + kLoseMenu + "wait 2.5\n" +
             coinVideoAnswer(1),
         {},
         25,
         1,
         "LoseLayer"},
    };
    for (const VideoCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = play(kPlayOnPopup + c.script + kDumps, c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Outcome o = outcome(run);
        EXPECT_EQ(o.stepVideosPaid, 0);
        EXPECT_EQ(o.coins, c.coins);
        EXPECT_EQ(o.coinVideosPaid, c.coinVideosPaid);
        EXPECT_TRUE(o.hasScreen(c.screen));
        // Shows that the late answer did arrive and was thrown away, not that it never came.
        EXPECT_NE(run.out.find("dropped"), std::string::npos);
    }
}

// Whether a video is ready, and purchases, change state but pay nothing, however often they come.
TEST(HostFaults, AvailabilityAndPurchaseAnswersInAnyNumberPayNothing) {
    struct Case {
        const char* what;
        std::string script;
        int coins;
        // How many purchases of item 2 were reported to the host as paid.
        int pays;
        const char* logged;
    };
    const std::string title = "launch\nwait 4\n";
    // A purchase answer names the item and its result: "buy 2 1" twice gives two pay messages,
    // "buy 3 0" gives none. Neither changes the stored coins or play-ons, so the title cases stay
    // at 20. The last case reaches 30 through the coin video alone, 25 and 5, with the purchase
    // answered in between.
    const Case cases[] = {
        {"availability before any screen asked", title + answer("hasReward", 1, "Video_Coin") + "frames 1\n",
         20, 0, "SDKUtil: reward answer with no screen waiting, dropped"},
        {"no video, twice: the win screen's menu leaves at once",
         kWinScreen + answer("hasReward", 0, "Video_Coin") + answer("hasReward", 0, "Video_Coin") + kWinMenu +
             "wait 1\n",
         25, 0, "getRewardResult"},
        {"purchases nobody asked for, twice each", title + "buy 2 1\nbuy 2 1\nbuy 3 0\nbuy 3 0\nframes 2\n",
         20, 2, "SDKApi :: BuyCallBack"},
        {"a purchase answer while the coin video plays", kWinScreen + kWinMenu + "buy 2 1\nwait 2.5\n", 30, 1,
         "SDKApi :: BuyCallBack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = play(c.script + kDumps);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        Outcome o = outcome(run);
        EXPECT_EQ(o.coins, c.coins);
        EXPECT_EQ(o.playOns, 1);
        EXPECT_EQ(count(run.out, R"("eventcode":"pay","info":"2")"), c.pays);
        // Item 3 is only ever answered with a failure, so no payment may be reported for it.
        EXPECT_EQ(count(run.out, R"("eventcode":"pay","info":"3")"), 0);
        EXPECT_NE(run.out.find(c.logged), std::string::npos);
        // The game must still have a known screen on the stage, whichever one the case ended on.
        EXPECT_FALSE(o.screens.empty());
    }
}

// Events of the social plug-in in orders a real one may send them.
TEST(HostFaults, SocialEventsOutOfOrderAreTakenAsTheyCome) {
    // The picture service is set to the local machine, so the picture downloads do not depend on
    // an outside server.
    const std::string title =
        "launch\nwait 4\nset fb_picture_service string https://127.0.0.1:1\nscene title\nframes 1\n";
    const std::string login = "tap 400 360\nframes 3\n";
    // One list with two friends, logged as a size of 2. If a list were added to an earlier one of
    // the same size, the log would show 4.
    const std::string friends = R"(fb 8 {"data":{"id":"2001","name":"Ada"},"f2":{"id":"2002","name":"Ben"}})"
                                "\nframes 1\n";
    struct Case {
        const char* what;
        std::string events;
        // Texts that must each appear somewhere in the output; their order is not checked.
        std::vector<const char*> logged;
    };
    const Case cases[] = {
        {"friends before any login",
         friends + "fb 0 success\nframes 1\n",
         {"FacebookMgr::DownloadImage FriendSize: 2", "FacebookMgr::OnGetResponse 0 [success]"}},
        {"pictures before friends", "fb 9\nframes 1\n" + friends, {"FacebookMgr::OnGetResponse 9 [NULL]"}},
        {"a logout between the login and its friends",
         "tap 400 360\nfb 2 success\nframes 3\n",
         {"FacebookMgr::OnGetResponse 2 [success]", "FacebookMgr::DownloadImage FriendSize: 2"}},
        {"the login answered twice",
         login + "fb 0 success\nfb 7 {\"id\":\"1001\",\"name\":\"Robin\"}\n" + friends,
         {"FacebookMgr::OnGetResponse 0 [success]"}},
        {"a share answered with no session",
         "fb 1 success\nfb 5 success\nframes 2\n",
         {"FacebookMgr::OnGetResponse 5 [success]"}},
        {"texts that are not what they should be",
         "fb 7 [1,2]\nfb 8 \"Ada\"\nfb 8 {\"data\":7}\nfb 7\nfb 8\nfb 0\nfb 99 what\nframes 2\n",
         {"FacebookMgr::OnGetResponse 99 [what]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An ordinary login follows the events of each case, to show that the title screen still
        // takes one after whatever came before.
        GameRun run = play(title + c.events + "wait 0.5\n" + login + kDumps);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        for (const char* line : c.logged) EXPECT_NE(run.out.find(line), std::string::npos) << line;
        // A list arrives whole each time: it replaces the last one.
        EXPECT_EQ(run.out.find("FriendSize: 4"), std::string::npos);
        // Whatever the events were, the title screen stays on the stage and the coins keep their
        // first value.
        Outcome o = outcome(run);
        EXPECT_TRUE(o.hasScreen("StartScene"));
        EXPECT_EQ(o.coins, 20);
    }
}

}  // namespace
