// Faults a player meets through the real program: a level decided by the lose
// line and by a shot still in flight, the aiming line after a release that does
// not shoot, and a friend list whose "data" is an array.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace {

const std::string kLevels = (std::filesystem::path(__FILE__).parent_path() / "levels").string();
constexpr float kBoardHeight = 1.733f * 50 * 100 + 100, kPitch = 1.733f * 50;
// The board's scale in the frame, exactly: the dump rounds it to 0.686.
constexpr float kBoardScale = 720 / 1050.0f;
constexpr float kLoseLine = 450;
// Levels 1 to 10 go down 0.15 frame units a frame.
constexpr float kDescentPerFrame = 0.15f;

GameRun run(const std::string& script, const std::string& levelFile = {}, const std::string& data = {}) {
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--seed", "5", "--data-dir", dir.path(), "--script", "-"};
    if (!levelFile.empty()) {
        args.push_back("--level-file");
        args.push_back(kLevels + "/" + levelFile);
    }
    if (!data.empty()) {
        std::ofstream(dir.file("social.json")) << data;
        args.push_back("--social-fixture");
        args.push_back(dir.file("social.json"));
    }
    return GameRun::start(args, script);
}

// A level opened with the skip tapped, playing once the slide-in is over.
std::string opened(int level, int item = 0) {
    return "launch\nwait 4\nset locknum int " + std::to_string(level) + "\nscene game " +
           std::to_string(level) + " 1 " + std::to_string(item) + "\nwait 1\ntap 640 350\nwait 1.5\n";
}

// The frame in which the board of a dump reaches the lose line, counted from the dump.
int framesToLoseLine(const rapidjson::Value& board) {
    const float bottomY = kBoardHeight - 50 - static_cast<float>(board["bottom"].GetInt()) * kPitch;
    const float edge = board["y"].GetFloat() + (bottomY - 50 - kBoardHeight / 2) * kBoardScale;
    return static_cast<int>(std::ceil((edge - kLoseLine) / kDescentPerFrame)) + 1;
}

// The shot up the corridor settles about twenty frames after it leaves the
// cannon: fired eight frames before the lose line it settles after it, fired
// a second before it has won first.
TEST(FrameFaults, ALevelEndsOnceWithTheFirstOfTheLoseLineAndTheWinningShot) {
    const std::string start = opened(7);
    GameRun calibration = run(start + "dump board\n", "lose_line_race.xml");
    ASSERT_EQ(calibration.exitCode, 0) << calibration.err;
    Dumps first = calibration.dumps("board");
    ASSERT_EQ(first.size(), 1u);
    const int loseFrame = framesToLoseLine(*first[0]);
    ASSERT_GT(loseFrame, 120);

    struct Case {
        const char* what;
        int shotBefore;
        bool lost;
    };
    for (const Case& c : {Case{"the lose line first", 8, true}, Case{"the win first", 60, false}}) {
        SCOPED_TRACE(c.what);
        GameRun r = run(start + "frames " + std::to_string(loseFrame - c.shotBefore) +
                            "\nshoot 90\ndump board\nwait 9\ndump board\ndump frame\ndump host\n",
                        "lose_line_race.xml");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        Dumps boards = r.dumps("board"), frames = r.dumps("frame");
        ASSERT_EQ(boards.size(), 2u) << r.out;
        ASSERT_EQ(frames.size(), 1u);
        ASSERT_FALSE((*boards[0])["flying"].IsNull()) << "the shot was taken";
        EXPECT_FALSE((*boards[0])["lost"].GetBool());
        const auto& after = *boards[1];
        EXPECT_EQ(after["freed"].GetInt(), 1) << "the shot freed the dragon";
        EXPECT_EQ(after["lost"].GetBool(), c.lost);
        EXPECT_EQ(after["won"].GetBool(), !c.lost);
        EXPECT_EQ((*frames[0])["levelOver"].GetBool(), !c.lost);
        EXPECT_TRUE((*frames[0])["popupOpen"].GetBool()) << "the play-on offer or the win screen";
        EXPECT_EQ(count(r.out, "\"eventcode\":\"finish_level\""), c.lost ? 0 : 1);
    }
}

int visibleDots(const rapidjson::Value& frame) {
    int n = 0;
    for (const auto& dot : frame["dots"].GetArray()) n += dot["visible"].GetBool() ? 1 : 0;
    return n;
}

// An aim that ends below the shot origin, on the bonus item or on the skill egg
// shoots nothing; two seconds later no dot of it is left.
TEST(FrameFaults, AnAimReleasedOnTheBonusItemOrTheSkillEggLeavesNoLine) {
    struct Case {
        const char* what;
        int item;
        const char* release;
    };
    const Case cases[] = {
        {"below the shot origin", 0, "400 300"},
        {"the colour ball item", 2, "652 370"},
        {"the fire bomb item", 3, "652 370"},
        {"the skill egg", 0, "125 420"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun r = run(opened(8, c.item) + "down 400 900\nframes 10\ndump frame\nmove " + c.release +
                        "\nup " + c.release + "\nwait 2\ndump frame\ndump board\n");
        ASSERT_EQ(r.exitCode, 0) << r.err;
        Dumps frames = r.dumps("frame"), boards = r.dumps("board");
        ASSERT_EQ(frames.size(), 2u) << r.out;
        ASSERT_TRUE((*frames[0])["lineShown"].GetBool());
        EXPECT_GT(visibleDots(*frames[0]), 0);
        EXPECT_FALSE((*frames[1])["lineShown"].GetBool());
        EXPECT_EQ(visibleDots(*frames[1]), 0);
        EXPECT_EQ((*frames[1])["bonusItem"].GetInt(), 0) << "the item was spent";
        EXPECT_TRUE((*boards[0])["flying"].IsNull()) << "no shot";
    }
}

// The friends in an array are each fetched by their own id; the paging after it is no friend.
TEST(FrameFaults, AFriendListWhoseDataIsAnArrayFetchesEachFriendsPicture) {
    GameRun r =
        run("launch\nwait 4\nset fb_picture_service string https://127.0.0.1:1\nscene title\nframes 1\n"
            "tap 400 360\nframes 3\ndump log\n",
            {},
            R"({"profile":{"id":"77","name":"Zoe"},"friends":{"data":[{"id":"2001","name":"Ada"},)"
            R"({"id":"2002","name":"Ben"}],"paging":{"next":"x"}}})");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* line :
         {"FacebookMgr::DownloadImage FriendSize: 2", "FacebookMgr::DownloadImage try file: [2001.jpg]",
          "FacebookMgr::DownloadImage try file: [2002.jpg]"})
        EXPECT_NE(r.out.find(line), std::string::npos) << line;
    EXPECT_EQ(r.out.find("[0.jpg]"), std::string::npos);
}

}  // namespace
