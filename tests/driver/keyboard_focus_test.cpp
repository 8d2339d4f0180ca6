#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Five open levels; the title screen has come.
const std::string kTitle = "set locknum int 5\nlaunch\nwait 6\n";
// From the title by keys only: play opens the map, whose focus starts on the
// back button in its top bar; one step down reaches level 5, the highest,
// whose popup's focus starts on play.
const std::string kToLevel5 =
    kTitle + "press enter\nwait 2\npress down\npress enter\nwait 2\npress enter\nwait 3\n";
// The skip button has the focus at the start of a level.
const std::string kInPlay = kToLevel5 + "press enter\nwait 2\n";

GameRun runScript(const std::string& script) {
    TempDir data;
    GameRun run = GameRun::start({"--headless", "--data-dir", data.path(), "--script", "-"}, script);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run;
}

// A focused box's centre as "x,y".
std::string focusedCentre(const rapidjson::Value& focus) {
    const auto& box = focus["focused"];
    if (!box.IsArray()) return "none";
    return std::to_string(static_cast<int>(box[0].GetFloat() + box[2].GetFloat() / 2)) + "," +
           std::to_string(static_cast<int>(box[1].GetFloat() + box[3].GetFloat() / 2));
}

struct MoveCase {
    const char* keys;
    const char* centre;
};

// Title: play (400,500), more games (720,1200), settings (700,150).
TEST(KeyboardFocus, ArrowsMoveToTheNearestButtonThatWay) {
    const MoveCase cases[] = {
        {"", "none"},
        {"press down\n", "400,500"},
        {"press left\npress up\n", "720,1200"},
        {"press right\npress down\n", "700,150"},
        {"press right\npress down\npress down\n", "700,150"},
        {"press right\npress down\npress up\npress left\n", "400,500"},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.keys);
        GameRun run = runScript(kTitle + c.keys + "dump focus\n");
        const auto focus = run.dumps("focus");
        ASSERT_EQ(focus.size(), 1u);
        EXPECT_EQ(focusedCentre(*focus[0]), c.centre);
        EXPECT_EQ((*focus[0])["buttons"].Size(), 3u);
    }
}

TEST(KeyboardFocus, TitleToMapToPopupToPlayWithKeysOnly) {
    GameRun run = runScript(kTitle + "press enter\nwait 2\ndump focus\n" +
                            "press down\ndump focus\npress enter\nwait 2\ndump scene\n" +
                            "press enter\nwait 3\npress enter\nwait 2\ndump frame\ndump focus\n");
    const auto focus = run.dumps("focus");
    ASSERT_EQ(focus.size(), 3u);
    // The back button and the five open levels, the highest at the top.
    EXPECT_EQ((*focus[0])["buttons"].Size(), 6u);
    EXPECT_EQ(focusedCentre(*focus[0]), "91,1230");
    EXPECT_EQ(focusedCentre(*focus[1]), "541,622");
    EXPECT_NE(run.out.find("\"type\":\"TargetLayer\""), std::string::npos);
    const auto frames = run.dumps("frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ((*frames[0])["level"].GetInt(), 5);
    EXPECT_TRUE((*frames[0])["playing"].GetBool());
    // In play the arrows are the cannon's.
    EXPECT_TRUE((*focus[2])["focused"].IsNull());
}

struct PauseCase {
    const char* keys;
    bool popupOpen;
    const char* screen;
};

// Over the game, the pause popup: its menu button (first) and continue.
TEST(KeyboardFocus, ThePausePopupIsWorkedByKeys) {
    const PauseCase cases[] = {
        {"", true, "GameFrame"},
        {"press right\npress enter\n", false, "GameFrame"},
        {"press enter\n", false, "LevelScene"},
    };
    for (const PauseCase& c : cases) {
        SCOPED_TRACE(c.keys);
        GameRun run =
            runScript(kInPlay + "press p\nwait 0.5\n" + c.keys + "wait 2\ndump frame\ndump scene\n");
        const auto frames = run.dumps("frame");
        ASSERT_EQ(frames.size(), 1u);
        if (std::string(c.screen) == "GameFrame") {
            ASSERT_TRUE((*frames[0])["level"].IsInt());
            EXPECT_EQ((*frames[0])["popupOpen"].GetBool(), c.popupOpen);
        } else {
            EXPECT_NE(run.out.find("\"type\":\"LevelScene\""), std::string::npos);
        }
    }
}

// The first launch's play goes into level 1, whose guide waits for a tap on
// its box; over play it takes the keys, and Enter taps it.
TEST(KeyboardFocus, TheFirstGuideIsAnsweredByEnter) {
    GameRun run = runScript(
        "launch\nwait 6\npress enter\nwait 3\npress enter\nwait 3\ndump focus\n"
        "press enter\nwait 3\ndump frame\n");
    const auto focus = run.dumps("focus");
    ASSERT_EQ(focus.size(), 1u);
    EXPECT_EQ((*focus[0])["buttons"].Size(), 1u);
    EXPECT_TRUE((*focus[0])["focused"].IsArray());
    const auto frames = run.dumps("frame");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ((*frames[0])["level"].GetInt(), 1);
    EXPECT_GT((*frames[0])["score"].GetInt(), 0) << "the guided shot has burst its group";
}

// Level 5 (its menu button acts) won with one shot: the green dragon's celebration, then the win
// screen, each gone on by Enter; the win screen's first button is the next level.
TEST(KeyboardFocus, TheCelebrationAndTheWinScreenGoOnByEnter) {
    const std::string levels =
        (std::filesystem::path(__FILE__).parent_path() / "levels" / "won_in_one_shot.xml").string();
    TempDir data;
    GameRun run = GameRun::start(
        {"--headless", "--seed", "5", "--data-dir", data.path(), "--level-file", levels, "--script", "-"},
        "set locknum int 5\nlaunch\nwait 4\nscene game 5\nframes 1\ntap 640 350\nwait 1.5\nshoot 100\nwait "
        "9\n"
        "dump focus\npress enter\nwait 6\ndump focus\npress enter\nwait 4\ndump scene\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto focus = run.dumps("focus");
    ASSERT_EQ(focus.size(), 2u);
    EXPECT_EQ((*focus[0])["buttons"].Size(), 1u) << "the celebration takes a tap anywhere";
    EXPECT_EQ((*focus[1])["buttons"].Size(), 2u) << "next level and menu";
    EXPECT_NE(run.out.find("\"type\":\"TargetLayer\""), std::string::npos) << "level 6's popup";
}

}  // namespace
