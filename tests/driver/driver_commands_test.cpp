// The standard commands against the engine, in this process.
#include "platform/desktop/driver_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/director.h"
#include "engine/core/events.h"
#include "engine/core/scene.h"
#include "platform/desktop/driver.h"
#include "tests/support/engine_test.h"

namespace {

// Runs script text through a real Driver inside the test process, so a test can look at the
// engine's state directly. The driver holds on to the stream it is given, so out has to be
// declared before it and is destroyed after it.
class DriverCommands : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        desktop::addStandardCommands(driver);
    }

    int run(const std::string& script) {
        std::istringstream in(script);
        return driver.run(in, "test");
    }

    std::ostringstream out;
    desktop::Driver driver{out};
};

TEST_F(DriverCommands, TimeRunsInWholeFramesOfOneSixtieth) {
    struct Case {
        const char* script;
        uint64_t frames;
    };
    // A part of a frame is not lost: 0.01 s is 0.6 of a frame and runs 1, and 1.01 s is 60.6
    // frames and runs 61. Waits such as 0.7 and 1.1, which binary floating point cannot hold
    // exactly, must still give exactly 42 and 66. A tap takes one frame by itself.
    const Case cases[] = {
        {"wait 0.5", 30},  {"wait 0", 0},     {"wait 0.01", 1}, {"wait 0.0166666666666", 1},
        {"wait 2.5", 150}, {"wait 1.01", 61}, {"frames 7", 7},  {"tap 10 10", 1},
        {"frames 0", 0},   {"wait 0.7", 42},  {"wait 1.1", 66}, {"wait 1\nframes 2", 62},
    };
    for (const Case& c : cases) {
        engine::Director::instance().reset();
        // Counted as a difference, so the result does not depend on where the frame count stands
        // after a reset.
        uint64_t before = engine::Director::instance().frameCount();
        ASSERT_EQ(run(c.script), 0) << c.script;
        EXPECT_EQ(engine::Director::instance().frameCount() - before, c.frames) << c.script;
    }
}

TEST_F(DriverCommands, TouchesAndKeysReachTheGameAtTheirDesignPoints) {
    engine::Director& director = engine::Director::instance();
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    ASSERT_EQ(run("frames 1"), 0);

    std::vector<std::string> heard;
    // The conversion to int cuts off the fraction, so the move to 150.5 is noted as 150.
    auto note = [&heard](const char* phase, const engine::Touch& t) {
        heard.push_back(std::string(phase) + " " + std::to_string(int(t.location.x)) + "," +
                        std::to_string(int(t.location.y)));
    };
    engine::TouchListener* touch = engine::TouchListener::create();
    touch->onBegan = [&](const engine::Touch& t) {
        note("began", t);
        return true;
    };
    touch->onMoved = [&](const engine::Touch& t) { note("moved", t); };
    touch->onEnded = [&](const engine::Touch& t) { note("ended", t); };
    director.events().addTouchListener(touch, scene);
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onPressed = [&](engine::Key k) {
        heard.push_back(k == engine::Key::Back ? "pressed back" : "pressed");
    };
    keys->onReleased = [&](engine::Key k) {
        heard.push_back(k == engine::Key::Back ? "released back" : "released");
    };
    director.events().addKeyListener(keys, scene);

    // One list takes both touches and keys, so the comparison also checks their order. A tap is
    // heard as began and ended at the same point with no move between, and a key command as a
    // press followed by a release.
    ASSERT_EQ(run("down 100 1200\nmove 150.5 1100\nup 200 1000\ntap 7 9\nkey back"), 0);
    const std::vector<std::string> expected = {"began 100,1200", "moved 150,1100", "ended 200,1000",
                                               "began 7,9",      "ended 7,9",      "pressed back",
                                               "released back"};
    EXPECT_EQ(heard, expected);
}

}  // namespace
