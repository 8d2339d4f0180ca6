/*
 * Runs the title screen under the director and touches its widgets where they are drawn, then
 * checks what follows: the next scene, the layout, the settings fan, the audio calls, the stored
 * settings and the messages to the host. The fixture fills the picture and animation caches, open
 * starts the scene, and taps go through the director's event dispatcher. Time passes only in
 * frames of 1/60 second stepped by the test, so each timing is a count of frames. Tests that open
 * the screen several times reset the director after each case.
 */
#include <gtest/gtest.h>

#include <optional>

#include "GameScene.h"
#include "LevelScene.h"
#include "StartScene.h"
#include "StoreKeys.h"
#include "engine/anim/armature_cache.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/store/settings_store.h"
#include "host_recorder.h"
#include "plugin_recorder.h"
#include "temp_store.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Audio;

engine::Director& director() { return engine::Director::instance(); }

// Takes a number of frames, unlike the helper of the same name in run_frames.h, which takes
// seconds.
void runFrames(int n) {
    for (int i = 0; i < n; ++i) director().mainLoop(1.0f / 60);
}

// The screen's one touch: down, a frame, up.
void tapAt(engine::Vec2 point) {
    director().events().touchBegan(point);
    runFrames(1);
    director().events().touchEnded(point);
}

// Touches the middle of the node's content box, converted to the world, so a shrunken or moved
// layout is still hit where it is drawn. The node must not be null.
void tapOn(const engine::Node* node) {
    engine::Size size = node->contentSize();
    tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

class StartSceneTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The title screen is opened here without any screen before it, so its pictures and
        // animations have to be put in the caches by hand.
        for (const char* atlas : {"images/pic1.plist", "images/pic2.plist", "images/pic3.plist",
                                  "images/pop.plist", "images/mission.plist"})
            engine::SpriteFrameCache::instance().addAtlas(atlas);
        for (const char* name : {"NewAnimation", "lanlong_zhengmian", "mapelement"}) {
            std::string dir = std::string("animation/") + name + "/" + name;
            engine::ArmatureCache::instance().loadSync(dir + "0.png", dir + "0.plist", dir + ".ExportJson");
        }
        // The audio log is shared between tests, and some of them compare the whole list of calls.
        Audio::instance().clearCalls();
    }

    StartScene* open() {
        director().runWithScene(StartScene::createScene());
        runFrames(1);
        return title();
    }
    // Looks at the running scene afresh on each call, so it gives null once another screen has
    // taken over. That also makes it a check that the title screen is still there.
    static StartScene* title() {
        engine::Scene* scene = director().runningScene();
        return scene && scene->childCount() ? dynamic_cast<StartScene*>(scene->children().front()) : nullptr;
    }
    static engine::Node* node(const char* name) { return director().runningScene()->findByName(name); }
    // The fan counts as open from the fifteenth frame after the tap, a quarter of a second. The
    // log is cleared at the end so that the click on the settings button does not show up in a
    // test's list of calls.
    void openFan() {
        tapOn(node("sz_35"));
        runFrames(15);
        ASSERT_TRUE(title()->isSettingsOpen());
        Audio::instance().clearCalls();
    }
    // The parameters of the first message of that type and event code;
    // analytics events have no type.
    std::optional<engine::Value> message(const std::string& type, const std::string& eventcode) const {
        for (std::size_t i = 0; i < host.texts.size(); ++i) {
            engine::Value params = host.params(i);
            if (params.stringAt("type") == type && params.stringAt("eventcode") == eventcode) return params;
        }
        return std::nullopt;
    }
    bool sent(const std::string& type, const std::string& eventcode) const {
        return message(type, eventcode).has_value();
    }

    TempStore store;
    HostRecorder host;
};

TEST_F(StartSceneTest, FirstPlayGoesToLevelOneAndLaterPlaysToTheMap) {
    struct Case {
        const char* what;
        std::optional<int> locknum;
        bool hand;
        bool ads;
    };
    // The cases share one store and nothing here removes a value, so the first launch, which needs
    // a store without a level, has to come first.
    const Case cases[] = {{"first launch", std::nullopt, true, false},
                          {"second launch", 1, false, false},
                          {"past level five", 6, false, true}};
    auto& settings = engine::SettingsStore::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.locknum) settings.setInt(StoreKeys::kLockNum.name, *c.locknum);
        host.texts.clear();
        ASSERT_NE(open(), nullptr);
        // It is the missing level, not a level of 1, that marks a first launch: the hand shows in
        // the first case and not in the second.
        engine::Node* hand = node("jb_31")->childByName("shou");
        EXPECT_EQ(hand != nullptr, c.hand);
        if (hand) {
            EXPECT_EQ(hand->resourceName(), "NewAnimation");
            EXPECT_EQ(hand->zOrder(), 10);
            EXPECT_FLOAT_EQ(hand->positionX(), node("jb_31")->contentSize().width / 2 + 60);
        }
        EXPECT_EQ(sent("Banner", "Banner_Map"), c.ads);
        EXPECT_EQ(sent("Interstitial", "Interstitial_Main"), c.ads);

        tapOn(node("jb_31"));
        // The menu is switched off as soon as the tap ends, while the title screen is still the
        // running one. The next scene has its place 31 frames later, just over half a second.
        EXPECT_FALSE(title()->isMenuActive());
        runFrames(31);
        engine::Node* next = director().runningScene()->children().front();
        if (c.hand) {
            auto* game = dynamic_cast<GameScene*>(next);
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->level(), 1);
            EXPECT_EQ(game->mode(), Mode_Survival);
            EXPECT_EQ(game->dragon(), Dragon_Blue);
            EXPECT_EQ(game->bonusItem(), 0);
            // The first play stores level 1, so the next launch finds a level and goes to the map.
            EXPECT_EQ(settings.getInt(StoreKeys::kLockNum.name, 0), 1);
            // The null value takes the place of an event that was not sent, so an empty optional
            // is not read.
            EXPECT_EQ(message("", "start_level").value_or(nullptr).stringAt("info"), "0");
        } else {
            EXPECT_NE(dynamic_cast<LevelScene*>(next), nullptr);
            EXPECT_EQ(settings.getInt(StoreKeys::kLockNum.name, 0), *c.locknum);
            EXPECT_FALSE(sent("", "start_level"));
        }
        director().reset();
    }
}

TEST_F(StartSceneTest, NarrowScreensShrinkTheLayoutAndLiftThePanels) {
    struct Case {
        float width, scale, panel1Y, panel2Y, backgroundScaleY;
    };
    // At 600 wide the scale is 600 / 800 = 0.75. The height of 1280 then holds 1280 / 0.75 =
    // 1706.667 layout units, 426.667 more than at full size. Panel_2 rises by all of that and
    // Panel_1 by half, 213.333, while the background is stretched by 1 / 0.75 = 1.33333 to cover
    // the height.
    const Case cases[] = {
        // A wide screen is not shrunk, so its panels stay put (lowered, the dragon covered the logo).
        {600, 0.75f, 213.333f, 426.667f, 1.33333f},
        {800, 1, 0, 0, 1},
        {1000, 1, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        director().setFrameSize({c.width, 1280});
        ASSERT_NE(open(), nullptr);
        engine::Node* root = node("Panel_1")->parent();
        EXPECT_FLOAT_EQ(root->scale(), c.scale);
        EXPECT_FLOAT_EQ(root->positionX(), c.width / 2);
        EXPECT_NEAR(node("Panel_1")->positionY(), c.panel1Y, 1e-3);
        EXPECT_NEAR(node("Panel_2")->positionY(), c.panel2Y, 1e-3);
        EXPECT_NEAR(node("cj_10")->scaleY(), c.backgroundScaleY, 1e-4);
        // The buttons still answer where they are drawn.
        tapOn(node("jb_31"));
        EXPECT_FALSE(title()->isMenuActive());
        director().reset();
    }
}

TEST_F(StartSceneTest, TheSettingsFanOpensAndClosesOnItsTimings) {
    ASSERT_NE(open(), nullptr);
    engine::Node* settings = node("sz_35");
    engine::Vec2 home = settings->position();
    EXPECT_EQ(node("rate"), nullptr);  // made on the first opening

    tapOn(settings);
    runFrames(6);
    tapOn(settings);  // while it moves: ignored
    // Six frames, one inside the second tap and these seven make 14 since the first tap ended. The
    // next one is the fifteenth, when the fan counts as open. Had the second tap been obeyed, the
    // state would differ here.
    runFrames(7);
    EXPECT_FALSE(title()->isSettingsOpen());
    runFrames(1);
    EXPECT_TRUE(title()->isSettingsOpen());
    EXPECT_FLOAT_EQ(settings->rotation(), 45);
    struct Spot {
        const char* name;
        float x;
    };
    // The buttons come to rest in a row left of the settings button, the first 140 units away and
    // each further one another 130: 140, 270, 400.
    for (Spot s : {Spot{"rate", home.x - 140}, Spot{"music", home.x - 270}, Spot{"sound", home.x - 400}}) {
        SCOPED_TRACE(s.name);
        engine::Node* button = node(s.name);
        EXPECT_NEAR(button->positionX(), s.x, 1e-3);
        EXPECT_NEAR(button->positionY(), home.y, 1e-3);
        EXPECT_FLOAT_EQ(button->scale(), 1);
        EXPECT_FLOAT_EQ(button->rotation(), 0);
        EXPECT_EQ(button->opacity(), 255);
    }

    // Closing changes the state at once, while opening changes it only when the movement is done.
    // The buttons are kept, not removed: they fold back onto the settings button at half size,
    // turned by -90 degrees and fully transparent.
    tapOn(settings);
    EXPECT_FALSE(title()->isSettingsOpen());
    runFrames(15);
    EXPECT_FLOAT_EQ(settings->rotation(), 0);
    for (const char* name : {"rate", "music", "sound"}) {
        SCOPED_TRACE(name);
        engine::Node* button = node(name);
        EXPECT_NEAR(button->positionX(), home.x, 1e-3);
        EXPECT_NEAR(button->positionY(), home.y, 1e-3);
        EXPECT_FLOAT_EQ(button->scale(), 0.5f);
        EXPECT_FLOAT_EQ(button->rotation(), -90);
        EXPECT_EQ(button->opacity(), 0);
    }
}

TEST_F(StartSceneTest, MusicOffThenOnResumesThePausedTrack) {
    using Calls = std::vector<Audio::Call>;
    const Audio::Call click{"playEffect", "music/clicked.mp3", false};
    struct Case {
        bool musicOnAtStart;
        int taps;
        Calls calls;
    };
    // Both cases end with the music on and playing. Starting with it on takes two taps, off and on
    // again; starting with it off takes one. The click comes before the music call in each tap.
    const Case cases[] = {
        {true, 2, {click, {"pauseMusic", "", false}, click, {"resumeMusic", "", false}}},
        // Never started: resuming finds nothing, so the track starts.
        {false, 1, {click, {"resumeMusic", "", false}, {"playMusic", "music/bg.mp3", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.musicOnAtStart);
        engine::SettingsStore::instance().setBool(StoreKeys::kMusicOn.name, c.musicOnAtStart);
        // The audio outlives a case, so a track paused or playing from the one before could be
        // resumed in the next. Stopping it makes sure that there is none.
        Audio::instance().stopMusic();
        Audio::instance().clearCalls();
        ASSERT_NE(open(), nullptr);
        // Opening the screen touches the audio only when the music setting is on.
        EXPECT_EQ(Audio::instance().calls().empty(), !c.musicOnAtStart);
        openFan();
        // The button's first child is its mark for off, so it is visible just when the setting is
        // false.
        EXPECT_EQ(node("music")->children().front()->visible(), !c.musicOnAtStart);
        for (int i = 0; i < c.taps; ++i) tapOn(node("music"));
        EXPECT_EQ(Audio::instance().calls(), c.calls);
        EXPECT_TRUE(Audio::instance().isMusicPlaying());
        EXPECT_TRUE(engine::SettingsStore::instance().getBool(StoreKeys::kMusicOn.name, false));
        EXPECT_FALSE(node("music")->children().front()->visible());
        director().reset();
    }
}

TEST_F(StartSceneTest, SoundOffSilencesTheClicks) {
    ASSERT_NE(open(), nullptr);
    openFan();
    tapOn(node("sound"));
    EXPECT_FALSE(engine::SettingsStore::instance().getBool(StoreKeys::kSoundOn.name, true));
    EXPECT_TRUE(node("sound")->children().front()->visible());
    // Cleared after the switch, so that only the two later taps are judged. Their messages still
    // go out; just the clicks are missing.
    Audio::instance().clearCalls();
    tapOn(node("rate"));
    EXPECT_TRUE(sent("ADmeng", "RATE"));
    tapOn(node("more_24"));
    EXPECT_TRUE(sent("ADmeng", "MORE"));
    EXPECT_TRUE(Audio::instance().calls().empty());
}

TEST_F(StartSceneTest, TheHiddenSocialAreaTogglesTheLogin) {
    PluginRecorder plugin;
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(node("ls_34")->visible());
    // The area is not drawn but still answers a tap. Without a session the tap logs in and with
    // one it logs out, so the recorder's session is set by hand between the two.
    tapOn(node("ls_34"));
    plugin.session = true;
    tapOn(node("ls_34"));
    EXPECT_EQ(plugin.calls, (std::vector<std::string>{"login 0,", "logout 2"}));
    EXPECT_TRUE(title()->isMenuActive());
}

TEST_F(StartSceneTest, TheBackKeyOnlyAsksTheHost) {
    StartScene* screen = open();
    ASSERT_NE(screen, nullptr);
    director().events().keyPressed(engine::Key::Back);
    director().events().keyReleased(engine::Key::Back);
    // As long as the play button's change of scene is given, so leaving the title screen would
    // have shown by now. The key sends the EXIT message and nothing else happens: the same screen
    // runs with its menu on.
    runFrames(31);
    EXPECT_TRUE(sent("ADmeng", "EXIT"));
    EXPECT_EQ(title(), screen);
    EXPECT_TRUE(screen->isMenuActive());
}

}  // namespace
