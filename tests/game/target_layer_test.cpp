/*
 * Plays the popup that opens before a level, where the player may crack an egg, choose a dragon,
 * and then play or close. open() stores the unlocked level, puts the popup on a running scene and
 * advances one frame; after that the tests alternate between running time and tapping points given
 * in panel space. Timing matters throughout, because the egg has to drop in before it, the play
 * button or the close button responds. Choices are followed into the game that the popup starts,
 * and sounds and adverts are read from recorded calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameScene.h"
#include "SDKUtil.h"
#include "StoreKeys.h"
#include "TargetLayer.h"
#include "effect_calls.h"
#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_frame_cache.h"
#include "engine/ui/timeline.h"
#include "host_recorder.h"
#include "run_frames.h"
#include "temp_store.h"
#include "tests/support/engine_test.h"
#include "utils/Random.h"

namespace {

constexpr engine::Vec2 kEggArea{320, 440};  // inside the crack rectangle, panel space

class TargetLayerTest : public enginetest::EngineTest {
protected:
    // The atlases are loaded before any popup is built, and the blue dragon is opened so that
    // there is one to show. Sound is switched on because several tests look for played effects.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* atlas : {"images/pic3.plist", "images/mission.plist", "images/pop.plist"})
            ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas(atlas));
        engine::Audio::instance().clearCalls();
        settings().setBool(StoreKeys::kSoundOn.name, true);
        settings().setBool(StoreKeys::kBlueDragonOpenFlag.name, true);
    }

    static engine::Director& director() { return engine::Director::instance(); }
    static engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }

    // The setting is written before create() because the popup is built to suit it. Only one frame
    // has passed on return, so the egg is still dropping in.
    TargetLayer* open(int lockNum, int level) {
        settings().setInt(StoreKeys::kLockNum.name, lockNum);
        auto* scene = engine::Scene::create();
        TargetLayer* popup = TargetLayer::create(level);
        scene->addChild(popup);
        director().runWithScene(scene);
        director().mainLoop(kFrame);
        return popup;
    }
    static void run(float seconds) { runFrames(seconds); }
    // Panel coordinates are converted on every tap, so the same point works wherever the panel
    // stands on the screen.
    static void tap(TargetLayer* popup, engine::Vec2 inPanel) {
        engine::Vec2 at = popup->panel()->convertToWorldSpace(inPanel);
        director().events().touchBegan(at);
        director().events().touchEnded(at);
    }
    // Reads the popup itself, so a test that closes it must hold a RefPtr to keep it alive after
    // it leaves the scene.
    static bool isOnStage(TargetLayer* popup) { return popup->parent() != nullptr; }
    // The game the popup started, once the fade has brought it on.
    static GameScene* startedGame() {
        // The cast gives null if the first child of the running scene is not a game, for instance
        // when the popup did not start one.
        run(0.6f);
        return dynamic_cast<GameScene*>(director().runningScene()->children().front());
    }
    static bool played(const std::string& path) { return effectCount(path) > 0; }
    bool hostGot(const std::string& eventcode) const { return host.count(eventcode) > 0; }

    static constexpr float kFrame = 1.0f / 60;
    TempStore store;
    HostRecorder host;
};

TEST_F(TargetLayerTest, TheUnlockedLevelPicksTheEggTheHandsAndTheCloseButton) {
    // scripted means the egg of the first levels, which cannot be tapped; playHand and eggHand
    // tell where the pointing hand is. The stored unlocked level decides, not the level being
    // opened: with 10 unlocked, level 3 still gets the egg that can be cracked.
    struct Case {
        int lockNum, level;
        bool scripted, playHand, eggHand;
    };
    for (Case c :
         {Case{1, 1, true, true, false}, Case{4, 2, true, true, false}, Case{5, 5, false, false, true},
          Case{10, 3, false, false, true}, Case{11, 11, false, false, false}}) {
        SCOPED_TRACE("locknum " + std::to_string(c.lockNum));
        // The close tap below may take the popup off the stage, and it is still asked for its
        // parent and its button afterwards.
        engine::RefPtr<TargetLayer> popup = open(c.lockNum, c.level);
        EXPECT_EQ(popup->playButton()->childByName("shou") != nullptr, c.playHand);
        run(0.45f);
        EXPECT_EQ(popup->egg() != nullptr, !c.scripted);
        EXPECT_FALSE(popup->isEggTouchable());  // still dropping in
        EXPECT_EQ(popup->panel()->childByName("shou") != nullptr, c.eggHand);
        run(0.6f);
        EXPECT_EQ(popup->isEggTouchable(), !c.scripted);
        // A tap in the crack area must give no item while the egg is scripted.
        if (c.scripted) {
            tap(popup.get(), kEggArea);
            EXPECT_EQ(popup->bonusItem(), 0);
        }
        // While the egg is scripted the close button does nothing and the popup stays, so the
        // player can only go on to play.
        tap(popup.get(), popup->closeButton()->position());
        EXPECT_EQ(isOnStage(popup.get()), c.scripted);
        EXPECT_FLOAT_EQ(popup->closeButton()->scale(), 1.0f);
        director().reset();
    }
}

TEST_F(TargetLayerTest, ThePanelStandsInTheMiddleOfAnyScreen) {
    for (float width : {592.0f, 800.0f, 960.0f, 1820.0f}) {
        SCOPED_TRACE(width);
        // The size is set before the popup is opened, so that the popup is laid out for it.
        director().setFrameSize({width, 1280});
        TargetLayer* popup = open(5, 5);
        run(1.0f);
        const engine::Node* panel = popup->panel();
        const engine::Size size = panel->contentSize();
        // Both edges are taken to world space and their middle is compared with the middle of the
        // visible area. The allowed error grows with the frame: 29.6 units at a width of 592, 91
        // at 1820.
        const float left = panel->convertToWorldSpace({0, 0}).x;
        const float right = panel->convertToWorldSpace({size.width, 0}).x;
        EXPECT_NEAR((left + right) / 2, director().visibleSize().width / 2, width / 20)
            << left << ".." << right;
        director().reset();
    }
}

TEST_F(TargetLayerTest, TheScriptedEggHatchesOverTheFirstFourLevels) {
    struct Case {
        // frame is where the egg's timeline stands before it moves, and item is what the started
        // game receives. A null sound means that the egg stays still, as on level 1.
        int level, frame;
        const char* sound;
        int item;
    };
    for (Case c : {Case{1, 0, nullptr, 0}, Case{2, 0, "music/dan1.mp3", 0}, Case{3, 90, "music/dan1.mp3", 0},
                   Case{4, 190, "music/dan2.mp3", 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Levels 2 and 3 use the same sound, so without clearing, level 3 would pass on the call
        // recorded for level 2.
        engine::Audio::instance().clearCalls();
        TargetLayer* popup = open(4, c.level);
        // Early enough that the timeline is set to its first frame but has not started; at 0.95 s
        // it runs.
        run(0.45f);
        ASSERT_NE(popup->eggTimeline(), nullptr);
        EXPECT_EQ(popup->eggTimeline()->currentFrame(), c.frame);
        EXPECT_FALSE(popup->eggTimeline()->isPlaying());
        run(0.5f);  // dropped in and waited
        EXPECT_EQ(popup->eggTimeline()->isPlaying(), c.sound != nullptr);
        if (c.sound) {
            EXPECT_TRUE(played(c.sound));
        }
        tap(popup, popup->playButton()->position());
        GameScene* game = startedGame();
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->level(), c.level);
        EXPECT_EQ(game->mode(), Mode_Survival);
        // Only level 4 brings an item, number 2, and it does so without a tap on the egg.
        EXPECT_EQ(game->bonusItem(), c.item);
        director().reset();
    }
}

TEST_F(TargetLayerTest, PlayAndCloseWaitUntilTheEggIsReady) {
    engine::RefPtr<TargetLayer> popup = open(20, 8);
    run(0.5f);
    // Both taps come too early. The play button takes on its pressed size but starts nothing, and
    // the popup stays.
    tap(popup.get(), popup->playButton()->position());
    tap(popup.get(), popup->closeButton()->position());
    EXPECT_TRUE(isOnStage(popup.get()));
    EXPECT_FLOAT_EQ(popup->playButton()->scale(), 0.9f);
    EXPECT_FALSE(played("music/bstone.mp3"));
    // Readiness and the landing sound both fall between 0.5 and 0.6 s, and from then on the same
    // close tap works.
    run(0.1f);
    EXPECT_TRUE(popup->isReady());
    EXPECT_TRUE(played("music/bstone.mp3"));
    tap(popup.get(), popup->closeButton()->position());
    EXPECT_FALSE(isOnStage(popup.get()));
}

TEST_F(TargetLayerTest, OnlyAnotherOpenDragonCanBeChosen) {
    settings().setBool(StoreKeys::kGreenDragonOpenFlag.name, true);
    struct Case {
        const char* what;
        int slot;
        BubbleDragonType chosen;
    };
    // Slot 2 is closed, slot 0 belongs to the dragon already on show, and slot 1 is open because
    // of the flag set above. Only the last may change anything.
    for (Case c : {Case{"closed pink", 2, Dragon_Blue}, Case{"blue already shown", 0, Dragon_Blue},
                   Case{"open green", 1, Dragon_Green}}) {
        SCOPED_TRACE(c.what);
        settings().setInt(StoreKeys::kCurrentSelectedDragon.name, 1);
        engine::Audio::instance().clearCalls();
        TargetLayer* popup = open(20, 9);
        engine::Node* blue = popup->shownDragon();
        EXPECT_EQ(blue->resourceName(), "lanlong_zhengmian");
        EXPECT_FALSE(popup->dragonSlot(0)->visible());
        EXPECT_EQ(popup->dragonSlot(1)->resourceName(), "lvlong_xiao_yuan.png");
        EXPECT_EQ(popup->dragonSlot(2)->resourceName(), "honglong_xiao_hui_yuan.png");
        // This tap comes one frame after opening, so choosing a dragon does not wait for the egg
        // as play and close do.
        tap(popup, popup->dragonSlot(c.slot)->position());
        run(0.35f);
        bool switched = c.chosen != Dragon_Blue;
        EXPECT_EQ(popup->selectedDragon(), c.chosen);
        EXPECT_EQ(settings().getInt(StoreKeys::kCurrentSelectedDragon.name, 0), c.chosen);
        EXPECT_EQ(played("music/clicked.mp3"), switched);
        EXPECT_EQ(popup->dragonSlot(0)->visible(), switched);
        // The slot of the shown dragon is hidden. That holds for slot 0 when blue stays and for
        // slot 1 after the switch, while the closed slot 2 remains in view.
        EXPECT_EQ(popup->dragonSlot(c.slot)->visible(), c.slot == 2);
        if (switched) {
            engine::Node* green = popup->shownDragon();
            EXPECT_EQ(green->resourceName(), "lvlong_zhengmian");
            EXPECT_FLOAT_EQ(green->scale(), 0.45f);
            EXPECT_EQ(green->position(), popup->dragonSlot(1)->position() + engine::Vec2(0, 55));
            // Together with the 0.35 s above this makes 0.65 s, enough for the egg to be ready; an
            // earlier tap on play would be ignored.
            run(0.3f);
            tap(popup, popup->playButton()->position());
            GameScene* game = startedGame();
            ASSERT_NE(game, nullptr);
            EXPECT_EQ(game->dragon(), Dragon_Green);
        } else {
            // The very same node is expected, so a refused tap must not rebuild the dragon.
            EXPECT_EQ(popup->shownDragon(), blue);
        }
        director().reset();
    }
}

TEST_F(TargetLayerTest, AStoredDragonOutsideTheThreeShowsTheBlueOne) {
    // 7 matches none of the three slots. The popup has to fall back to blue rather than look up a
    // dragon by that number.
    settings().setInt(StoreKeys::kCurrentSelectedDragon.name, 7);
    TargetLayer* popup = open(20, 9);
    EXPECT_EQ(popup->selectedDragon(), Dragon_Blue);
    EXPECT_EQ(popup->shownDragon()->resourceName(), "lanlong_zhengmian");
    EXPECT_EQ(popup->shownDragon()->position(), popup->dragonSlot(0)->position() + engine::Vec2(0, 65));
}

TEST_F(TargetLayerTest, TheLuckyEggCracksOnceForARandomItem) {
    // The first draw after the seed is turned into an item from 1 to 3, then the generator is
    // seeded again so that the popup draws the same number. This works only while the popup takes
    // no other random number before the egg's.
    seedRandom(11);
    int expected = randomInt() % 3 + 1;
    seedRandom(11);
    TargetLayer* popup = open(7, 6);
    run(0.2f);
    tap(popup, kEggArea);  // the egg has not dropped in yet
    EXPECT_FALSE(popup->isEggTouchable());
    EXPECT_EQ(popup->bonusItem(), 0);
    run(0.8f);
    ASSERT_NE(popup->panel()->childByName("shou"), nullptr);
    tap(popup, {100, 440});  // beside the egg
    EXPECT_EQ(popup->bonusItem(), 0);
    tap(popup, kEggArea);
    // The item is settled at the tap itself, before its picture has grown, so play can pass it on
    // at once.
    EXPECT_EQ(popup->bonusItem(), expected);
    EXPECT_FALSE(popup->isEggTouchable());
    EXPECT_EQ(popup->panel()->childByName("shou"), nullptr);
    EXPECT_EQ(popup->eggTimeline()->currentFrame(), 100);
    EXPECT_TRUE(played("music/dan3.mp3"));
    std::string picture = "dan/item" + std::to_string(expected) + ".png";
    engine::Node* item = nullptr;
    // The picture is found by its resource name among the panel's children, which also proves that
    // it shows the item drawn.
    for (engine::Node* child : popup->panel()->children())
        if (child->resourceName() == picture) item = child;
    ASSERT_NE(item, nullptr);
    EXPECT_FLOAT_EQ(item->scale(), 0);
    // The advert is asked for between 0.9 and 1.0 s after the crack, when the item has reached its
    // full size.
    run(0.9f);
    EXPECT_FALSE(hostGot("Interstitial_Daily"));
    run(0.1f);
    EXPECT_FLOAT_EQ(item->scale(), 1.3f);
    EXPECT_EQ(item->opacity(), 255);
    EXPECT_EQ(item->position(), engine::Vec2(330, 485));
    EXPECT_TRUE(hostGot("Interstitial_Daily"));

    // A second tap must not draw again and replace the item.
    tap(popup, kEggArea);
    EXPECT_EQ(popup->bonusItem(), expected);
    tap(popup, popup->playButton()->position());
    GameScene* game = startedGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->bonusItem(), expected);
    EXPECT_EQ(game->dragon(), Dragon_Blue);
}

TEST_F(TargetLayerTest, PlayTappedBeforeTheCrackedEggsAdvertAsksForNoneAfterwards) {
    TargetLayer* popup = open(7, 6);
    run(1.0f);
    ASSERT_TRUE(popup->isEggTouchable());
    tap(popup, kEggArea);
    ASSERT_NE(popup->bonusItem(), 0);
    // Play is tapped halfway to the advert, which would be due about 1 s after the crack.
    run(0.5f);
    tap(popup, popup->playButton()->position());
    GameScene* game = startedGame();
    ASSERT_NE(game, nullptr);
    // With the 0.6 s of the fade this is 2.1 s after the crack, well past the time the advert was
    // due.
    run(1.0f);
    EXPECT_FALSE(hostGot("Interstitial_Daily"));
}

}  // namespace
