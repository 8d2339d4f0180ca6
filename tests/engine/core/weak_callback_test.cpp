/*
 * Checks callbacks that hold their target without owning it: a call reaches a live target, and
 * once the target has gone the call is dropped and a log line names its purpose. The shared log
 * sink tells a dropped call from an empty callback, which logs nothing, so the fixture clears the
 * sink around each test.
 */
#include "engine/core/weak_callback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace {

class Screen : public engine::Object {
public:
    // The one reference is the handle's.
    static engine::RefPtr<Screen> make() {
        engine::RefPtr<Screen> screen(new Screen());
        // new starts the count at 1 and the RefPtr raises it to 2; this brings it back to 1, so
        // that the object goes when the last handle does. Without it no target here would ever be
        // gone.
        screen->release();
        return screen;
    }
    void tapped() { ++taps; }
    // Its bool result does not keep it from serving as a callback's member.
    bool answered(int code) {
        codes.push_back(code);
        return true;
    }
    int taps = 0;
    std::vector<int> codes;
};

bool logged(const std::string& line) {
    // Looks for the whole line, so a part of the expected text is not enough.
    const std::vector<std::string>& lines = engine::LogSink::instance().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class WeakCallbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::LogSink::instance().setEcho(false);
        engine::LogSink::instance().clear();
    }
    void TearDown() override {
        engine::LogSink::instance().clear();
        engine::LogSink::instance().setEcho(true);
    }
};

TEST_F(WeakCallbackTest, CallsAMemberOrAFunctionOfALiveTargetWithItsArguments) {
    engine::RefPtr<Screen> screen = Screen::make();
    const engine::WeakCallback<> member(screen.get(), &Screen::tapped, "tap");
    const engine::WeakCallback<> function(
        screen.get(), [](Screen& s) { s.taps += 10; }, "tap");
    const engine::WeakCallback<int> withArgument(screen.get(), &Screen::answered, "answer");
    EXPECT_TRUE(member && function && withArgument);
    member();
    function();
    withArgument(7);
    withArgument(0);
    EXPECT_EQ(screen->taps, 11);
    EXPECT_EQ(screen->codes, (std::vector<int>{7, 0}));
    EXPECT_TRUE(engine::LogSink::instance().lines().empty());
}

// Copies share the target: none of them may reach it once it has gone.
TEST_F(WeakCallbackTest, ATargetThatHasGoneIsNotCalledAndThePurposeIsLogged) {
    bool reached = false;
    // Declared outside the block so that they outlive the screen made inside it.
    engine::WeakCallback<> member, function, copy;
    engine::WeakCallback<int> withArgument;
    {
        engine::RefPtr<Screen> screen = Screen::make();
        member = {screen.get(), &Screen::tapped, "GuideLayer: step tapped"};
        function = {screen.get(), [&reached](Screen&) { reached = true; }, "PopLayer: play on"};
        withArgument = {screen.get(), &Screen::answered, "SDKUtil: reward answer"};
        copy = member;
    }
    member();
    copy();
    function();
    withArgument(1);
    EXPECT_FALSE(reached);
    // The conversion to bool tells whether a target was given, not whether it still lives.
    EXPECT_TRUE(member);
    EXPECT_TRUE(logged("GuideLayer: step tapped dropped: its object has gone"));
    EXPECT_TRUE(logged("PopLayer: play on dropped: its object has gone"));
    EXPECT_TRUE(logged("SDKUtil: reward answer dropped: its object has gone"));
    // One line for each of the four calls; the copy repeats member's line, as it carries the same
    // purpose.
    EXPECT_EQ(engine::LogSink::instance().lines().size(), 4u);
}

// No target at all is nothing to call, not a target that has gone.
TEST_F(WeakCallbackTest, AnEmptyCallbackDoesNothingAndSaysNothing) {
    const engine::WeakCallback<> none;
    const engine::WeakCallback<int> noneWithArgument;
    const engine::WeakCallback<> noTarget(static_cast<Screen*>(nullptr), &Screen::tapped, "tap");
    for (const engine::WeakCallback<>* empty : {&none, &noTarget}) {
        EXPECT_FALSE(*empty);
        (*empty)();
    }
    EXPECT_FALSE(noneWithArgument);
    noneWithArgument(3);
    EXPECT_TRUE(engine::LogSink::instance().lines().empty());
}

}  // namespace
