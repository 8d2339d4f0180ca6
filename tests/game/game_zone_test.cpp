/*
 * Checks how a GameZone is built from level text: cell codes, nodes, counters, scrolling bounds
 * and the handling of damaged input. A test composes XML from row strings, writes it as
 * level_data.xml into the fixture's temporary directory and calls load, which creates a board from
 * that file. The board is then compared with the same row strings, so one Rows value serves as
 * both input and expectation. The order matters: the level file has to be written before load, and
 * the log is cleared before a case that looks for its own messages.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameZone.h"
#include "board_table.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_cache.h"
#include "engine/core/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "tests/support/engine_test.h"
#include "utils/Random.h"

namespace {

using Rows = std::vector<std::string>;

// The text in more lands directly behind the closing quote of the id, so it has to begin with a
// space. Rows go in unescaped, so a row holding "<" or "&" would spoil the XML itself instead of
// testing the row reader.
std::string levelXml(int id, const Rows& rows, const std::string& more = "") {
    std::string xml = "<level id=\"" + std::to_string(id) + "\"" + more + ">";
    for (const std::string& row : rows) xml += "<line>" + row + "</line>";
    return xml + "</level>";
}

std::string chapters(const std::string& levels) {
    return "<?xml version=\"1.0\"?><chapters>" + levels + "</chapters>";
}

// Round brackets pick the constructor that makes a number of copies of one string.
Rows repeated(const std::string& row, int times) { return Rows(static_cast<std::size_t>(times), row); }

using board_table::armatureJson;

// Gives null for a null holder, for one with no child or several, and for a single child that is
// not an Armature. Tests can therefore use it both to demand an animation and to demand that there
// is none.
engine::Armature* armatureOf(engine::Node* holder) {
    return holder && holder->childCount() == 1 ? dynamic_cast<engine::Armature*>(holder->children()[0])
                                               : nullptr;
}

// Gives each test a temporary directory for its level file, small stand-alone animation data, and
// a place that keeps its boards alive until TearDown.
class GameZoneTest : public enginetest::TempFilesTest {
protected:
    void SetUp() override {
        TempFilesTest::SetUp();
        dir_ = tempDir() + "/";
        // The number is how many animations each armature gets. The one called magicagentia needs
        // six because the codes 54 to 59 select the indices 0 to 5.
        const std::pair<const char*, int> animations[] = {
            {"sblue", 1}, {"sgreen", 1}, {"spink", 1}, {"bluestone", 1}, {"magicagentia", 6}};
        for (const auto& [name, count] : animations) {
            std::string file = std::string(name) + ".ExportJson";
            write(file, armatureJson(name, count));
            // Loads the animation data; only the missing picture fails.
            engine::ArmatureCache::instance().loadSync("none.png", "none.plist", file);
        }
        // Loading with a missing picture may leave log lines; dropping them here keeps logged() to
        // what the test itself causes.
        engine::LogSink::instance().clear();
    }
    void TearDown() override {
        // The boards are let go while the base fixture is still set up; its own teardown comes
        // after them.
        boards_.clear();
        TempFilesTest::TearDown();
    }

    void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ + name) << text; }
    void writeLevels(const std::string& text) const { write("level_data.xml", text); }

    // Returns a plain pointer that is null when no board could be made. The reference in boards_
    // lets a test hold several boards at once without releasing them.
    GameZone* load(int level) {
        GameZone* board = GameZone::create(Mode_Survival, level, nullptr);
        if (board) boards_.emplace_back(board);
        return board;
    }

    // Matches any part of a line, so callers can leave out the end of a message. An empty part
    // would match as soon as a single line exists.
    static bool logged(const std::string& part) {
        for (const std::string& line : engine::LogSink::instance().lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    static std::vector<int> rowCodes(const GameZone& board, int row) {
        std::vector<int> codes;
        codes.reserve(BoardGeometry::kColumns);
        for (int col = 0; col < BoardGeometry::kColumns; ++col) codes.push_back(board.cell(row, col).code);
        return codes;
    }

    // Every cell as the level text says, through the board's own colours,
    // each bubble a child of the board on its cell centre at the bubble scale.
    static void expectLayout(const GameZone& board, const Rows& rows) {
        // Goes over the whole board, not just the rows given, so cells below the text are checked
        // to be empty. Each given row needs at least ten characters, since it is indexed by
        // column.
        for (int row = 0; row < BoardGeometry::kRows; ++row)
            for (int col = 0; col < BoardGeometry::kColumns; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
                // A code is the character's distance from "0" in ASCII: "a" is 97 - 48 = 49, "b"
                // is 50 and "k" is 59.
                int value = row < static_cast<int>(rows.size()) ? rows[row][col] - '0' : 0;
                int expected = value;
                if (value >= 1 && value <= 6) expected = board.getColor(value);
                // Magic bubbles follow the board's shuffled colours as well. "h" is 56, which is
                // level colour 3; if the board draws 5 for it, the cell must hold 5 + 53 = 58.
                if (value >= 54 && value <= 59) expected = board.getColor(value - 53) + 53;
                const GameZone::Cell& cell = board.cell(row, col);
                engine::Node* node = board.cellNode(row, col);
                EXPECT_EQ(cell.code, expected);
                EXPECT_EQ(board.marks().at(row, col), 0);
                if (value == 0) {
                    EXPECT_EQ(node, nullptr);
                    continue;
                }
                ASSERT_NE(node, nullptr);
                EXPECT_EQ(node->parent(), &board);
                EXPECT_EQ(node->position(), board.geometry().centre(row, col));
                EXPECT_FLOAT_EQ(node->scaleX(), 1.35f);
                EXPECT_FLOAT_EQ(node->scaleY(), 1.35f);
                // A dragon's node carries its type, 1 to 3, as the tag instead of the cell code.
                if (value != 50) {
                    EXPECT_EQ(node->tag(), expected);
                }
            }
    }

private:
    // Ends in a slash, because write() simply appends the file name.
    std::string dir_;
    std::vector<engine::RefPtr<GameZone>> boards_;
};

TEST_F(GameZoneTest, BottomIsTheLastRowReadAndTopNineRowsAboveIt) {
    struct Case {
        const char* what;
        Rows rows;
        int bottom, top;
    };
    // The window is nine rows with bottom included, and top does not go below 0: twelve rows give
    // bottom 11 and top 11 - 8 = 3.
    const Case cases[] = {
        {"rows of zeros count", {"1111111111", "0000000000", "0000000000"}, 2, 0},
        {"nine rows", repeated("1000000000", 9), 8, 0},
        {"ten rows", repeated("1000000000", 10), 9, 1},
        {"twelve rows", repeated("1000000000", 12), 11, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLevels(chapters(levelXml(1, c.rows)));
        GameZone* board = load(1);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->bottom(), c.bottom);
        EXPECT_EQ(board->top(), c.top);
        expectLayout(*board, c.rows);
    }
}

TEST_F(GameZoneTest, EveryCodeGetsItsNodeAndDragonsAreCounted) {
    const Rows rows = {"123456abcd", "efghijk00b", "bbdd000000"};
    writeLevels(chapters(levelXml(1, rows)));
    GameZone* board = load(1);
    ASSERT_NE(board, nullptr);
    std::vector<int> colors;
    for (int i = 1; i <= 6; ++i) colors.push_back(board->getColor(i));
    // Once sorted, the six colours must be exactly 1 to 6, which shows that the board shuffles
    // them without repeating or losing one.
    std::sort(colors.begin(), colors.end());
    EXPECT_EQ(colors, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    expectLayout(*board, rows);

    int dragons[4] = {};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 10; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            const GameZone::Cell& cell = board->cell(row, col);
            engine::Armature* armature = armatureOf(board->cellNode(row, col));
            if (cell.code == 50) {
                int type = board->cellNode(row, col)->tag();
                // Stops the test before a type outside 1 to 3 is used as an index into dragons and
                // names.
                ASSERT_TRUE(type >= 1 && type <= 3);
                ++dragons[type];
                ASSERT_NE(armature, nullptr);
                const char* names[] = {"", "sblue", "sgreen", "spink"};
                EXPECT_EQ(armature->resourceName(), names[type]);
                EXPECT_EQ(armature->tag(), 1);
                EXPECT_EQ(armature->animation().currentIndex(), 0);
            } else if (cell.code == 52) {
                ASSERT_NE(armature, nullptr);
                EXPECT_EQ(armature->resourceName(), "bluestone");
                EXPECT_EQ(armature->animation().currentIndex(), 0);
                // (10 x random) mod 6 is always even.
                float frame = armature->animation().currentFrame();
                // For example 10 mod 6 is 4, 20 mod 6 is 2 and 30 mod 6 is 0, so these three
                // frames are the possible ones.
                EXPECT_TRUE(frame == 0 || frame == 2 || frame == 4) << frame;
            } else if (cell.code >= 54 && cell.code <= 59) {
                ASSERT_NE(armature, nullptr);
                EXPECT_EQ(armature->resourceName(), "magicagentia");
                EXPECT_EQ(armature->animation().currentIndex(), cell.code - 54);
            } else if (cell.code != 0) {
                EXPECT_EQ(armature, nullptr);
            }
        }
    // The counters 6, 7 and 8 hold the trapped dragons by type. The types are random, so they are
    // compared with what was counted on the board; only the total of four is fixed by the rows.
    for (int type = 1; type <= 3; ++type) EXPECT_EQ(board->getCount(5 + type), dragons[type]) << type;
    EXPECT_EQ(dragons[1] + dragons[2] + dragons[3], 4);
    // This level has no balls attribute, so 99 is the default. The two indices after it lie just
    // outside the 14 counters and read as 0.
    EXPECT_EQ(board->getCount(9), 99);
    EXPECT_EQ(board->getCount(-1), 0);
    EXPECT_EQ(board->getCount(14), 0);
}

TEST_F(GameZoneTest, DragonsLeftOfTheMiddleAreMirrored) {
    writeLevels(chapters(levelXml(1, {"b000bb000b"})));
    GameZone* board = load(1);
    ASSERT_NE(board, nullptr);
    struct Case {
        int col;
        float x;
        bool mirrored;
    };
    for (const Case& c : {Case{0, 50, true}, Case{4, 450, true}, Case{5, 550, false}, Case{9, 950, false}}) {
        engine::Node* node = board->cellNode(0, c.col);
        ASSERT_NE(armatureOf(node), nullptr) << c.col;
        EXPECT_EQ(node->positionX(), c.x);
        // Mirroring is a negative scale on the armature inside; the holder keeps its positive
        // bubble scale.
        EXPECT_EQ(armatureOf(node)->scaleX(), c.mirrored ? -1 : 1) << c.col;
        EXPECT_EQ(node->scaleX(), 1.35f) << c.col;
    }
}

TEST_F(GameZoneTest, TheSameLevelTwiceKeepsItsLayoutWithNewColours) {
    const Rows rows = {"1122330b00", "f0g0h0i0j0", "445566kkkk"};
    // Level 3 stands first with other rows, so a board that took the first level instead of
    // matching the id would fail the layout check.
    writeLevels(chapters(levelXml(3, {"1111111111"}) + levelXml(4, rows)));
    // With a fixed seed the two draws are the same in every run; otherwise they could be equal by
    // chance and fail the comparison at the end.
    seedRandom(7);
    GameZone* first = load(4);
    GameZone* second = load(4);
    ASSERT_TRUE(first && second);
    expectLayout(*first, rows);
    expectLayout(*second, rows);
    std::vector<int> firstColors, secondColors;
    for (int i = 1; i <= 6; ++i) {
        firstColors.push_back(first->getColor(i));
        secondColors.push_back(second->getColor(i));
    }
    EXPECT_NE(firstColors, secondColors);
}

TEST_F(GameZoneTest, ExistSameColorLooksOnlyBetweenTopAndBottom) {
    // Twelve rows: top is row 3, so row 0 is out of reach.
    Rows rows = repeated("0000000000", 12);
    rows[0] = "1000000000";
    rows[5] = "2000000000";
    rows[11] = "h000000000";  // magic bubble of the level's colour 3
    writeLevels(chapters(levelXml(1, rows)));
    GameZone* board = load(1);
    ASSERT_NE(board, nullptr);
    // Level colour 1 exists only in row 0, above top. Colour 2 is in row 5, inside the window,
    // colour 3 is in the bottom row, which counts too, and colour 4 is nowhere.
    EXPECT_FALSE(board->existSameColor(board->getColor(1)));
    EXPECT_TRUE(board->existSameColor(board->getColor(2)));
    EXPECT_TRUE(board->existSameColor(board->getColor(3)));
    EXPECT_FALSE(board->existSameColor(board->getColor(4)));
}

TEST_F(GameZoneTest, TheBoardIsSizedNamedAndCarriesItsCeiling) {
    writeLevels(chapters(levelXml(1, {"1000000000"}, " balls=\"30\" ratio=\"0.5\"")));
    GameZone* board = load(1);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->level(), 1);
    EXPECT_EQ(board->name(), "GameZone");
    // Ten columns of 100 units plus the 50 by which odd rows are shifted make 1050.
    EXPECT_EQ(board->contentSize(), engine::Size(1050, BoardGeometry::kHeight));
    EXPECT_EQ(board->getCount(9), 30);
    EXPECT_FALSE(board->isGameRunning() || board->isLevelWon() || board->isLevelLost());
    // The ceiling is the first child and the row's single bubble the second.
    ASSERT_EQ(board->childCount(), 2u);
    engine::Node* ceiling = board->children()[0];
    EXPECT_EQ(ceiling->position(), engine::Vec2(525, BoardGeometry::kHeight + 13.6111f));
    EXPECT_FLOAT_EQ(ceiling->scale(), 1.296296f);
}

TEST_F(GameZoneTest, ParentSpaceSkipsTheTransformsAboveTheParent) {
    writeLevels(chapters(levelXml(1, {"1000000000"})));
    GameZone* board = load(1);
    ASSERT_NE(board, nullptr);
    engine::RefPtr<engine::Node> frame = engine::Node::create();
    frame->setPosition(10, 20);
    frame->setScale(2);
    frame->addChild(board);
    board->setScale(0.5f);
    board->setPosition(360, 100);
    engine::Vec2 p = board->convertToParentSpace({0, 0});
    // The board is placed by its middle: at half scale it is 525 wide, so its left edge is 262.5
    // left of 360, at 97.5. The frame's position and scale must not enter into it.
    EXPECT_NEAR(p.x, 360 - 1050 * 0.25f, 1e-3);
    EXPECT_NEAR(p.y, 100 - BoardGeometry::kHeight * 0.25f, 1e-2);
}

TEST_F(GameZoneTest, AMissingLevelIsAnEmptyBoard) {
    writeLevels(chapters(levelXml(1, {"1111111111", "2222222222"})));
    // The file is readable but has no level 2. That still gives a board, unlike an unusable file,
    // and even the ball counter is 0 instead of the default 99.
    GameZone* board = load(2);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->top(), 0);
    EXPECT_EQ(board->bottom(), 0);
    expectLayout(*board, {});
    for (int i = 0; i < 14; ++i) EXPECT_EQ(board->getCount(i), 0) << i;
    EXPECT_TRUE(logged("GameZone: level 2 is not in level_data.xml"));
}

TEST_F(GameZoneTest, BadRowsAreMendedWithALogLine) {
    struct Case {
        const char* what;
        Rows rows;
        std::vector<int> firstRow;
        int bottom;
        std::vector<std::string> logs;
    };
    // The character "c" is code 51, which is not passed through the shuffled colours, so the
    // expected codes can be written as plain numbers.
    const std::vector<int> inert = {51, 51, 51, 51, 51, 51, 51, 51, 51, 51};
    Rows tooMany = repeated("cccccccccc", 101);
    // An empty row still counts towards bottom. Among the bad characters, "/" comes right before
    // "0", ":" right after "9" and "l" right after "k", so they probe the edges of the accepted
    // ranges. With 101 rows the last one kept is row 99.
    const Case cases[] = {
        {"short",
         {"cac"},
         {51, 49, 51, 0, 0, 0, 0, 0, 0, 0},
         0,
         {"GameZone: level 5 row 0: 3 characters instead of 10; the rest of the row is empty"}},
        {"empty", {"cccccccccc", ""}, inert, 1, {"GameZone: level 5 row 1: 0 characters instead of 10"}},
        {"long",
         {"ccccccccccc"},
         inert,
         0,
         {"GameZone: level 5 row 0: 11 characters instead of 10; only the first 10 are read"}},
        {"bad characters",
         {"c/c:cl000 "},
         {51, 0, 51, 0, 51, 0, 0, 0, 0, 0},
         0,
         {"GameZone: level 5 row 0: \"/\" in column 1 is not a bubble; the cell stays empty",
          "GameZone: level 5 row 0: \":\" in column 3 is not a bubble",
          "GameZone: level 5 row 0: \"l\" in column 5 is not a bubble",
          "GameZone: level 5 row 0: \" \" in column 9 is not a bubble"}},
        {"101 rows",
         tooMany,
         inert,
         99,
         {"GameZone: level 5 row 100: the board has 100 rows; the rest is ignored"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogSink::instance().clear();
        writeLevels(chapters(levelXml(5, c.rows)));
        GameZone* board = load(5);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(rowCodes(*board, 0), c.firstRow);
        EXPECT_EQ(board->bottom(), c.bottom);
        for (const std::string& log : c.logs) EXPECT_TRUE(logged(log)) << log;
    }
}

TEST_F(GameZoneTest, UnusableLevelFilesGiveNoBoard) {
    struct Case {
        const char* what;
        const char* file;  // null: no file at all
        bool made;
        const char* log;
    };
    // These strings are named because the cases keep only pointers into them; temporaries would be
    // gone before the loop reads them.
    const std::string levelOne = levelXml(1, {"1111111111"});
    const std::string attributeFirst = chapters("<note/>" + levelOne);
    const std::string attributeAfter = chapters(levelOne + "<note/>");
    const std::string notALevelId = chapters("<level id=\"one\"/>" + levelOne);
    const Case cases[] = {
        {"no file", nullptr, false, "GameZone: level 1: cannot read level_data.xml"},
        {"unclosed element", "<chapters><level id=\"1\">", false,
         "GameZone: level 1: level_data.xml is not an XML file"},
        {"empty file", "", false, "GameZone: level 1: level_data.xml is not an XML file"},
        {"no element at all", "<!-- levels -->", false, "level_data.xml is not an XML file: no root element"},
        {"element without attributes before the level", attributeFirst.c_str(), false,
         "GameZone: level 1: <note> without attributes comes before the level"},
        {"element without attributes after the level", attributeAfter.c_str(), true, ""},
        {"an id that is not a number is another level", notALevelId.c_str(), true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::LogSink::instance().clear();
        // Removes the file of the case before, which the case without a file would otherwise read.
        // Removing a file that does not exist is no error here.
        std::filesystem::remove(engine::FileUtils::instance().searchPaths()[0] + "level_data.xml");
        if (c.file) writeLevels(c.file);
        GameZone* board = load(1);
        EXPECT_EQ(board != nullptr, c.made);
        if (board) {
            EXPECT_EQ(board->bottom(), 0);
        }
        // An empty text means that the case expects no particular message, so the search is
        // skipped.
        if (*c.log) {
            EXPECT_TRUE(logged(c.log)) << c.log;
        }
    }
}

}  // namespace
