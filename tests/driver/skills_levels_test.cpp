// The items and dragon skills through the real program: the fire bomb on a
// tiny level file, the green and pink dragons after level 2's guide on a board of its own.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace {

// Taken from this source's path at compile time, so the levels directory must still lie beside it
// when the tests run.
const std::string kLevels = (std::filesystem::path(__FILE__).parent_path() / "levels").string();
constexpr float kFrameLeft = 40;  // the frame's origin on the 800 x 1280 screen
constexpr float kBoardWidth = 1050, kBoardHeight = 1.733f * 50 * 100 + 100, kPitch = 1.733f * 50;

// The dumps stand in script order, so an index means the nth "dump frame" or "dump board" of the
// whole script, including those in a shared opening such as levelTwoSkill.
struct Played {
    GameRun run;
    Dumps frames, boards;
};

// The seed is fixed, so running the same script again gives the same board; the pink dragon tests
// read positions from one run and use them in a second. An empty levelFile leaves the option out.
Played play(const std::string& script, const std::string& levelFile = {}) {
    TempDir data;
    std::vector<std::string> args = {"--headless", "--seed", "5", "--data-dir", data.path(), "--script", "-"};
    if (!levelFile.empty()) {
        args.push_back("--level-file");
        args.push_back(kLevels + "/" + levelFile);
    }
    Played p{GameRun::start(args, script), {}, {}};
    p.frames = p.run.dumps("frame");
    p.boards = p.run.dumps("board");
    return p;
}

// The codes of one row from left to right, row 0 being the top one; 0 is an empty cell.
std::vector<int> row(const rapidjson::Value& board, int r) {
    std::vector<int> codes;
    for (const auto& code : board["rows"][r].GetArray()) codes.push_back(code.GetInt());
    return codes;
}

// "X Y" of a cell's centre on the screen, from where a board dump has the board.
std::string cellPoint(const rapidjson::Value& board, int r, int c) {
    // The dump's x and y are taken as the board's centre, with y growing upwards. For row 5,
    // column 0, bx is 100 and by is 8281.75, which is -425 and 3899.25 from the centre before
    // scaling. Only x needs the frame's offset.
    const float s = board["scale"].GetFloat();
    const float bx = 50 + static_cast<float>(r % 2) * 50 + 100 * static_cast<float>(c);
    const float by = kBoardHeight - 50 - static_cast<float>(r) * kPitch;
    const float x = board["x"].GetFloat() + (bx - kBoardWidth / 2) * s + kFrameLeft;
    const float y = board["y"].GetFloat() + (by - kBoardHeight / 2) * s;
    return std::to_string(x) + " " + std::to_string(y);
}

// A level opened with the skip tapped, playing once the slide-in is over.
std::string opened(int level, int dragon, int item) {
    // The level goes into locknum before the scene opens. The text ends with a newline so that
    // callers can append commands directly.
    return "launch\nwait 4\nset locknum int " + std::to_string(level) + "\nscene game " +
           std::to_string(level) + " " + std::to_string(dragon) + " " + std::to_string(item) +
           "\nwait 1\ntap 640 350\nwait 1.5\n";
}

TEST(SkillsLevels, TheFireBombItemClearsFourStepsOfAPocketAndTheRestFalls) {
    struct Case {
        const char* what;
        int level;
        int freed;
    };
    const Case cases[] = {
        {"a plain pocket", 20, 0},
        {"the blue stone is cleared, not turned, and the dragon freed", 21, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The two frame dumps surround the tap that loads the item. The first board dump comes
        // 0.05 s after the shot, while the bomb still flies, the second once everything has burst
        // and fallen.
        Played p = play(opened(c.level, 1, 3) +
                            "dump frame\ntap 652 370\ndump frame\nshoot 90\nwait 0.05\ndump board\n"
                            "wait 2\ndump board\n",
                        "skills_fire_pocket.xml");
        ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
        ASSERT_EQ(p.frames.size(), 2u) << p.run.out;
        ASSERT_EQ(p.boards.size(), 2u);
        EXPECT_EQ((*p.frames[0])["bonusItem"].GetInt(), 3);
        EXPECT_EQ((*p.frames[1])["current"].GetInt(), 60) << "the item loaded the fire bomb";
        EXPECT_EQ((*p.boards[0])["flying"]["code"].GetInt(), 60);
        const auto& after = *p.boards[1];
        // The bomb settles under the middle of the row: columns 1 to 8 are within four steps and
        // burst with it; the two ends are not, and fall with the connection check.
        const int dragonBursts = c.freed;
        // Columns 1 to 8 and the bomb make 9. On level 21 one of those eight is the dragon, which
        // counts as freed instead of exploded, leaving 8.
        EXPECT_EQ(counter(after, "exploded"), 9 - dragonBursts) << "the pocket's middle and the bomb";
        // The two that fall are the ends of the row, columns 0 and 9.
        EXPECT_EQ(counter(after, "dropped"), 2);
        EXPECT_EQ(after["freed"].GetInt(), c.freed);
        EXPECT_EQ(after["bottom"].GetInt(), 0) << "only the dragon at the top is left";
        EXPECT_EQ(row(after, 0), (std::vector<int>{50, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
}

// Level 2's guide fills the bar; its skill step uses the dragon's skill.
const char* const kSkillBoard = "skill_guide_board.xml";
// Leaves two frame dumps, before and after the tap on the skill, and one board dump after it. What
// a caller appends therefore starts at frame 2 and board 1.
std::string levelTwoSkill(int dragon) {
    return "launch\nwait 4\nset locknum int 2\nscene game 2 " + std::to_string(dragon) +
           "\nwait 1\ntap 640 350\nwait 1.5\ntap 405 850\nwait 3.5\ndump frame\ntap 125 420\nwait 0.1\n"
           "dump frame\ndump board\n";
}

TEST(SkillsLevels, TheGreenDragonLoadsTheLightBombThatDropsTheBubblesAroundIt) {
    Played p =
        play(levelTwoSkill(2) + "shoot 90\nwait 0.05\ndump board\nwait 0.6\ndump board\nwait 1\ndump board\n",
             kSkillBoard);
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.frames.size(), 2u) << p.run.out;
    // Without this the next check could pass on a light bomb that was loaded before the skill was
    // used.
    EXPECT_NE((*p.frames[0])["current"].GetInt(), 62);
    EXPECT_EQ((*p.frames[1])["current"].GetInt(), 62) << "whatever was loaded gave way";
    EXPECT_FALSE((*p.frames[1])["skillFull"].GetBool());
    ASSERT_EQ(p.boards.size(), 4u);
    // The guided shot may already have burst bubbles, so the final count is compared with this one
    // and not with 0.
    const int exploded = counter(*p.boards[0], "exploded");
    EXPECT_EQ((*p.boards[1])["flying"]["code"].GetInt(), 62);
    // About 0.65 s after the shot the skill may be still at work or already dropping bubbles;
    // either is accepted, so the test doesn't hang on exact timing.
    EXPECT_TRUE((*p.boards[2])["skillActive"].GetBool() || counter(*p.boards[2], "dropped") > 0);
    EXPECT_FALSE((*p.boards[3])["skillActive"].GetBool());
    EXPECT_FALSE((*p.boards[3])["skillDrop"].GetBool());
    EXPECT_GE(counter(*p.boards[3], "dropped"), 5) << "the bubbles within two cells fall";
    EXPECT_EQ(counter(*p.boards[3], "exploded"), exploded) << "none of them bursts";
}

TEST(SkillsLevels, ThePinkDragonDropsTheFirstFiveBubblesOfAStroke) {
    const std::string ready = levelTwoSkill(3);
    // This first run only shows where the cells are. The second repeats the same script with the
    // same seed and adds the stroke, so the points still fit.
    Played first = play(ready, kSkillBoard);
    ASSERT_EQ(first.boards.size(), 1u) << first.run.err;
    const auto& board = *first.boards[0];
    ASSERT_TRUE((*first.frames[1])["pinkScratch"].GetBool());
    // Row 5 after the guided shot: a bubble in columns 0-2 and 7-9.
    ASSERT_EQ(row(board, 5)[3], 0);
    std::string stroke = "down " + cellPoint(board, 5, 0) + "\n";
    // The stroke touches six bubbles, in columns 0, 1, 2, 7, 8 and 9, jumping over the gap. The
    // first five are taken and column 9, where it is released, is one too many.
    for (int col : {1, 2, 7, 8}) stroke += "move " + cellPoint(board, 5, col) + "\n";
    stroke += "up " + cellPoint(board, 5, 9) + "\ndump frame\ndump board\nwait 0.5\ndump board\n";

    Played p = play(ready + stroke, kSkillBoard);
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.frames.size(), 3u) << p.run.out;
    EXPECT_FALSE((*p.frames[2])["pinkScratch"].GetBool());
    // Board 1 is dumped right at the release and board 2 half a second later, so the pair shows
    // the row before and after the delayed drop.
    EXPECT_EQ(row(*p.boards[1], 5), row(board, 5)) << "the bubbles wait 0.2 s";
    EXPECT_TRUE((*p.boards[1])["skillActive"].GetBool());
    std::vector<int> expected(10, 0);
    expected[9] = row(board, 5)[9];
    EXPECT_EQ(row(*p.boards[2], 5), expected) << "five dropped, the sixth was refused";
    EXPECT_EQ(counter(*p.boards[2], "dropped"), 5);
    EXPECT_FALSE((*p.boards[2])["skillActive"].GetBool());
}

// A tap on an empty cell wastes nothing: the skill waits for a bubble.
TEST(SkillsLevels, ThePinkDragonReleasedOnAnEmptyCellKeepsWaitingForABubble) {
    const std::string ready = levelTwoSkill(3);
    Played first = play(ready, kSkillBoard);
    ASSERT_EQ(first.boards.size(), 1u) << first.run.err;
    const auto& board = *first.boards[0];
    // The lowest filled row lies above row 8, so the first tap surely meets an empty cell; the
    // next check makes sure the second tap meets a bubble.
    ASSERT_LT(board["bottom"].GetInt(), 8) << "row 8 is empty";
    ASSERT_NE(row(board, 5)[0], 0);
    Played p = play(ready + "tap " + cellPoint(board, 8, 4) + "\ndump frame\nwait 0.5\ndump board\n" +
                        "tap " + cellPoint(board, 5, 0) + "\ndump frame\nwait 0.5\ndump board\n",
                    kSkillBoard);
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.frames.size(), 4u) << p.run.out;
    EXPECT_TRUE((*p.frames[2])["pinkScratch"].GetBool()) << "still waiting";
    ASSERT_EQ(p.boards.size(), 3u);
    // Board 1 follows the empty tap by 0.5 s, longer than the drop's delay, so a drop started by
    // mistake would show here.
    for (int r = 0; r <= 5; ++r) EXPECT_EQ(row(*p.boards[1], r), row(board, r)) << "row " << r;
    EXPECT_FALSE((*p.boards[1])["skillActive"].GetBool());
    EXPECT_TRUE((*p.boards[1])["pinkSelection"].GetArray().Empty());
    EXPECT_FALSE((*p.frames[3])["pinkScratch"].GetBool()) << "a bubble ends it";
    EXPECT_EQ(row(*p.boards[2], 5)[0], 0);
    // At least one, because other bubbles may fall along with the tapped one.
    EXPECT_GE(counter(*p.boards[2], "dropped"), 1);
}

}  // namespace
