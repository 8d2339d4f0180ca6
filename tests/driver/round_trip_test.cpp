// A new player's first two levels through the real program: a win, the map,
// a loss with a bought play-on, giving up, and the retry.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Level 1: one shot straight up bursts every bubble and frees the dragon.
// Level 2: no two neighbours share a colour and the dragon sits in the top
// row, so nothing the guides do frees it and the board comes down.
const char* const kLevels = R"(<chapters>
<level id="1" balls="99"><line>1111111111</line><line>111b111111</line></level>
<level id="2" balls="99"><line>12121b1212</line><line>3434343434</line><line>1212121212</line><line>3434343434</line>
<line>1212121212</line><line>3434343434</line><line>1212121212</line><line>3434343434</line><line>1212121212</line>
<line>3434343434</line><line>1212121212</line><line>3434343434</line></level>
</chapters>)";

// Taps are where the generated layouts put the buttons on an 800 x 1280 screen.
const char* const kScript = R"(seed 7
launch
wait 4
# the title's play button: the first play goes straight into level 1
tap 400 500
wait 8
# the guide's box; its shot wins the level
tap 405 850
wait 10
dump frame
dump scene
# the win screen's next button
tap 533 364
wait 4
dump store
dump scene
# a player who has saved coins and spent the free play-on
set game_item06 int 0
set total_golds int 45
# the level-start popup's play button
tap 400 180
wait 14
# the two guide steps of level 2: a shot, then the dragon's skill
tap 405 850
wait 4
tap 125 420
wait 47
dump frame
dump scene
# play on: none left, so the shop; buy one for 40 coins; play on
tap 526 480
frames 2
tap 481 631
frames 2
dump store
tap 526 480
wait 1.2
dump frame
dump board
wait 45
# the second loss: give up
tap 686 970
wait 1
dump scene
# the lose screen's retry
tap 533 412
wait 2
dump scene
dump host
)";

using Json = rapidjson::Value;

// The first node of that type, depth first.
const Json* findType(const Json& node, const char* type) {
    // A scene that is null or otherwise not an object gives nullptr, which the callers assert on
    // before they use the result.
    if (!node.IsObject()) return nullptr;
    // GetString returns a char pointer, so one side is made a std::string; comparing two pointers
    // would compare addresses.
    if (node.HasMember("type") && std::string(node["type"].GetString()) == type) return &node;
    if (!node.HasMember("children")) return nullptr;
    for (const Json& child : node["children"].GetArray())
        if (const Json* found = findType(child, type)) return found;
    return nullptr;
}

// The same search by name. Nodes without a name are passed over, but their children are still
// searched.
const Json* findName(const Json& node, const char* name) {
    if (!node.IsObject()) return nullptr;
    if (node.HasMember("name") && std::string(node["name"].GetString()) == name) return &node;
    if (!node.HasMember("children")) return nullptr;
    for (const Json& child : node["children"].GetArray())
        if (const Json* found = findName(child, name)) return found;
    return nullptr;
}

// For each level button in order, how many of its stars show the earned picture.
void collectEarnedStars(const Json& node, std::vector<int>& earned) {
    if (!node.IsObject() || !node.HasMember("children")) return;
    // A level button ends the descent: its direct children are counted and it adds one entry, zero
    // included, so the index in earned is the button's place in the tree.
    if (std::string(node["type"].GetString()) == "LevelSprite") {
        int n = 0;
        for (const Json& child : node["children"].GetArray())
            n += std::string(child["picture"].GetString()) == "mapbtnstar1.png";
        earned.push_back(n);
        return;
    }
    for (const Json& child : node["children"].GetArray()) collectEarnedStars(child, earned);
}

// The script is played once for the whole suite, and the tests only read its dumps. They can
// therefore run in any order, but a broken step early in the script can fail several of them.
class RoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static TempDir data, levels;
        std::ofstream(levels.file("levels.xml")) << kLevels;
        run = new GameRun(GameRun::start({"--headless", "--script", "-", "--data-dir", data.path(),
                                          "--level-file", levels.file("levels.xml")},
                                         kScript));
        // Every output line is parsed as one JSON document, in the order printed. Parse copies the
        // strings, so the documents don't depend on the lines.
        for (const std::string& line : run->outLines()) {
            dumps.emplace_back();
            dumps.back().Parse(line.c_str());
        }
    }
    // The dumps are emptied as well as the run, since a repeated suite would otherwise append
    // behind the old ones and the Dump indexes would read stale results.
    static void TearDownTestSuite() {
        delete run;
        run = nullptr;
        dumps.clear();
    }
    // The i-th dump of the run.
    static const rapidjson::Document& dump(std::size_t i) { return dumps.at(i); }
    static const Json& scene(std::size_t i) { return dump(i)["scene"]; }
    // The key has to be in the store as an integer; rapidjson asserts on a missing member.
    static int stored(std::size_t i, const char* key) { return dump(i)["store"][key].GetInt(); }

    static GameRun* run;
    static std::vector<rapidjson::Document> dumps;
};

GameRun* RoundTrip::run = nullptr;
std::vector<rapidjson::Document> RoundTrip::dumps;

// The names index the dumps, so they must follow the order of the dump commands in kScript. A dump
// added to the script needs its name at the same place here; kDumpCount then grows by itself.
enum Dump {
    kWonFrame,
    kWinScene,
    kMapStore,
    kMapScene,
    kLostFrame,
    kPlayOnScene,
    kBoughtStore,
    kResumedFrame,
    kResumedBoard,
    kLoseScene,
    kRetryScene,
    kHost,
    kDumpCount
};

TEST_F(RoundTrip, TheRunEndsCleanly) {
    EXPECT_EQ(run->exitCode, 0) << run->err;
    // This is checked again at the head of each later test, because with a dump missing the
    // indexes would point at the wrong one or past the end.
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kDumpCount)) << run->out;
}

TEST_F(RoundTrip, TheFirstLevelIsWonAndTheWinScreenShows) {
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kDumpCount));
    EXPECT_EQ(dump(kWonFrame)["level"].GetInt(), 1);
    EXPECT_TRUE(dump(kWonFrame)["levelOver"].GetBool());
    EXPECT_TRUE(dump(kWonFrame)["popupOpen"].GetBool());
    EXPECT_GE(dump(kWonFrame)["bonusBalls"].GetInt(), 1);
    const Json* win = findType(scene(kWinScene), "SuccessLayer");
    ASSERT_NE(win, nullptr);
    EXPECT_NE(findName(*win, "btnnext_1"), nullptr);
}

// The win is followed to three places: the store, the map's own display and the level popup, which
// is already open for level 2.
TEST_F(RoundTrip, TheMapUnlocksLevelTwoWithTheStarsAndCoinsOfTheWin) {
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kDumpCount));
    EXPECT_EQ(stored(kMapStore, "locknum"), 2);
    EXPECT_EQ(stored(kMapStore, "lv_star_1"), 3);
    EXPECT_EQ(stored(kMapStore, "total_golds"), 25);
    const Json* map = findType(scene(kMapScene), "LevelScene");
    ASSERT_NE(map, nullptr);
    bool coinsShown = false;
    // Only direct children of the map are looked at. The type is tested first, so value is read
    // from number nodes alone.
    for (const Json& child : (*map)["children"].GetArray())
        coinsShown = coinsShown || (std::string(child["type"].GetString()) == "FunnyNumber" &&
                                    child["value"].GetInt() == 25);
    EXPECT_TRUE(coinsShown);
    // Level 1's button (the first) shows three earned stars, level 2's none yet.
    std::vector<int> earned;
    collectEarnedStars(*map, earned);
    ASSERT_GE(earned.size(), 2u);
    EXPECT_EQ(earned[0], 3);
    EXPECT_EQ(earned[1], 0);
    const Json* popup = findType(*map, "TargetLayer");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(std::string((*findName(*popup, "AtlasLabel_1"))["text"].GetString()), "2");
}

// The script sets 45 coins and no play-on before this loss, so the result doesn't hang on what the
// win paid: 45 - 40 leaves 5 coins, and 0 + 1 gives one play-on.
TEST_F(RoundTrip, ALossOffersThePlayOnThatIsBoughtWithCoins) {
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kDumpCount));
    EXPECT_EQ(dump(kLostFrame)["level"].GetInt(), 2);
    EXPECT_FALSE(dump(kLostFrame)["playing"].GetBool());
    EXPECT_TRUE(dump(kLostFrame)["popupOpen"].GetBool());
    EXPECT_NE(findType(scene(kPlayOnScene), "PopLayer"), nullptr);
    EXPECT_EQ(stored(kBoughtStore, "total_golds"), 5);
    EXPECT_EQ(stored(kBoughtStore, "game_item06"), 1);
}

// The frame and the board are dumped at the same moment, 1.2 s after the tap, and both have to say
// that play goes on.
TEST_F(RoundTrip, ThePlayOnResumesTheLevel) {
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kDumpCount));
    EXPECT_TRUE(dump(kResumedFrame)["playing"].GetBool());
    EXPECT_FALSE(dump(kResumedFrame)["popupOpen"].GetBool());
    EXPECT_TRUE(dump(kResumedBoard)["running"].GetBool());
    EXPECT_FALSE(dump(kResumedBoard)["lost"].GetBool());
}

// The retry doesn't restart the level directly. It leads to the map with the popup open, whose
// label must read 2.
TEST_F(RoundTrip, GivingUpShowsTheLoseScreenAndRetryOpensLevelTwosPopup) {
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kDumpCount));
    EXPECT_NE(findType(scene(kLoseScene), "LoseLayer"), nullptr);
    const Json* map = findType(scene(kRetryScene), "LevelScene");
    ASSERT_NE(map, nullptr);
    const Json* popup = findType(*map, "TargetLayer");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(std::string((*findName(*popup, "AtlasLabel_1"))["text"].GetString()), "2");
}

// Level 2 runs out twice in the script, yet one fail_level is expected: the loss that was played
// on isn't reported, the one given up is.
TEST_F(RoundTrip, TheHostHearsTheWinAndOneLoss) {
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kDumpCount));
    int finished = 0, failed = 0, coinGrants = 0;
    for (const Json& message : dump(kHost)["messages"].GetArray()) {
        const Json& params = message["calling_method_params"];
        const std::string event = params["eventcode"].GetString();
        // Not every message carries info, and reading a missing member would assert, so an absent
        // one counts as empty.
        const std::string info = params.HasMember("info") ? params["info"].GetString() : "";
        // Each comparison adds 1 when it holds, so the totals also catch a message sent twice.
        finished += event == "finish_level" && info == "1";
        failed += event == "fail_level" && info == "2";
        coinGrants += event == "bonus" && info == "coin,1,5,5";
    }
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(coinGrants, 1);
}

}  // namespace
