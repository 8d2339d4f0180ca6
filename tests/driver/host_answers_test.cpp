// The simulated host answering the game's video questions, through the real
// bridge and SDK object.
#include "platform/desktop/host_answers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SDKUtil.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/store/settings_store.h"
#include "platform/app_entry.h"
#include "platform/desktop/host_messenger.h"
#include "temp_dir.h"
#include "tests/support/engine_test.h"

namespace {

// A screen waiting for the host's answers.
class WaitingScreen : public engine::Node {
public:
    static engine::RefPtr<WaitingScreen> make() {
        engine::RefPtr<WaitingScreen> s(new WaitingScreen());
        // The RefPtr holds its own reference, so the one that came with new is given back and the
        // caller's pointer is the owner.
        s->release();
        return s;
    }
    bool availability(int code) {
        codes.push_back(code);
        return true;
    }
    void watched() { ++rewards; }
    std::vector<int> codes;
    int rewards = 0;
};

// The first two values set how the host answers; the last two are the code and the number of
// rewards the screen must then have received.
struct Case {
    bool available, watched;
    int code, rewards;
};

class HostAnswersTest : public enginetest::EngineTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SettingsStore::instance().open(data.file("settings.db"));
        // The cases share one process, so the application is created by the first that finds none
        // and kept for the rest.
        if (!application()) nativeMain();  // hooks the bridge to the host's inbox
    }
    // The answers need no files.
    std::vector<std::string> searchPaths() const override { return {}; }
    // Advances the game in steps of a sixtieth of a second without waiting in real time: 0.2
    // seconds is 12 steps.
    static void runSeconds(double seconds) {
        for (int i = 0; i < seconds * 60; ++i) engine::Director::instance().mainLoop(1.0f / 60);
    }
    TempDir data;
};

TEST_P(HostAnswersTest, AnswersAsTheSettingsSayAfterADelay) {
    Case c = GetParam();
    desktop::HostMessenger host(data.file("host-messages.jsonl"), {c.available, c.watched});
    host.install();
    auto screen = WaitingScreen::make();
    SDKUtil* sdk = SDKUtil::getInstance();

    // The screen registers its callback before the question is asked, so the answer has somewhere
    // to go.
    sdk->hasVideo({screen.get(), &WaitingScreen::availability, "availability"});
    sdk->hasRewardEvent(Video_Coin);
    EXPECT_TRUE(screen->codes.empty());  // never at once
    runSeconds(0.2);
    // Comparing the whole list also proves that the answer came exactly once.
    EXPECT_EQ(screen->codes, std::vector<int>{c.code});

    sdk->playVideo({screen.get(), &WaitingScreen::watched, "video"}, Video_Coin);
    runSeconds(1.0);
    // One second in the video still runs, and after 2.2 seconds it must be over, so the simulated
    // length has to stay between the two.
    EXPECT_TRUE(sdk->m_isPlaying);  // the video is still on
    runSeconds(1.2);
    EXPECT_FALSE(sdk->m_isPlaying);
    EXPECT_EQ(screen->rewards, c.rewards);
}

// The last case is a video that is available but not watched to the end: code 1 arrives, playing
// stops, and no reward is given.
INSTANTIATE_TEST_SUITE_P(Settings, HostAnswersTest,
                         ::testing::Values(Case{true, true, 1, 1}, Case{false, false, 0, 0},
                                           Case{true, false, 1, 0}));

}  // namespace
