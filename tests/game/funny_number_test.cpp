/*
 * Checks how FunnyNumber builds a value out of digit pictures and how it counts from one value to
 * another. The fixture writes a small atlas description into a temporary directory, registers it
 * with a blank texture and puts an empty scene on stage, so no shipped picture is needed. Tests
 * get a widget on that scene from make(), move time on with nextFrame() and turn the sprites back
 * into text with reading(). A running count changes what it shows from frame to frame, so those
 * tests step frames singly and compare the text in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FunnyNumber.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/scene_dump.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/null_renderer.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;

// Digits 30 x 40 except a narrow "1", a dot taller than the digits, and yellow
// digits of their own size: enough to see widths, heights and the layout.
std::string fixtureAtlas() {
    std::string frames;
    auto frame = [&frames](const std::string& name, int w, int h) {
        // Appended piece by piece: GCC 12 at -O3 takes a temporary's concatenation for overlapping copies.
        if (!frames.empty()) frames += ',';
        frames += "\"" + name + "\": {\"rect\": [0, 0, ";
        frames += std::to_string(w) + ", " + std::to_string(h) + "]}";
    };
    for (int d = 0; d < 10; ++d) {
        frame("white" + std::to_string(d) + ".png", d == 1 ? 20 : 30, 40);
        frame("yellow" + std::to_string(d) + ".png", 24, 50);
    }
    // There is no yellow dot in this atlas, which suits the rule that yellow numbers carry no
    // separators.
    frame("whitedot.png", 10, 60);
    // The texture named here is not written to the directory; SetUp hands addAtlas a texture of
    // its own instead.
    return R"({"format": "atlas", "texture": "none.png", "frames": {)" + frames + "}}";
}

class FunnyNumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is one shared instance for the whole process, so a test must not begin with
        // what an earlier one left in it.
        engine::Director::instance().reset();
        engine::LogSink::instance().setEcho(false);
        // The process id keeps test processes that run side by side out of each other's directory.
        dir = fs::temp_directory_path() / ("funny_number_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "digits.plist") << fixtureAtlas();
        // This has to come before addAtlas, which is given the bare file name without a directory.
        engine::FileUtils::instance().setSearchPaths({dir.string()});
        // Four bytes for each pixel of a 64 x 64 picture, 16384 in all, every one 255.
        const std::vector<uint8_t> pixels(64 * 64 * 4, 255);
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas(
            "digits.plist", engine::Texture::create(64, 64, pixels.data(), "digits.png")));
        scene = engine::Scene::create();
        director().runWithScene(scene);
        nextFrame();
    }
    void TearDown() override {
        director().reset();
        // The frame cache is shared as well; without this the fixture's digits would stay in it
        // for later tests in the process.
        engine::SpriteFrameCache::instance().clear();
        fs::remove_all(dir);
    }

    static engine::Director& director() { return engine::Director::instance(); }
    static void nextFrame() { director().mainLoop(1.0f / 60); }

    // The scene takes the widget as a child, so callers only borrow the pointer and must not use
    // it after removing the widget from the scene.
    FunnyNumber* make(NumberType style, bool separators) {
        FunnyNumber* number = FunnyNumber::create();
        EXPECT_TRUE(number->initFunnyNumber(style, separators));
        scene->addChild(number);
        return number;
    }

    // The pictures from left to right: digits as themselves, a dot as '.'.
    static std::string reading(FunnyNumber* number) {
        // Sorting works on a copy, so the widget's own child order stays as it was. Position
        // decides the reading order, whatever order the sprites were added in.
        std::vector<engine::Node*> pieces = number->children();
        std::sort(pieces.begin(), pieces.end(),
                  [](engine::Node* a, engine::Node* b) { return a->positionX() < b->positionX(); });
        std::string text;
        for (engine::Node* piece : pieces) {
            const std::string name = piece->resourceName();
            // The character before ".png" is the digit: "white7.png" has ten characters, and index
            // 10 - 5 holds the 7. Names must therefore have at least five characters.
            text += name == "whitedot.png" ? '.' : name[name.size() - 5];
        }
        return text;
    }

    fs::path dir;
    engine::Scene* scene = nullptr;
};

TEST_F(FunnyNumberTest, DigitsReadFromTheLeftWithDotsBetweenGroupsOfThreeInWhiteOnly) {
    struct Case {
        NumberType style;
        bool separators;
        int value;
        const char* reads;
    };
    // Dots need both the white style and the separators flag: 1000000 reads with dots only in the
    // row that has both. 999 and 1000 stand on either side of the first dot.
    const Case cases[] = {
        {NumberWhite, true, 0, "0"},
        {NumberWhite, true, 7, "7"},
        {NumberWhite, true, 999, "999"},
        {NumberWhite, true, 1000, "1.000"},
        {NumberWhite, true, 123456, "123.456"},
        {NumberWhite, true, 1000000, "1.000.000"},
        {NumberWhite, false, 1000000, "1000000"},
        {NumberYellow, true, 1000000, "1000000"},
        {NumberYellow, false, 4051, "4051"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        FunnyNumber* number = make(c.style, c.separators);
        number->setNumber(c.value, false);
        EXPECT_EQ(reading(number), c.reads);
        EXPECT_EQ(number->getNumber(), c.value);
        const std::string prefix = c.style == NumberWhite ? "white" : "yellow";
        // Searching backwards from index 0 can match only at the start, so this is a prefix test.
        // The dot passes it too, as "whitedot.png" begins with "white".
        for (engine::Node* piece : number->children())
            EXPECT_EQ(piece->resourceName().rfind(prefix, 0), 0u) << piece->resourceName();
    }
}

TEST_F(FunnyNumberTest, SpritesStandOnTheBottomEdgePackedFromTheRight) {
    FunnyNumber* number = make(NumberWhite, true);
    // A new widget holds the value 0 but no sprites yet, so a first setNumber(0) still has a digit
    // to draw.
    EXPECT_TRUE(number->children().empty());
    EXPECT_EQ(number->getNumber(), 0);

    number->setNumber(1000, false);

    // 0 0 0 (30 wide each), the dot (10 x 60), the narrow 1 (20); the dot's
    // height does not count.
    EXPECT_EQ(number->contentSize(), engine::Size(120, 40));
    struct Piece {
        const char* picture;
        float x, y;
    };
    // Positions are centres. The 1 covers x 0 to 20, the dot 20 to 30 and the zeros 30 to 120,
    // which gives 10, 25, 45, 75 and 105. Each y is half the picture's own height, so all bottoms
    // lie at 0.
    const Piece expected[] = {{"white1.png", 10, 20},
                              {"whitedot.png", 25, 30},
                              {"white0.png", 45, 20},
                              {"white0.png", 75, 20},
                              {"white0.png", 105, 20}};
    std::vector<engine::Node*> pieces = number->children();
    ASSERT_EQ(pieces.size(), std::size(expected));
    std::sort(pieces.begin(), pieces.end(),
              [](engine::Node* a, engine::Node* b) { return a->positionX() < b->positionX(); });
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pieces[i]->resourceName(), expected[i].picture);
        EXPECT_EQ(pieces[i]->position(), engine::Vec2(expected[i].x, expected[i].y));
    }

    // A shorter value must drop the surplus sprites and shrink the content size with them.
    number->setNumber(1, false);
    EXPECT_EQ(reading(number), "1");
    EXPECT_EQ(number->contentSize(), engine::Size(20, 40));
}

TEST_F(FunnyNumberTest, TheValueAlreadyShownLeavesTheSpritesAlone) {
    FunnyNumber* number = make(NumberWhite, false);
    number->setNumber(0, false);
    ASSERT_EQ(number->childCount(), 1u);
    engine::Node* zero = number->children().front();

    number->setNumber(0, false);
    // None of these calls may start a count: the first asks for the value already shown, and the
    // other two have a duration of zero or less, so their target of 55 is not taken over.
    number->setNumberDuration(0, 30);
    number->setNumberDuration(55, 0);
    number->setNumberDuration(55, -4);
    for (int frame = 0; frame < 5; ++frame) nextFrame();

    ASSERT_EQ(number->childCount(), 1u);
    // Comparing the pointer shows that the sprite was kept, not replaced by an equal one.
    EXPECT_EQ(number->children().front(), zero);
    EXPECT_EQ(number->getNumber(), 0);
}

TEST_F(FunnyNumberTest, CountsShowEachFrameAndEndOnTheTarget) {
    struct Case {
        int from, to, frames;
        std::vector<int> shown;  // after each frame
    };
    // The step is the distance divided by the frames, and the target appears one frame before the
    // last. From 5 to 8 in 6 frames the step is 0.5: 5.5 shows as 5, then 6, 6, 7, and the fifth
    // frame jumps to 8. Going down by 2.5 from 1000, the distance is cut to 2, so 998 shows first.
    const Case cases[] = {
        {1000, 1500, 10, {1050, 1100, 1150, 1200, 1250, 1300, 1350, 1400, 1500, 1500, 1500}},
        {1000, 990, 4, {998, 995, 990, 990}},  // truncated toward zero
        {1000, 1007, 1, {1007, 1007}},
        {5, 8, 6, {5, 6, 6, 7, 8, 8, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        FunnyNumber* number = make(NumberWhite, false);
        number->setNumber(c.from, false);
        number->setNumberDuration(c.to, c.frames);
        // getNumber() gives the target as soon as the count is set up, while the sprites still
        // show the start.
        EXPECT_EQ(number->getNumber(), c.to);
        EXPECT_EQ(reading(number), std::to_string(c.from));
        for (std::size_t frame = 0; frame < c.shown.size(); ++frame) {
            nextFrame();
            EXPECT_EQ(reading(number), std::to_string(c.shown[frame])) << "frame " << frame + 1;
        }
        number->removeFromParent();
    }
}

TEST_F(FunnyNumberTest, LargeCountsStillEndOnTheirTarget) {
    struct Case {
        int from, to, frames;
    };
    // Past float precision the running value drifts by more than one.
    const Case cases[] = {{0, 16777217, 1}, {1000000, 1999999, 60}, {3, 123456789, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        FunnyNumber* number = make(NumberWhite, false);
        number->setNumber(c.from, false);
        number->setNumberDuration(c.to, c.frames);
        // Runs one frame more than the count lasts, so the value must also stay on the target.
        for (int frame = 0; frame <= c.frames; ++frame) nextFrame();
        EXPECT_EQ(reading(number), std::to_string(c.to));
        number->removeFromParent();
    }
}

TEST_F(FunnyNumberTest, ANewCallTakesOverFromTheValueShown) {
    FunnyNumber* number = make(NumberWhite, false);
    number->setNumber(0, false);
    number->setNumberDuration(100, 10);
    for (int frame = 0; frame < 3; ++frame) nextFrame();
    ASSERT_EQ(reading(number), "30");

    // The new count starts from the 30 on show, not from the old target of 100: (60 - 30) / 3
    // gives 40 after one frame, and the second already lands on 60.
    number->setNumberDuration(60, 3);
    nextFrame();
    EXPECT_EQ(reading(number), "40");
    nextFrame();
    EXPECT_EQ(reading(number), "60");

    // Showing a value at once ends the count there.
    number->setNumberDuration(500, 20);
    nextFrame();
    number->setNumber(7, false);
    // 25 frames are more than the 20 of the dropped count, so any rest of it would show.
    for (int frame = 0; frame < 25; ++frame) nextFrame();
    EXPECT_EQ(reading(number), "7");
    EXPECT_EQ(number->getNumber(), 7);
}

TEST_F(FunnyNumberTest, CountWaitsWhilePausedAndTheDumpShowsBothValues) {
    FunnyNumber* number = make(NumberWhite, true);
    number->setNumber(1000, false);
    number->setNumberDuration(1500, 10);
    nextFrame();
    number->pause();
    // Twice the length of the count passes without moving it, and after resume() it goes on with
    // the next step of 50 instead of catching up.
    for (int frame = 0; frame < 20; ++frame) nextFrame();
    EXPECT_EQ(reading(number), "1.050");
    const std::string dump = engine::dumpNode(number);
    EXPECT_NE(dump.find(R"("value":1500,"shown":1050)"), std::string::npos) << dump;

    number->resume();
    nextFrame();
    EXPECT_EQ(reading(number), "1.100");
}

TEST_F(FunnyNumberTest, FadingTheWidgetFadesItsDigits) {
    engine::NullRenderer renderer;
    director().setRenderer(&renderer);
    FunnyNumber* number = make(NumberYellow, false);
    number->setNumber(42, false);
    number->setOpacity(100);
    nextFrame();
    for (engine::Node* digit : number->children()) EXPECT_EQ(digit->displayedOpacity(), 100);
    // The renderer lives on this test's stack, so the director must let go of it before the test
    // returns.
    director().setRenderer(nullptr);
}

TEST_F(FunnyNumberTest, ClearAllTakesEveryChildAway) {
    FunnyNumber* number = make(NumberWhite, true);
    number->setNumber(12345, false);
    // A child that is no digit has to go as well, and the widget must still be able to draw a
    // number afterwards.
    number->addChild(engine::Sprite::create());
    number->clearAll();
    EXPECT_EQ(number->childCount(), 0u);
    number->setNumber(9, false);
    EXPECT_EQ(reading(number), "9");
}

}  // namespace
