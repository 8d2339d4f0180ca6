// The tutorial guides of levels 1 to 4 of the shipped level file, played
// through the real program from a fresh data directory.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// The skip animation and the title's play button, in the visible area of the 800 x 1280 screen.
const char* const kSkip = "tap 640 350\n";
const char* const kTitlePlay = "tap 400 500\n";

// A finished run with its dumps sorted by kind. The lists are numbered separately: frames[1] is
// the second frame dump of the script, however many board dumps were printed before it.
struct Played {
    GameRun run;
    Dumps frames, boards, hosts;
};

// Gives each run its own data directory, so no progress passes from one run to the next. The fixed
// default seed makes a run repeatable; tests of random drops pass their own.
Played play(const std::string& script, const std::string& seed = "5") {
    TempDir data;
    Played p{
        GameRun::start({"--headless", "--seed", seed, "--data-dir", data.path(), "--script", "-"}, script),
        {},
        {},
        {}};
    p.frames = p.run.dumps("frame");
    p.boards = p.run.dumps("board");
    p.hosts = p.run.dumps("host");
    return p;
}

// The guide box's centre, or a note that there is none.
std::string boxCentre(const rapidjson::Value& frame) {
    const rapidjson::Value& box = frame["guideBox"];
    if (!box.IsArray()) return "none";
    // The box is left, top, width and height. The centre is cut to whole pixels and written as the
    // tap commands write a point, so a box from 300 that is 210 wide gives 405, and tests can
    // compare the text with the place they tap.
    return std::to_string(static_cast<int>(box[0].GetFloat() + box[2].GetFloat() / 2)) + " " +
           std::to_string(static_cast<int>(box[1].GetFloat() + box[3].GetFloat() / 2));
}

// Both values must stand in the same message. The HasMember checks come first because messages
// without these parameters are in the list too, and RapidJSON does not allow reading a member that
// is missing.
bool hostSent(const rapidjson::Value& host, const std::string& eventcode, const std::string& info) {
    for (const auto& message : host["messages"].GetArray()) {
        const auto& params = message["calling_method_params"];
        if (params.HasMember("eventcode") && params["eventcode"].GetString() == eventcode &&
            params.HasMember("info") && params["info"].GetString() == info)
            return true;
    }
    return false;
}

// Following every hand of the guide has freed every dragon of the level.
void expectDragonsFreed(const rapidjson::Value& board, const rapidjson::Value& frame) {
    EXPECT_TRUE(board["won"].GetBool()) << "the last guided step freed the dragons";
    // With at least one dragon freed, the equality below cannot be met merely by a level where
    // nothing was counted.
    EXPECT_GE(board["freed"].GetInt(), 1);
    EXPECT_EQ(frame["rescued"].GetInt(), frame["onBoard"].GetInt());
    EXPECT_EQ(boxCentre(frame), "none") << "the guide is over";
}

TEST(GuideLevels, LevelOneFromTheTitleShootsTwoGuidedShotsThatClearGroupsAndFreeTheDragon) {
    // The board dump 0.05 seconds after the first tap catches the bubble in flight. The longer
    // waits let a shot land and its groups clear before the next dumps, so frames[0] is the first
    // step waiting, frames[1] the second step and frames[2] the end.
    Played p = play(std::string("launch\nwait 4\n") + kTitlePlay + "wait 1.5\n" + kSkip +
                    "wait 1.5\ndump frame\n"
                    "tap 405 850\nwait 0.05\ndump board\nwait 2.5\ndump frame\ndump board\n"
                    "tap 405 885\nwait 3\ndump frame\ndump board\n");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    // Asserted, not just expected, because the lines below index these lists.
    ASSERT_EQ(p.frames.size(), 3u) << p.run.out;
    ASSERT_EQ(p.boards.size(), 3u);
    const auto& waiting = *p.frames[0];
    EXPECT_EQ(waiting["level"].GetInt(), 1);
    EXPECT_FALSE(waiting["playing"].GetBool());
    EXPECT_TRUE(waiting["lineShown"].GetBool());
    EXPECT_EQ(boxCentre(waiting), "405 850");
    const int firstCode = waiting["current"].GetInt();

    EXPECT_EQ((*p.boards[0])["flying"]["code"].GetInt(), firstCode) << "the first guided shot";
    EXPECT_GE(counter(*p.boards[1], "exploded"), 3) << "it cleared a group";
    // Kept so that the second shot is measured against it: any score above zero would not prove
    // that the second shot scored.
    const int firstScore = (*p.frames[1])["score"].GetInt();
    EXPECT_GT(firstScore, 0);
    EXPECT_FALSE((*p.frames[1])["playing"].GetBool()) << "stopped again for the second step";
    EXPECT_EQ(boxCentre(*p.frames[1]), "405 885");

    EXPECT_GE(counter(*p.boards[2], "exploded"), 3) << "the second shot cleared a group too";
    EXPECT_GT((*p.frames[2])["score"].GetInt(), firstScore);
    expectDragonsFreed(*p.boards[2], *p.frames[2]);
}

// The skill drops bubbles at random, so the level is played with several seeds.
TEST(GuideLevels, LevelTwoShotChargesTheSkillWhoseDropFreesTheDragon) {
    for (const char* seed : {"1", "2", "3", "5"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        // Opens level 2 directly instead of through the title. The second tap is on the skill, and
        // the dumps right after it show the drop while it is still running; the last pair shows
        // the board after it has ended.
        Played p =
            play(std::string("launch\nwait 4\nset locknum int 2\nscene game 2\nwait 1\n") + kSkip +
                     "wait 1.5\ndump frame\ntap 405 850\nwait 3.5\ndump frame\n"
                     "tap 125 420\nwait 0.05\ndump board\ndump frame\nwait 3\ndump board\ndump frame\n",
                 seed);
        ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
        ASSERT_EQ(p.frames.size(), 4u) << p.run.out;
        EXPECT_FLOAT_EQ((*p.frames[0])["skill"].GetFloat(), 80);
        const auto& charged = *p.frames[1];
        // The bar starts at 80 and is full at 100; the bound of 99.9 leaves room for float
        // rounding.
        EXPECT_GE(charged["skill"].GetFloat(), 99.9f) << "the guided shot filled the bar";
        EXPECT_TRUE(charged["skillFull"].GetBool());
        EXPECT_FALSE(charged["playing"].GetBool());
        EXPECT_EQ(boxCentre(charged), "125 420");
        EXPECT_TRUE((*p.boards[0])["skillActive"].GetBool()) << "the blue dragon's skill";
        EXPECT_TRUE((*p.frames[2])["playing"].GetBool());
        // The bar is emptied as soon as the skill starts, while skillActive stays true until the
        // drop is over.
        EXPECT_FLOAT_EQ((*p.frames[2])["skill"].GetFloat(), 0);
        EXPECT_FALSE((*p.boards[1])["skillActive"].GetBool());
        expectDragonsFreed(*p.boards[1], *p.frames[3]);
    }
}

TEST(GuideLevels, LevelThreeSwapsAndShootsTheSwappedBubbleThatFreesTheDragon) {
    Played p = play(std::string("launch\nwait 4\nset locknum int 3\nscene game 3\nwait 1\n") + kSkip +
                    "wait 1.5\ndump frame\ntap 293 405\nwait 0.5\ndump frame\n"
                    "tap 105 835\nwait 0.05\ndump board\nwait 3\ndump board\ndump frame\n");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.frames.size(), 3u) << p.run.out;
    EXPECT_EQ(boxCentre(*p.frames[0]), "293 405");
    // Read before the swap and compared twice: first with the bubble loaded after the swap, then
    // with the one in flight. This shows that the swapped bubble is also the one shot.
    const int next = (*p.frames[0])["next"].GetInt();
    EXPECT_EQ((*p.frames[1])["current"].GetInt(), next) << "the swap";
    EXPECT_LT((*p.frames[1])["cannonTurn"].GetFloat(), 0) << "turned to the left";
    EXPECT_EQ(boxCentre(*p.frames[1]), "105 835");
    EXPECT_EQ((*p.boards[0])["flying"]["code"].GetInt(), next);
    EXPECT_GE(counter(*p.boards[1], "exploded"), 3);
    expectDragonsFreed(*p.boards[1], *p.frames[2]);
}

TEST(GuideLevels, LevelFourTeachesTheItemWithTheColourBallThatFreesTheDragonOnlyWhileLocknumIsFour) {
    // The script is cut around the locknum value, so the two runs below open the level in the same
    // way and differ in that number until the first frame dump.
    const std::string start = std::string("launch\nwait 4\nset locknum int ");
    const std::string open = "\nscene game 4 1 2\nwait 1\n" + std::string(kSkip) + "wait 1.5\ndump frame\n";
    Played p = play(start + "4" + open +
                    "tap 649 410\nwait 0.2\ndump frame\ndump host\ntap 405 850\nwait 0.05\ndump board\n"
                    "wait 3\ndump board\ndump frame\n");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.frames.size(), 3u) << p.run.out;
    EXPECT_EQ(boxCentre(*p.frames[0]), "649 410");
    EXPECT_EQ((*p.frames[0])["bonusItem"].GetInt(), 2);
    // Tapping the item loads the ball with code 61, clears bonusItem from 2 to 0 and reports the
    // use to the host. The same code must then be seen in flight.
    EXPECT_EQ((*p.frames[1])["current"].GetInt(), 61);
    EXPECT_EQ((*p.frames[1])["bonusItem"].GetInt(), 0);
    ASSERT_EQ(p.hosts.size(), 1u);
    EXPECT_TRUE(hostSent(*p.hosts[0], "use", "color"));
    EXPECT_EQ((*p.boards[0])["flying"]["code"].GetInt(), 61);
    EXPECT_GE(counter(*p.boards[1], "exploded"), 3) << "the colour ball found a group";
    expectDragonsFreed(*p.boards[1], *p.frames[2]);

    // This run ends at the first dump, since with locknum 5 there is no guide step to follow.
    Played later = play(start + "5" + open);
    ASSERT_EQ(later.frames.size(), 1u) << later.run.err;
    EXPECT_EQ(boxCentre(*later.frames[0]), "none");
    EXPECT_TRUE((*later.frames[0])["playing"].GetBool());
    EXPECT_EQ((*later.frames[0])["bonusItem"].GetInt(), 2) << "the item waits for the player";
}

// Each guided shot fires on a drag lifted on its aiming line away from the box, as the caption asks;
// a drag lifted off the line fires nothing.
TEST(GuideLevels, AGuidedShotFiresOnADragLiftedOnItsAim) {
    const std::string levelOne =
        std::string("launch\nwait 4\n") + kTitlePlay + "wait 1.5\n" + kSkip + "wait 1.5\n";
    // extra is joined straight to the level number, so it needs its own leading space: "4" and " 1
    // 2" give "scene game 4 1 2".
    const auto opened = [](const char* level, const char* extra) {
        return std::string("launch\nwait 4\nset locknum int ") + level + "\nscene game " + level + extra +
               "\nwait 1\n" + kSkip + "wait 1.5\n";
    };
    // before plays the level up to the step under test, with plain taps for the steps ahead of it.
    // lift is the point where the drag ends.
    const struct {
        const char* step;
        std::string before;
        const char* lift;
        bool fires;
    } cases[] = {
        {"level 1, first shot", levelOne, "401 1100", true},
        {"level 1, second shot", levelOne + "tap 405 850\nwait 2.5\n", "401 1150", true},
        {"level 2, the shot before the skill", opened("2", ""), "401 1000", true},
        {"level 3, the bank shot after the swap", opened("3", "") + "tap 293 405\nwait 0.5\n", "250 552",
         true},
        {"level 4, the colour ball", opened("4", " 1 2") + "tap 649 410\nwait 0.2\n", "401 1100", true},
        {"level 1, lifted off the aim", levelOne, "600 900", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // The frame dumped before the drag records the waiting step and the loaded bubble. The
        // drag moves to the lift point before the release there, so the aim is already set when
        // the finger goes up.
        Played p = play(c.before + "dump frame\ndown 401 400\nmove 401 700\nwait 0.1\nmove " + c.lift +
                        "\nup " + c.lift + "\nwait 0.05\ndump board\ndump frame\n");
        ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
        ASSERT_EQ(p.frames.size(), 2u) << p.run.out;
        ASSERT_EQ(p.boards.size(), 1u);
        EXPECT_FALSE((*p.frames[0])["playing"].GetBool()) << "the step waits";
        const rapidjson::Value& flying = (*p.boards[0])["flying"];
        // A drag that fires must send off the bubble that was loaded. One that does not must leave
        // nothing in flight and the guide still stopped, so a later drag can still do the step.
        if (c.fires) {
            ASSERT_TRUE(flying.IsObject()) << "the guided shot";
            EXPECT_EQ(flying["code"].GetInt(), (*p.frames[0])["current"].GetInt());
        } else {
            EXPECT_TRUE(flying.IsNull());
            EXPECT_FALSE((*p.frames[1])["playing"].GetBool()) << "the step still waits";
        }
    }
}

}  // namespace
