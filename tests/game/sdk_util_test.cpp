/*
 * Drives SDKUtil from both ends. Calls on it must leave the right JSON messages in the host
 * recorder, and answers handed to ReceiveHostMessage must come back to the callback given with the
 * request. Screen is the node that receives those callbacks and counts or stores what it was told.
 * Requests are read back by index, in the order they were sent.
 */
#include <gtest/gtest.h>

#include "MessageBridge.h"
#include "SDKUtil.h"
#include "StoreKeys.h"
#include "engine/core/node.h"
#include "engine/platform/log.h"
#include "host_recorder.h"
#include "temp_store.h"
#include "tests/support/engine_test.h"

namespace {

// A screen waiting for video answers.
class Screen : public engine::Node {
public:
    // When the returned handle goes out of scope the screen dies with it, which the test of a
    // closed screen relies on.
    static engine::RefPtr<Screen> make() {
        engine::RefPtr<Screen> s(new Screen());
        s->release();  // the handle holds the only reference
        return s;
    }
    void rewarded() { ++rewards; }
    bool available(int code) {
        codes.push_back(code);
        return true;
    }
    int rewards = 0;
    std::vector<int> codes;
};

// Wraps body in the envelope of a host message and delivers it. The body is pasted in as raw JSON,
// so it has to be a complete value with its own braces or quotes.
void answer(const std::string& handler, const std::string& body) {
    std::string text = R"({"to_group":"Ads_Group","calling_method_name":")" + handler +
                       R"(","calling_method_params":)" + body + "}";
    ReceiveHostMessage(engine::HostHelper::newHostString(text));
}

bool logged(const std::string& line) {
    for (const std::string& l : engine::LogSink::instance().lines())
        if (l == line) return true;
    return false;
}

class SDKUtilTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sdk = SDKUtil::getInstance();
        // The instance is shared, so flags left by an earlier test would carry over into this one.
        sdk->m_isPlaying = false;
        sdk->m_videoAsked = false;
    }
    TempStore store;
    HostRecorder host;
    SDKUtil* sdk = nullptr;
    engine::RefPtr<Screen> screen = Screen::make();
};

TEST_F(SDKUtilTest, AdsWaitUntilLevelSix) {
    struct Case {
        int locknum;
        std::size_t sent;
    };
    // Level 5 sends neither request and level 6 sends both. The recorder is emptied for each case,
    // so the messages read after the loop are those of level 6.
    for (Case c : {Case{5, 0}, Case{6, 2}}) {
        host.texts.clear();
        engine::SettingsStore::instance().setInt(StoreKeys::kLockNum.name, c.locknum);
        sdk->addBannerEvent(Banner_Game);
        sdk->addInterstitialEvent(Interstitial_Main);
        ASSERT_EQ(host.texts.size(), c.sent) << "locknum " << c.locknum;
    }
    EXPECT_EQ(host.params(0).toJson(),
              R"({"eventcode":"Banner_Game","to_group":"Ads_Group","type":"Banner"})");
    EXPECT_EQ(host.params(1).stringAt("eventcode"), "Interstitial_Main");
}

TEST_F(SDKUtilTest, RequestsCarryTheirKindsAndCallbacks) {
    sdk->addUserEvent("start_level", "");
    sdk->addUserEvent("bonus", "coin,1,20,20");
    sdk->hasRewardEvent(Video_Coin);
    sdk->addADmengEvent("EXIT");
    ASSERT_EQ(host.texts.size(), 4u);
    EXPECT_EQ(host.message(0).stringAt("calling_method_name"), "userActions");
    EXPECT_EQ(host.params(0).toJson(), R"({"eventcode":"start_level","to_group":"User_Group"})");
    EXPECT_EQ(host.params(1).stringAt("info"), "coin,1,20,20");
    EXPECT_EQ(
        host.params(2).toJson(),
        R"({"eventcode":"Video_Coin","to_be_called":"hasReward","to_group":"Ads_Group","type":"Reward"})");
    EXPECT_EQ(host.params(3).toJson(), R"({"eventcode":"EXIT","to_group":"Ads_Group","type":"ADmeng"})");
}

TEST_F(SDKUtilTest, VideoAnswers) {
    struct Case {
        const char* body;
        int rewards;
    };
    // Only a numeric resultCode of 1 under the VideoCallBack key earns the reward. A 0, a
    // different key and the text "1" earn nothing, yet each of them still ends the playing state.
    for (Case c :
         {Case{R"({"VideoCallBack":{"resultCode":1,"sku":"x"}})", 1},
          Case{R"({"VideoCallBack":{"resultCode":0,"sku":"x"}})", 0},
          Case{R"({"other":{"resultCode":1}})", 0}, Case{R"({"VideoCallBack":{"resultCode":"1"}})", 0}}) {
        screen->rewards = 0;
        sdk->playVideo({screen.get(), &Screen::rewarded, "video"}, Video_Step);
        EXPECT_TRUE(sdk->m_isPlaying);
        answer("VideoCallBack", c.body);
        EXPECT_EQ(screen->rewards, c.rewards) << c.body;
        EXPECT_FALSE(sdk->m_isPlaying);
    }
    EXPECT_TRUE(logged("fail"));
    EXPECT_EQ(host.params(0).stringAt("to_be_called"), "VideoCallBack");
}

TEST_F(SDKUtilTest, AvailabilityGoesToTheLatestScreen) {
    engine::RefPtr<Screen> second = Screen::make();
    sdk->hasVideo({screen.get(), &Screen::available, "availability"});
    sdk->hasVideo({second.get(), &Screen::available, "availability"});
    // The second hasVideo replaced the first callback, so both answers go to the second screen.
    // The first carries code 0; the other holds a text where an object is expected, has no code to
    // read and arrives as -1.
    answer("hasReward", R"({"hasReward":{"resultCode":0,"sku":"Video_Coin"}})");
    answer("hasReward", R"({"hasReward":"none"})");
    EXPECT_TRUE(screen->codes.empty());
    EXPECT_EQ(second->codes, (std::vector<int>{0, -1}));
}

TEST_F(SDKUtilTest, AnswerForAClosedScreenIsDropped) {
    {
        engine::RefPtr<Screen> gone = Screen::make();
        // The block ends before the answer comes and takes the screen with it. The callback has to
        // notice that and log its own name, "availability", instead of calling a dead object.
        sdk->hasVideo({gone.get(), &Screen::available, "availability"});
    }
    answer("hasReward", R"({"hasReward":{"resultCode":1}})");
    EXPECT_TRUE(logged("availability dropped: its object has gone"));
}

TEST_F(SDKUtilTest, PurchaseOnlyReportsThePayment) {
    int coins = engine::SettingsStore::instance().getInt(StoreKeys::kTotalGolds.name, 0);
    // Result 1 sends a pay event with the sku as text, and result 0 sends nothing, hence the
    // single message. The stored coins stay as they were in both cases.
    answer("BuyCallBack", R"({"BuyCallBack":{"resultCode":1,"sku":2}})");
    answer("BuyCallBack", R"({"BuyCallBack":{"resultCode":0,"sku":3}})");
    ASSERT_EQ(host.texts.size(), 1u);
    EXPECT_EQ(host.params(0).toJson(), R"({"eventcode":"pay","info":"2","to_group":"User_Group"})");
    EXPECT_EQ(engine::SettingsStore::instance().getInt(StoreKeys::kTotalGolds.name, 0), coins);
}

}  // namespace
