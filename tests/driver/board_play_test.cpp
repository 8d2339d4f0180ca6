// Board play through the real game: a tiny level file made for each case,
// shots from the cannon, and the board and frame dumps read back.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <string>
#include <vector>

#include "game_run.h"
#include "temp_dir.h"

namespace {

using Rows = std::vector<std::string>;

// Each script starts nine seconds into the level, when the board has risen
// into place and runs; a straight shot from the cannon rises just right of
// the board's middle, into (0, 5).

struct Play {
    GameRun run;
    Dumps boards;
    Dumps frames;

    const rapidjson::Value& row(std::size_t dump, int r) const { return (*boards.at(dump))["rows"][r]; }
    std::vector<int> rowCodes(std::size_t dump, int r) const {
        std::vector<int> codes;
        for (const auto& code : row(dump, r).GetArray()) codes.push_back(code.GetInt());
        return codes;
    }
    int colour(int fileColour) const { return (*boards.at(0))["colors"][fileColour - 1].GetInt(); }
};

Play play(const Rows& rows, const std::string& script, int level = 20) {
    TempDir data, levels;
    std::string xml = "<chapters><level id=\"" + std::to_string(level) + "\">";
    for (const std::string& row : rows) xml += "<line>" + row + "</line>";
    std::ofstream(levels.file("levels.xml")) << xml + "</level></chapters>";
    Play p{GameRun::start({"--headless", "--script", "-", "--data-dir", data.path(), "--level-file",
                           levels.file("levels.xml"), "--seed", "11"},
                          "launch\nscene game " + std::to_string(level) + "\nwait 9\n" + script),
           {},
           {}};
    p.boards = p.run.dumps("board");
    p.frames = p.run.dumps("frame");
    return p;
}

// The dragon in (1, 0) keeps the level going; it hangs from (0, 0).
TEST(BoardPlay, AStraightShotIntoAnEmptyColumnFliesUpAndDocksInRowZero) {
    Play p = play({"1000000001", "b000000000", "0000000000"},
                  "dump board\nshoot 90\nframes 3\ndump board\nwait 1\ndump board\n");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.boards.size(), 3u) << p.run.out;
    EXPECT_TRUE((*p.boards[0])["running"].GetBool());
    EXPECT_TRUE((*p.boards[0])["flying"].IsNull());
    const rapidjson::Value& flying = (*p.boards[1])["flying"];
    ASSERT_TRUE(flying.IsObject()) << p.run.out;
    EXPECT_EQ(flying["code"].GetInt(), p.colour(1));
    EXPECT_GT(flying["sin"].GetDouble(), 0.99);
    EXPECT_FALSE((*p.boards[1])["skillActive"].GetBool());
    int c = p.colour(1);
    EXPECT_EQ(p.rowCodes(2, 0), (std::vector<int>{c, 0, 0, 0, 0, c, 0, 0, 0, c}));
    EXPECT_TRUE((*p.boards[2])["flying"].IsNull());
    EXPECT_EQ((*p.boards[2])["docking"][0].GetInt(), -1);
}

// The shot lands in (0, 5) beside (0, 4) and maybe (0, 3).
TEST(BoardPlay, ThreeOfAColourClearAndTwoStay) {
    for (const char* row0 : {"1001100001", "1000100001"}) {
        SCOPED_TRACE(row0);
        bool three = row0[3] == '1';
        Play p = play({row0, "b000000000", "0000000000"}, "shoot 90\nwait 1.5\ndump board\ndump frame\n");
        ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
        ASSERT_EQ(p.boards.size(), 1u);
        int c = p.colour(1);
        EXPECT_EQ(p.rowCodes(0, 0), three ? (std::vector<int>{c, 0, 0, 0, 0, 0, 0, 0, 0, c})
                                          : (std::vector<int>{c, 0, 0, 0, c, c, 0, 0, 0, c}));
        EXPECT_EQ((*p.frames[0])["score"].GetInt(), three ? 10 + 20 + 20 : 0);
    }
}

// What the shot into (0, 5) does to the special bubbles around it; C is the
// colour shown for the file's colour 1, the only colour of these levels.
TEST(BoardPlay, SpecialBubblesAroundAStraightShot) {
    constexpr int C = -1;
    struct Case {
        const char* name;
        Rows rows;
        std::vector<int> row0, row1;
        int score;
    };
    const Case cases[] = {
        {"glass in the way bursts and the shot flies on",
         {"b000000001", "0000a00000", "0000000000"},
         {50, 0, 0, 0, 0, C, 0, 0, 0, C},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         10},
        {"an egg beside hatches and spreads",
         {"b000e00001", "0000000000", "0000000000"},
         {50, 0, 0, C, C, C, 0, 0, 0, C},
         {0, 0, 0, C, C, 0, 0, 0, 0, 0},
         0},
        {"a magic bubble beside paints its row but the dragon",
         {"b00000f001", "0000000000", "0000000000"},
         {50, 0, 0, 0, 0, C, C, 0, 0, C},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         0},
        {"a blue stone beside a cleared group takes the colour",
         {"b0000011d0", "0000000000", "0000000000"},
         {50, 0, 0, 0, 0, 0, 0, 0, C, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         10 + 20 + 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play p = play(c.rows, "shoot 90\nwait 1.5\ndump board\ndump frame\n");
        ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
        ASSERT_EQ(p.boards.size(), 1u);
        auto shown = [&](std::vector<int> codes) {
            for (int& code : codes)
                if (code == C) code = p.colour(1);
            return codes;
        };
        EXPECT_EQ(p.rowCodes(0, 0), shown(c.row0));
        EXPECT_EQ(p.rowCodes(0, 1), shown(c.row1));
        EXPECT_EQ((*p.frames.at(0))["score"].GetInt(), c.score);
    }
}

// Twelve inert bubbles hang only from (0, 6) and (0, 7), which the shot in
// (0, 5) clears; they keep clear of the shot's way up.
TEST(BoardPlay, ADropOfTwelveFallsIntoTheCansAndPays2300) {
    Play p = play(
        {"b000001100", "000000c000", "000000cc00", "000000cc00", "000000ccc0", "000000ccc0", "0000000c00"},
        "shoot 90\nwait 1.5\ndump board\nwait 5\ndump board\ndump frame\n");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.boards.size(), 2u);
    EXPECT_EQ((*p.boards[0])["counters"]["dropped"].GetInt(), 12);
    EXPECT_GT((*p.boards[0])["falling"].GetInt(), 0);
    EXPECT_EQ((*p.boards[0])["bottom"].GetInt(), 0) << "nothing hangs below row 0 any more";
    EXPECT_EQ(p.rowCodes(0, 1), std::vector<int>(10, 0));
    EXPECT_EQ((*p.boards[1])["falling"].GetInt(), 0) << "all landed";
    EXPECT_EQ((*p.frames[0])["score"].GetInt(), 50 + 2300);
    EXPECT_EQ((*p.frames[0])["scoreShown"].GetInt(), 50 + 2300) << "the cans count the drop in";
}

// The dragon in (1, 3) hangs from (0, 3) and (0, 4) only; (0, 9) is the rest of the board.
TEST(BoardPlay, FreeingTheLastDragonWinsAndTheRestOfTheBoardFallsASecondLater) {
    Play p = play({"0001100001", "000b000000", "0000000000"},
                  "shoot 90\nwait 0.8\ndump board\ndump frame\nwait 1.5\ndump board\n");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.boards.size(), 2u);
    EXPECT_TRUE((*p.boards[0])["won"].GetBool());
    EXPECT_EQ((*p.boards[0])["freed"].GetInt(), 1);
    EXPECT_EQ(p.row(0, 0)[9].GetInt(), p.colour(1));
    EXPECT_TRUE((*p.frames[0])["levelOver"].GetBool());
    EXPECT_EQ(p.rowCodes(1, 0), std::vector<int>(10, 0));
    EXPECT_GT((*p.boards[1])["falling"].GetInt(), 0);
}

TEST(BoardPlay, TheBoardGoesDownFasterFromLevelEleven) {
    for (auto [level, speed] : {std::pair{10, 9.0}, std::pair{11, 10.8}}) {
        SCOPED_TRACE(level);
        Play p = play({"1111111111", "b000000000"}, "dump board\nwait 2\ndump board\n", level);
        ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
        ASSERT_EQ(p.boards.size(), 2u);
        EXPECT_NEAR((*p.boards[0])["y"].GetDouble() - (*p.boards[1])["y"].GetDouble(), 2 * speed, 0.05);
    }
}

// Level 20 goes down 10.8 frame units a second from the line 850; the lowest
// edge starts 34 below it and reaches 450 after about 34 s.
TEST(BoardPlay, TheDescendingBoardLosesTheLevelAtTheLoseLine) {
    Play p = play({"1111111111", "b000000000"},
                  "wait 25\ndump board\nwait 10\ndump board\ndump frame\nshoot 90\nframes 2\ndump board\n");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.boards.size(), 3u);
    EXPECT_FALSE((*p.boards[0])["lost"].GetBool());
    EXPECT_TRUE((*p.boards[1])["lost"].GetBool());
    EXPECT_TRUE((*p.boards[2])["flying"].IsNull()) << "no shot once lost";
}

// A hundred rows, the board's all (the level check refuses such a level, but a
// board can grow to them): the straight shot stops under the last row, where
// the board has no cell. It breaks where it stopped, says so, and the next shot
// is taken. The start sequence's pass over so many rows takes half a minute.
TEST(BoardPlay, AShotWithNoCellToDockInBreaksWithALogLine) {
    Rows rows(100, "cccccccccc");
    rows[0] = "b000000000";
    Play p =
        play(rows,
             "wait 31\nshoot 90\nwait 1\ndump board\ndump scene\ndump log\nshoot 90\nframes 3\ndump board\n");
    ASSERT_EQ(p.run.exitCode, 0) << p.run.err;
    ASSERT_EQ(p.boards.size(), 2u) << p.run.out;
    EXPECT_EQ((*p.boards[0])["bottom"].GetInt(), 99);
    EXPECT_TRUE((*p.boards[0])["flying"].IsNull());
    EXPECT_NE(p.run.out.find("\"picture\":\"bubblebreak\""), std::string::npos)
        << "the shot is seen to break";
    EXPECT_EQ(count(p.run.out, "GameZone: can not docking: no empty cell in reach of the shot; it breaks"),
              1);
    EXPECT_TRUE((*p.boards[1])["flying"].IsObject()) << "the next shot flies";
}

}  // namespace
