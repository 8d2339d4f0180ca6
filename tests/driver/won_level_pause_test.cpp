// A won level goes on to its win screen: neither the back key nor the pause
// button can open the pause popup (and leave the level) on the way there.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

const std::string kLevelFile =
    (std::filesystem::path(__FILE__).parent_path() / "levels" / "won_in_one_shot.xml").string();

// The level opened, skipped to play and won with one shot into its only group.
std::string won(int level) {
    return "launch\nwait 4\nscene game " + std::to_string(level) + "\nframes 1\ntap 640 350\nwait 1.5\n" +
           "shoot 100\nwait 1\n";
}

// Whether the tree holds a node of that type or name.
bool holds(const rapidjson::Value& node, const std::string& what) {
    if (node["type"].GetString() == what || (node.HasMember("name") && node["name"].GetString() == what))
        return true;
    for (const auto& child : node["children"].GetArray())
        if (holds(child, what)) return true;
    return false;
}

TEST(WonLevelPause, NoPausePopupOpensBetweenTheWinAndItsScreen) {
    struct Case {
        const char* what;
        int level;
        std::string pause;   // how the player asks for the pause, and when
        const char* before;  // what shows while the win goes on
    };
    const Case cases[] = {
        {"the pause button while the bonus balls fly", 7, "tap 720 1235\nframes 2\n", "GameFrame"},
        {"the back key while the bonus balls fly", 7, "key back\nframes 2\n", "GameFrame"},
        {"the back key over the green dragon's celebration", 5, "wait 8\nkey back\nframes 2\n", "GotBonus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        GameRun run = GameRun::start(
            {"--headless", "--seed", "5", "--data-dir", data.path(), "--level-file", kLevelFile, "--script",
             "-"},
            won(c.level) + c.pause + "dump frame\ndump scene\nwait 6\ntap 400 200\nwait 1\ndump scene\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto frames = run.dumps("frame");
        auto scenes = run.dumps("scene");
        ASSERT_EQ(frames.size(), 1u) << run.out;
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_TRUE((*frames[0])["levelOver"].GetBool());
        EXPECT_FALSE((*frames[0])["popupOpen"].GetBool());
        EXPECT_TRUE(holds((*scenes[0])["scene"], c.before));
        EXPECT_FALSE(holds((*scenes[0])["scene"], "PopLayer"));
        EXPECT_TRUE(holds((*scenes[1])["scene"], "SuccessLayer"));
        EXPECT_FALSE(holds((*scenes[1])["scene"], "PopLayer"));
    }
}

}  // namespace
