// The way from screen to screen as a player goes it, through the real program:
// a level that cannot be built, the level popup's choices, the result screens'
// videos and adverts, the sound of a loss and the unlock of a won level.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Found from this source file's path as the compiler was given it, so the levels are read from the
// source tree and not from the data directory.
const std::string kLevelFile = (fs::path(__FILE__).parent_path() / "levels" / "screen_flow.xml").string();

const std::string kLaunch = "launch\nwait 4\n";
// The popup of level 8 over the map, opened by the map itself 0.5 s in; ready 0.6 s later.
const std::string kPopupOfEight = "set locknum int 8\nscene map 8 1 0\n";
const std::string kPopupPlay = "tap 400 180\n";
const std::string kSkip = "frames 1\ntap 640 350\n";
// Level 7 won with one shot: its win screen opens 7.8 s after the shot.
const std::string kWinSeven = "scene game 7\n" + kSkip + "wait 1.5\nshoot 100\n";
const std::string kWinMenu = "tap 267 364\n";
const std::string kWinNext = "tap 533 364\n";
// Level 8 left alone until the board reaches the line: the play-on popup.
const std::string kLoseEight = "scene game 8\n" + kSkip + "wait 45\n";
const std::string kPopupClose = "tap 686 970\n";
// The play-on popup has its video button on the left, and the button that uses a stored play-on to
// the right at the same height.
const std::string kPopupVideo = "tap 276 480\n";
const std::string kPopupPlayOn = "tap 526 480\n";
const std::string kLoseMenu = "tap 267 412\n";
const std::string kLoseRetry = "tap 533 412\n";

// The fixed seed and the new data directory make every run start alike: no coins, unlocks or
// counts carry over from an earlier case. A test that needs progress sets it in its script.
GameRun play(const std::string& script, std::vector<std::string> options = {}) {
    TempDir data;
    std::vector<std::string> args = {"--headless", "--seed", "5", "--data-dir", data.path(), "--script", "-"};
    // The shared level file is added only when the caller names none, so the option is never
    // passed twice by default and override together.
    if (std::find(options.begin(), options.end(), "--level-file") == options.end())
        options.insert(options.end(), {"--level-file", kLevelFile});
    args.insert(args.end(), options.begin(), options.end());
    return GameRun::start(args, script);
}

// The first match by type or name, depth first, the node itself included. Every node must be an
// object with type and children, as they are read unchecked. The pointer leads into the dump, so
// the dumps have to outlive it.
const rapidjson::Value* find(const rapidjson::Value& node, const std::string& what) {
    if (node["type"].GetString() == what || (node.HasMember("name") && node["name"].GetString() == what))
        return &node;
    for (const auto& child : node["children"].GetArray())
        if (const rapidjson::Value* found = find(child, what)) return found;
    return nullptr;
}

// Every node of that type or picture, in draw order.
void collect(const rapidjson::Value& node, const std::string& what,
             std::vector<const rapidjson::Value*>& out) {
    // A match doesn't end the search: its children are visited too, and a node matching by both
    // type and picture is added once.
    if (node["type"].GetString() == what ||
        (node.HasMember("picture") && node["picture"].GetString() == what))
        out.push_back(&node);
    for (const auto& child : node["children"].GetArray()) collect(child, what, out);
}

// The reference belongs to the dumps passed in. A temporary will do inside a single expression;
// anything kept longer needs the dumps in a local variable.
const rapidjson::Value& sceneOf(const Dumps& scenes, std::size_t i) { return (*scenes.at(i))["scene"]; }

// The type of the running scene's first layer.
std::string screenOf(const rapidjson::Value& scene) {
    // With no scene or an empty one the result is "", which matches no screen's name, so the
    // comparison fails with a message instead of the lookup asserting.
    if (!scene.IsObject() || scene["children"].Empty()) return "";
    return scene["children"][0]["type"].GetString();
}

// Reads the last store dump of the run. Without any dump, or without the key, it gives -1, a value
// that none of the expectations here use.
int storedInt(const GameRun& run, const char* key) {
    auto stores = run.dumps("store");
    if (stores.empty()) return -1;
    const auto& store = (*stores.back())["store"];
    return store.HasMember(key) ? store[key].GetInt() : -1;
}

std::string writeFile(const TempDir& dir, const std::string& name, const std::string& text) {
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the path is handed out.
    std::ofstream(dir.file(name)) << text;
    return dir.file(name);
}

// The game's files without the map's layout.
void resourcesWithoutTheMap(const TempDir& dir) {
    const fs::path shipped = fs::path(GAME_EXE).parent_path() / "resources";
    // Everything but csb is linked whole. A link's target is resolved from the link's own
    // directory, so the program's path has to be absolute.
    for (const auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "csb")
            fs::create_symlink(entry.path(), fs::path(dir.path()) / entry.path().filename());
    // This one is a real directory, filled link by link, because a link to the whole of csb would
    // bring the map's layout along.
    fs::create_directory(dir.file("csb"));
    for (const auto& entry : fs::directory_iterator(shipped / "csb"))
        if (entry.path().filename() != "MapLayer.csb")
            fs::create_symlink(entry.path(), fs::path(dir.file("csb")) / entry.path().filename());
}

// Whatever is wrong with the level, the player has to land on a working screen: normally the map,
// or the title if the map fails as well. Each case then presses back once more to show that the
// screen still responds.
TEST(ScreenFlowFaults, ALevelThatCannotBeBuiltGoesBackToTheMapOrTheTitle) {
    TempDir files;
    const std::string notXml = writeFile(files, "not_xml.xml", "level 8: lost in a flood\n");
    const std::string malformed =
        writeFile(files, "malformed.xml",
                  "<chapters><level/><level id=\"8\"><line>2222000000</line></level></chapters>");
    const std::string noSuchLevel = writeFile(
        files, "other_level.xml", "<chapters><level id=\"9\"><line>2222000000</line></level></chapters>");
    const std::string noRows =
        writeFile(files, "no_rows.xml", "<chapters><level id=\"8\" balls=\"99\"></level></chapters>");
    // One row holds only empty cells and the other has no text at all, so rows exist but there is
    // no bubble in them.
    const std::string emptyRows =
        writeFile(files, "empty_rows.xml",
                  "<chapters><level id=\"8\" balls=\"99\"><line>0000000000</line><line/></level></chapters>");
    TempDir noMap;
    resourcesWithoutTheMap(noMap);
    // The back key every frame once the play has taken: it never meets a screen that ignores it for good.
    std::string keys;
    for (int i = 0; i < 150; ++i) keys += "key back\nframes 1\n";
    struct Case {
        const char* what;
        std::string levelFile;
        std::vector<std::string> options;
        std::string script;
        // The type expected for the first layer when the case's script ends, and a text that the
        // log must contain.
        const char* screen;
        const char* logged;
    };
    // The cases differ in the file given, except for the last two. One presses back from the first
    // frame after play, so it passes the map and ends on the title. The other starts from the
    // title with a new store and resources that lack the map.
    const Case cases[] = {
        {"a level file that is not XML",
         notXml,
         {},
         kPopupOfEight + "wait 1.5\n" + kPopupPlay + "wait 1.5\n",
         "LevelScene",
         "GameScene: level 8 cannot be played; back to the level map"},
        {"an element without attributes before the level",
         malformed,
         {},
         kPopupOfEight + "wait 1.5\n" + kPopupPlay + "wait 1.5\n",
         "LevelScene",
         "GameScene: level 8 cannot be played; back to the level map"},
        {"no such level in the file",
         noSuchLevel,
         {},
         kPopupOfEight + "wait 1.5\n" + kPopupPlay + "wait 1.5\n",
         "LevelScene",
         "GameScene: level 8 cannot be played; back to the level map"},
        {"a level without rows",
         noRows,
         {},
         kPopupOfEight + "wait 1.5\n" + kPopupPlay + "wait 1.5\n",
         "LevelScene",
         "GameZone: level 8 holds no bubble; there is nothing to play"},
        {"a level whose rows are empty",
         emptyRows,
         {},
         kPopupOfEight + "wait 1.5\n" + kPopupPlay + "wait 1.5\n",
         "LevelScene",
         "GameScene: level 8 cannot be played; back to the level map"},
        {"the back key all the way",
         notXml,
         {},
         kPopupOfEight + "wait 1.5\n" + kPopupPlay + "frames 1\n" + keys,
         "StartScene",
         "GameScene: level 8 cannot be played; back to the level map"},
        // The first launch's play goes straight into level 1.
        {"the map cannot open either",
         notXml,
         {"--resources", noMap.path()},
         "tap 400 500\nwait 2\n",
         "StartScene",
         "LevelScene: the level map cannot open; the title screen instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> options = {"--level-file", c.levelFile};
        options.insert(options.end(), c.options.begin(), c.options.end());
        GameRun run = play(
            kLaunch + c.script + "dump scene\ndump log\nkey back\nwait 1\ndump scene\ndump host\n", options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto scenes = run.dumps("scene");
        ASSERT_EQ(scenes.size(), 2u);
        EXPECT_EQ(screenOf(sceneOf(scenes, 0)), c.screen);
        // The failed level must not linger underneath the screen that replaced it.
        EXPECT_EQ(find(sceneOf(scenes, 0), "GameFrame"), nullptr);
        EXPECT_NE(run.out.find(c.logged), std::string::npos);
        // And the back key goes on working there: the map leaves for the title, which asks the host.
        EXPECT_EQ(screenOf(sceneOf(scenes, 1)), "StartScene");
        // Both sides are booleans. A back key pressed on the title asks the host to exit, while on
        // the map it only leads to the title. EXIT is therefore expected exactly when the first
        // dump already showed the title.
        EXPECT_EQ(count(run.out, R"("eventcode":"EXIT")") > 0, std::string(c.screen) == "StartScene");
        // The host must not be told that level 8 started when it could not be built.
        EXPECT_EQ(count(run.out, R"("eventcode":"start_level","info":"8")"), 0);
    }
}

// Whether the play-on popup of a loss offers the step video.
bool offersVideo(const rapidjson::Value& scene) {
    const rapidjson::Value* popup = find(scene, "PopLayer");
    if (!popup) return false;
    std::vector<const rapidjson::Value*> video;
    collect(*popup, "map/btn_video.png", video);
    // The button may be in the tree but hidden, which counts as not offered. The size test comes
    // first, so an empty list is never indexed.
    return video.size() == 1 && (*video[0])["visible"].GetBool();
}

TEST(ScreenFlowFaults, TheStepVideoIsOfferedOncePerLevel) {
    // Level 8 lost, its play-on watched as a video, and the level played on.
    const std::string watched = "set locknum int 8\n" + kLoseEight + kPopupVideo + "wait 4\n";
    struct Case {
        const char* what;
        std::string script;
        bool offered;
    };
    // Both cases spend the video on a first loss and then lose again. Carried on, the same play
    // has no second video; a new play of level 8 has one again.
    const Case cases[] = {
        {"the next loss of the same level", watched + "wait 46\n", false},
        // Back to the map by the pause popup's menu, and level 8 (on the untouched map) played again.
        {"the level played again from the map",
         watched + "key back\nframes 2\ntouch btnmenu.png\nwait 1.5\ntap 259 878\nwait 1.5\n" + kPopupPlay +
             "wait 1\n" + kSkip + "wait 45\n",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = play(kLaunch + c.script + "dump scene\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto scenes = run.dumps("scene");
        ASSERT_EQ(scenes.size(), 1u);
        // offersVideo also returns false when there is no popup, so without this check the case
        // that expects false would pass on a run that never reached the loss.
        ASSERT_NE(find(sceneOf(scenes, 0), "PopLayer"), nullptr) << run.out.substr(0, 3000);
        EXPECT_EQ(offersVideo(sceneOf(scenes, 0)), c.offered);
    }
}

TEST(ScreenFlowFaults, ADragonChosenJustBeforePlayIsTheOneThatPlays) {
    const std::string green = "tap 400 310\n", pink = "tap 600 310\n", blue = "tap 200 310\n";
    // Indexed by dragon number, 1 to 3; the empty first entry only fills place 0.
    const char* const animations[] = {"", "lanlong_zhengmian", "lvlong_zhengmian", "honglong_zhengmian"};
    struct Case {
        const char* what;
        std::string choices;
        int dragon;
    };
    // The later choices come 3 frames after the first, while its switch is still playing. The last
    // tap has to win, even when it returns to the dragon shown at the start.
    const Case cases[] = {
        {"green", green, 2},
        {"green, then pink within its switch", green + "frames 3\n" + pink, 3},
        {"green, then blue again within its switch", green + "frames 3\n" + blue, 1},
    };
    for (const Case& c : cases) {
        // Every choice is played twice: with play tapped 3 frames after the last choice, in the
        // middle of the switch, and 0.5 s after it, when the switch is over.
        for (const char* when : {"frames 3\n", "wait 0.5\n"}) {
            SCOPED_TRACE(std::string(c.what) + ", play after " + when);
            GameRun run =
                play(kLaunch + "set GreenDragonOpenFlag bool true\nset PinkDragonOpenFlag bool true\n" +
                     kPopupOfEight + "wait 1.5\n" + c.choices + when + "dump scene\n" + kPopupPlay +
                     "wait 1\ndump frame\ndump store\n");
            ASSERT_EQ(run.exitCode, 0) << run.err;
            auto frames = run.dumps("frame");
            ASSERT_EQ(frames.size(), 1u);
            EXPECT_EQ((*frames[0])["dragon"].GetInt(), c.dragon);
            // The stored choice is checked beside the one in play, so the two can't drift apart.
            EXPECT_EQ(storedInt(run, "CurrentSelectedDragon"), c.dragon);
            // In the middle of a switch the popup may show either dragon, so its picture is only
            // checked after the longer wait.
            if (std::string(when) == "frames 3\n") continue;
            // Once the switch has played, the popup shows the dragon that plays.
            const Dumps scenes = run.dumps("scene");
            const rapidjson::Value* popup = find(sceneOf(scenes, 0), "TargetLayer");
            ASSERT_NE(popup, nullptr);
            std::vector<const rapidjson::Value*> shown;
            collect(*popup, "Armature", shown);
            std::vector<std::string> dragons;
            // The popup may hold other armatures; only those with this ending in their picture are
            // dragons seen from the popup.
            for (const rapidjson::Value* node : shown)
                if (std::string((*node)["picture"].GetString()).find("_zhengmian") != std::string::npos)
                    dragons.push_back((*node)["picture"].GetString());
            // The list must hold exactly one entry, so an old dragon left beside the new one
            // fails. For green then blue it is lanlong_zhengmian alone.
            EXPECT_EQ(dragons, std::vector<std::string>{animations[c.dragon]});
        }
    }
}

TEST(ScreenFlowFaults, AResultScreenLeftWithinItsDelayAsksForNoAdvertAfterwards) {
    // Each second result of a run has an even count: its screen asks 3 s (win) or 2.5 s (loss) in.
    const std::string secondWin = "set locknum int 7\n" + kWinSeven + "wait 9\n" + kWinSeven;
    // A loss counts as a result once its play-on popup is closed, so each of the two rounds ends
    // with that tap.
    const std::string secondLoss =
        "set locknum int 8\n" + kLoseEight + kPopupClose + "wait 1\n" + kLoseEight + kPopupClose;
    struct Case {
        const char* what;
        std::string script;
        const char* advert;
        int asked;
    };
    // The win screen opens 7.8 s after the shot and asks 3 s later, at 10.8 s: leaving at 10.55 is
    // just before, at 10.85 just after. For the lose screen the limit is 2.5 s after the popup
    // closes, with 2.25 and 2.55 around it.
    const Case cases[] = {
        {"the win screen left by next", secondWin + "wait 10.55\n" + kWinNext, "Interstitial_Success_1", 0},
        {"the win screen left by the menu", secondWin + "wait 10.55\n" + kWinMenu, "Interstitial_Success_1",
         0},
        {"the win screen stayed on", secondWin + "wait 10.85\n" + kWinNext, "Interstitial_Success_1", 1},
        {"the lose screen left by retry", secondLoss + "wait 2.25\n" + kLoseRetry, "Interstitial_Fail_1", 0},
        {"the lose screen left by the menu", secondLoss + "wait 2.25\n" + kLoseMenu, "Interstitial_Fail_1",
         0},
        {"the lose screen stayed on", secondLoss + "wait 2.55\n" + kLoseRetry, "Interstitial_Fail_1", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No video ready: the menu buttons leave at once.
        GameRun run = play(kLaunch + c.script + "wait 3\ndump scene\ndump host\n", {"--host-video", "none"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(screenOf(sceneOf(run.dumps("scene"), 0)), "LevelScene");
        EXPECT_EQ(count(run.out, c.advert), c.asked);
        // On an even count the leaving and the map ask for nothing more.
        EXPECT_EQ(count(run.out, "Interstitial_Success_2") + count(run.out, "Interstitial_Fail_2"), 0);
    }
}

// A coin video that fails must not trap the player: the button turns back into the plain menu
// button, and the next tap leaves for the map.
TEST(ScreenFlowFaults, AfterACoinVideoNotWatchedOrUnavailableTheMenuLeavesForTheMap) {
    const std::string winScreen = "set locknum int 7\n" + kWinSeven + "wait 9\n";
    const std::string loseScreen = "set locknum int 8\n" + kLoseEight + kPopupClose + "wait 2\n";
    struct Case {
        const char* what;
        std::string screen;
        std::string menu;
        // The name of the host option to set. It also selects the script, since only a video that
        // is offered can be started and left unwatched.
        const char* host;
        int coins;
    };
    const Case cases[] = {
        {"the win screen, video not watched", winScreen, kWinMenu, "--host-watch", 25},
        {"the win screen, no video", winScreen, kWinMenu, "--host-video", 25},
        {"the lose screen, video not watched", loseScreen, kLoseMenu, "--host-watch", 20},
        {"the lose screen, no video", loseScreen, kLoseMenu, "--host-video", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool offered = std::string(c.host) == "--host-watch";
        // Offered and not watched: the first tap plays the video, which ends unwatched 2 s later.
        const std::string firstTry = offered ? c.menu + "wait 2.5\n" : "";
        // The first scene shows the button before the tap that leaves, the second shows where that
        // tap led. With no video there is no earlier tap, so this is the only one.
        GameRun run = play(kLaunch + c.screen + firstTry + "dump scene\n" + c.menu +
                               "wait 1\ndump scene\ndump store\ndump host\n",
                           {c.host, offered ? "no" : "none"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto scenes = run.dumps("scene");
        ASSERT_EQ(scenes.size(), 2u);
        const rapidjson::Value* menu = find(sceneOf(scenes, 0), "btnmenu_19");
        ASSERT_NE(menu, nullptr);
        EXPECT_STREQ((*menu)["picture"].GetString(), "btnmenu.png");
        EXPECT_EQ(screenOf(sceneOf(scenes, 1)), "LevelScene");
        // The totals are the same whether the video went unwatched or was missing, 25 after the
        // win and 20 after the loss, so neither pays anything extra.
        EXPECT_EQ(storedInt(run, "total_golds"), c.coins);
        // The second tap asks for no second video.
        EXPECT_EQ(count(run.out, R"("type":"Video")"), offered ? 1 : 0);
    }
}

// Counted from the map's opening, the egg falls from 0.9 s to 1.3 s. The taps at 1.0 and 1.2 s
// come during the fall and must do nothing; the one at 1.4 s must crack it.
TEST(ScreenFlowFaults, TheLuckyEggTakesTouchesOnlyOnceItHasLanded) {
    // The popup opens 0.5 s after the map; its egg drops in from 0.4 s to 0.8 s after that.
    struct Case {
        const char* what;
        const char* wait;
        bool cracked;
    };
    const Case cases[] = {
        {"still above the screen", "wait 1.0\n", false},
        {"bouncing on the panel", "wait 1.2\n", false},
        {"landed", "wait 1.4\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases tap the same spot and then start the level, because what the egg gave shows in
        // the frame of the running game.
        GameRun run = play(kLaunch + kPopupOfEight + c.wait + "dump scene\ntap 390 560\nwait 1.5\n" +
                           kPopupPlay + "wait 1\ndump frame\ndump audio\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The popup has to be open at the moment of the tap, or the cases that expect no crack
        // would pass for the wrong reason.
        ASSERT_NE(find(sceneOf(run.dumps("scene"), 0), "TargetLayer"), nullptr);
        auto frames = run.dumps("frame");
        ASSERT_EQ(frames.size(), 1u);
        // Any item will do; the test asks only whether there is one.
        EXPECT_EQ((*frames[0])["bonusItem"].GetInt() != 0, c.cracked);
        EXPECT_EQ(count(run.out, "music/dan3.mp3"), c.cracked ? 1 : 0);
    }
}

// Sounds are counted over the whole run, so the second case expects 2: one for each time the board
// came down, not one for each frame spent in the lost state.
TEST(ScreenFlowFaults, OutOfMovesSoundsOncePerLoss) {
    struct Case {
        const char* what;
        std::string script;
        int sounds;
    };
    const Case cases[] = {
        {"a loss", kLoseEight, 1},
        {"a second loss after a play-on", kLoseEight + kPopupPlayOn + "wait 46\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRun run = play(kLaunch + "set locknum int 8\n" + c.script + "dump scene\ndump audio\n");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // The play-on popup proves that the last loss has happened before its sound is counted.
        ASSERT_NE(find(sceneOf(run.dumps("scene"), 0), "PopLayer"), nullptr);
        EXPECT_EQ(count(run.out, R"("path":"music/no_more_moves.mp3")"), c.sounds);
    }
}

// The map's level buttons in level order: each one's picture, and where it is.
struct MapButton {
    std::string picture;
    double x;
};
// Each level sprite gives the picture of its child tagged 101 and its own horizontal position on
// screen. The index is the level less one: entry 7 is level 8.
std::vector<MapButton> mapButtons(const rapidjson::Value& scene) {
    std::vector<const rapidjson::Value*> sprites;
    collect(scene, "LevelSprite", sprites);
    std::vector<MapButton> buttons;
    for (const rapidjson::Value* sprite : sprites)
        for (const auto& child : (*sprite)["children"].GetArray())
            if (child["tag"].GetInt() == 101)
                buttons.push_back({child["picture"].GetString(), (*sprite)["world"][0].GetDouble()});
    return buttons;
}
// Gives -1 when there is no marker or more than one, so a duplicate isn't mistaken for a position.
double markerX(const rapidjson::Value& scene) {
    std::vector<const rapidjson::Value*> marker;
    collect(scene, "dragontag01.png", marker);
    return marker.size() == 1 ? (*marker[0])["world"][0].GetDouble() : -1;
}

// The unlock is stored as soon as the level is won, while the map is to show it only after
// opening. The store is therefore read on the win screen, and the map twice: 0.6 s after leaving
// and 2 s after that.
TEST(ScreenFlowFaults, AWinStoresTheNextLevelsUnlockAndTheMapStillShowsItHappen) {
    const std::string kWinTwoHundred = "scene game 200\n" + kSkip + "wait 1.5\nshoot 100\n";
    struct Case {
        const char* what;
        std::string script;
        std::string leave;
        int lockNum;
        bool unlockShown;
        bool popup;
    };
    // Winning the highest open level raises the unlock by one, 7 to 8. An older level leaves it at
    // 10, and level 200 has none to follow, so it stays at 200 and next opens no popup. The menu
    // opens none either.
    const Case cases[] = {
        {"the highest level, then next", "set locknum int 7\n" + kWinSeven, kWinNext, 8, true, true},
        {"the highest level, then the menu", "set locknum int 7\n" + kWinSeven, kWinMenu, 8, true, false},
        {"an older level", "set locknum int 10\n" + kWinSeven, kWinNext, 10, false, true},
        {"the last level", "set locknum int 200\n" + kWinTwoHundred, kWinNext, 200, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored on the win screen, before any button: a player may quit there.
        GameRun run = play(kLaunch + c.script + "wait 9\ndump store\n" + c.leave +
                               "wait 0.6\ndump scene\nwait 2\ndump scene\ndump store\n",
                           {"--host-video", "none"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        auto stores = run.dumps("store");
        ASSERT_EQ(stores.size(), 2u);
        // The first value is from the win screen and the second from the map; equal numbers show
        // that the map doesn't unlock a second time.
        EXPECT_EQ((*stores[0])["store"]["locknum"].GetInt(), c.lockNum);
        EXPECT_EQ((*stores[1])["store"]["locknum"].GetInt(), c.lockNum);
        auto scenes = run.dumps("scene");
        ASSERT_EQ(scenes.size(), 2u);
        const std::vector<MapButton> before = mapButtons(sceneOf(scenes, 0)),
                                     after = mapButtons(sceneOf(scenes, 1));
        ASSERT_EQ(before.size(), 200u);
        ASSERT_EQ(after.size(), 200u);
        // Level 200 is still locked in the cases that show an unlock, so its picture serves as the
        // sample of a locked button. The other cases don't use it.
        const MapButton& locked = before[199];
        if (c.unlockShown) {
            // Level 8 still locked with the marker over level 7, then open with the marker over it.
            EXPECT_EQ(before[7].picture, locked.picture);
            EXPECT_NEAR(markerX(sceneOf(scenes, 0)), before[6].x, 0.01);
            EXPECT_NE(after[7].picture, locked.picture);
            EXPECT_NEAR(markerX(sceneOf(scenes, 1)), after[7].x, 0.01);
        } else {
            // With nothing to unlock the marker has to stay where it was between the two dumps.
            EXPECT_NEAR(markerX(sceneOf(scenes, 0)), markerX(sceneOf(scenes, 1)), 0.01);
        }
        EXPECT_EQ(find(sceneOf(scenes, 1), "TargetLayer") != nullptr, c.popup);
    }
}

}  // namespace
