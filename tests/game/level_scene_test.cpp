/*
 * Checks the level map: where the buttons stand, which are open, how it scrolls and fits screens
 * of different widths, and what plays when it is entered after a level. A test seeds the settings,
 * show() puts the scene on stage, and run() moves time on between checks of its animations.
 * createScene() opens the map plainly, while createSceneAndPlay() enters it with a level, a choice
 * whether to open that level's popup, and the coins won. Settings must be written before the scene
 * is created, and leaving the map writes to them too, so loops over cases set their values afresh
 * and reset the director after each round.
 */
#include <gtest/gtest.h>

#include <string>

#include "FunnyNumber.h"
#include "LevelScene.h"
#include "LevelSprite.h"
#include "SDKUtil.h"
#include "StartScene.h"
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
#include "engine/ui/scroll_view.h"
#include "host_recorder.h"
#include "run_frames.h"
#include "temp_store.h"
#include "tests/support/engine_test.h"

namespace {

class LevelSceneTest : public enginetest::EngineTest {
protected:
    // The base class goes first, since the atlases are loaded into the engine it sets up. The
    // scenes find their pictures in these atlases.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* atlas : {"images/pic1.plist", "images/pic2.plist", "images/pic3.plist",
                                  "images/mission.plist", "images/pop.plist"})
            ASSERT_TRUE(engine::SpriteFrameCache::instance().addAtlas(atlas));
        engine::Audio::instance().clearCalls();
        SDKUtil::getInstance()->m_winAdCount = 0;
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The counter sits in a singleton that outlives the test, so it is cleared on both sides
        // to keep a value from reaching other tests.
        SDKUtil::getInstance()->m_winAdCount = 0;
    }

    static engine::Director& director() { return engine::Director::instance(); }
    static engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }

    // Puts the scene on stage and answers its map.
    LevelScene* show(engine::Scene* scene) {
        director().runWithScene(scene);
        director().mainLoop(kFrame);
        // The map is the first child of its scene. If the cast fails the check reports it, but the
        // null is still returned to the caller.
        auto* map = dynamic_cast<LevelScene*>(scene->children().front());
        EXPECT_NE(map, nullptr);
        return map;
    }
    static void run(float seconds) { runFrames(seconds); }
    // Looks at direct children of the map and answers null when no popup is open, which many tests
    // rely on.
    static TargetLayer* popup(LevelScene* map) {
        for (engine::Node* child : map->children())
            if (auto* target = dynamic_cast<TargetLayer*>(child)) return target;
        return nullptr;
    }
    // Where a button sits on the screen.
    static engine::Vec2 onScreen(LevelSprite* button) { return button->convertToWorldSpace({0, 0}); }
    // Height of a button inside the view: its place in the content plus the content's offset. A
    // button at 6500 with the content at -6000 shows at 500.
    static float shownY(LevelScene* map, int level) {
        return map->scrollView()->contentPosition().y + map->levelButton(level)->positionY();
    }
    // True as soon as the event came once. The record builds up, so a test that loops must empty
    // it between rounds.
    bool hostGot(const std::string& eventcode) const { return host.count(eventcode) > 0; }
    static bool played(const std::string& path) { return effectCount(path) > 0; }

    static constexpr float kFrame = 1.0f / 60;
    TempStore store;
    HostRecorder host;
};

TEST_F(LevelSceneTest, LevelsArePlacedPageByPageOnThePlaceholders) {
    LevelScene* map = show(LevelScene::createScene());
    engine::Node* scroll = map->scrollView();
    struct Case {
        int level, placeholder, page;
    };
    // A page holds 30 levels. Level 45 is on page (45 - 1) / 30 = 1 at placeholder (45 - 1) % 30 +
    // 1 = 15, and level 200 on page 6 at placeholder 20. Levels 30 and 31 test the step from one
    // page to the next.
    for (Case c : {Case{1, 1, 0}, Case{31, 1, 1}, Case{61, 1, 2}, Case{30, 30, 0}, Case{45, 15, 1},
                   Case{200, 20, 6}}) {
        char name[16];
        // Placeholder names carry two digits, so 1 becomes mapbtn01.
        std::snprintf(name, sizeof name, "mapbtn%02d", c.placeholder);
        engine::Node* place = scroll->findByName(name);
        ASSERT_NE(place, nullptr) << name;
        // Placeholders just mark positions and must stay hidden behind the real buttons.
        EXPECT_FALSE(place->visible());
        LevelSprite* button = map->levelButton(c.level);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->level(), c.level);
        EXPECT_FLOAT_EQ(button->positionX(), place->positionX()) << "level " << c.level;
        // Each page repeats the same layout 3840 higher.
        EXPECT_FLOAT_EQ(button->positionY(), place->positionY() + c.page * 3840.0f) << "level " << c.level;
        EXPECT_FLOAT_EQ(button->scale(), 0.85f);
    }
    // Levels run from 1 to 200; a number outside that range gives null.
    EXPECT_EQ(map->levelButton(201), nullptr);
    EXPECT_EQ(map->levelButton(0), nullptr);
}

TEST_F(LevelSceneTest, ButtonNumbersShrinkWithTheirDigits) {
    struct Case {
        int level;
        float scaleX, scaleY;
    };
    // The cases sit on both sides of a change in digits: 9 and 10, 99 and 100. The width shrinks
    // with each digit while the height keeps its 0.8.
    for (Case c :
         {Case{9, 0.8f, 0.8f}, Case{10, 0.75f, 0.8f}, Case{99, 0.75f, 0.8f}, Case{100, 0.7f, 0.8f}}) {
        engine::RefPtr<LevelSprite> button = LevelSprite::createLevel(c.level);
        EXPECT_EQ(button->number()->getNumber(), c.level);
        EXPECT_FLOAT_EQ(button->number()->scaleX(), c.scaleX) << "level " << c.level;
        EXPECT_FLOAT_EQ(button->number()->scaleY(), c.scaleY) << "level " << c.level;
    }
}

TEST_F(LevelSceneTest, OpenColourChangesEveryTenLevelsAndRepeatsEveryForty) {
    struct Case {
        int level;
        const char* frame;
    };
    // Four pictures take turns, ten levels each: the number is (level - 1) / 10 % 4 + 2. Level 11
    // gives 3, level 41 is back at 2, and level 200 gives 19 % 4 + 2 = 5.
    for (Case c : {Case{1, "mapbtn02.png"}, Case{10, "mapbtn02.png"}, Case{11, "mapbtn03.png"},
                   Case{21, "mapbtn04.png"}, Case{31, "mapbtn05.png"}, Case{41, "mapbtn02.png"},
                   Case{200, "mapbtn05.png"}}) {
        engine::RefPtr<LevelSprite> button = LevelSprite::createLevel(c.level);
        EXPECT_EQ(button->picture()->resourceName(), "mapbtn01.png");
        // A closed button has no star sprites at all, so stars() holds nulls until setLevelOpen()
        // makes them.
        EXPECT_EQ(button->stars()[0], nullptr);
        button->setLevelOpen();
        EXPECT_EQ(button->picture()->resourceName(), c.frame) << "level " << c.level;
        ASSERT_NE(button->stars()[2], nullptr);
        EXPECT_EQ(button->stars()[2]->resourceName(), "mapbtnstar2.png");
    }
}

TEST_F(LevelSceneTest, FirstStartShowsLevelOneOpenAtTheBottom) {
    LevelScene* map = show(LevelScene::createScene());
    EXPECT_EQ(map->highestLevel(), 1);
    // 0 means that the map was opened without a level.
    EXPECT_EQ(map->entryLevel(), 0);
    EXPECT_FALSE(map->isBlocked());
    LevelSprite* first = map->levelButton(1);
    EXPECT_TRUE(first->isOpen());
    for (engine::Sprite* star : first->stars()) EXPECT_EQ(star->resourceName(), "mapbtnstar2.png");
    EXPECT_FALSE(map->levelButton(2)->isOpen());
    EXPECT_EQ(map->levelButton(2)->stars()[0], nullptr);
    EXPECT_FLOAT_EQ(map->scrollView()->contentPosition().y, 0);
    EXPECT_EQ(map->dragonMarker()->resourceName(), "dragontag01.png");
    EXPECT_NEAR(map->dragonMarker()->positionX(), first->positionX(), 1e-3);
    // The marker moves up and down around a point 120 above its level, so it may be off by 20; the
    // extra 0.01 is for rounding.
    EXPECT_NEAR(map->dragonMarker()->positionY(), first->positionY() + 120, 20.01);
    EXPECT_EQ(map->ring()->position(), first->position());
    // Nothing has been stored yet, so 20 is the balance a new player starts with.
    EXPECT_EQ(map->coinNumber()->getNumber(), 20);
}

TEST_F(LevelSceneTest, AThreeDigitBalanceStaysInsideTheCoinTag) {
    settings().setInt(StoreKeys::kTotalGolds.name, 130);
    LevelScene* map = show(LevelScene::createScene());
    const engine::Node* tag = nullptr;
    // The tag has no accessor on the map, so it is found by its picture.
    for (engine::Node* child : map->children())
        if (child->resourceName() == "mapcointag.png") tag = child;
    ASSERT_NE(tag, nullptr);
    const engine::Rect number = map->coinNumber()->boundingBox(), inside = tag->boundingBox();
    // A number without any width would pass the edge check for nothing.
    EXPECT_GT(number.size.width, 0);
    EXPECT_LE(number.maxX(), inside.maxX());
}

TEST_F(LevelSceneTest, TheMapFillsTheWidthAndReachesTheTopBarWithItsLevelsInReach) {
    // Up to 800 wide the scroll range, and so every stored position, is the same;
    // a wider screen shows less of the map and scrolls as much further. Past a 3:4
    // tablet's width the map stands in the middle.
    for (float width : {576.0f, 640.0f, 800.0f, 960.0f, 1820.0f}) {
        SCOPED_TRACE(width);
        director().setFrameSize({width, 1280});
        LevelScene* map = show(LevelScene::createScene());
        engine::ScrollView* view = map->scrollView();
        const engine::Vec2 viewTopRight =
            view->convertToWorldSpace({view->contentSize().width, view->contentSize().height});
        // The map grows with the screen up to 960 and then stops. At 1820 wide, 430 are left free
        // on either side, so the view runs from 430 to 1390.
        const float column = std::min(width, 960.0f);
        EXPECT_NEAR(viewTopRight.x, (width + column) / 2, 1e-2);
        EXPECT_NEAR(view->convertToWorldSpace({0, 0}).x, (width - column) / 2, 1e-2);
        EXPECT_NEAR(viewTopRight.y, director().visibleSize().height, 1e-2);
        // Past 800 the map is enlarged, so less of its height fits: at 960 wide it is 1280 x 800 /
        // 960, about 1067. The scroll distance grows by the missing 213, or the ends of the map
        // would be out of reach.
        const float shown = 1280 * std::min(1.0f, 800 / column);
        EXPECT_NEAR(view->innerSize().height - view->contentSize().height,
                    LevelScene::kScrollRange + 1280 - shown, 1e-2);
        // At the top, the last level sits on screen below the coin bar.
        view->jumpToPercentVertical(0);
        const engine::Rect last = map->levelButton(200)->boundingBox();
        const float lastTop = view->innerContainer()->convertToWorldSpace({0, last.maxY()}).y;
        EXPECT_LT(lastTop, director().visibleSize().height - 120);
        EXPECT_GT(lastTop, director().visibleSize().height / 2);
        // Above it the map ends: its end piece covers the path up past the top of the view.
        const engine::Node* end = view->findByName("map_end");
        ASSERT_NE(end, nullptr);
        const engine::Rect cover = end->boundingBox();
        EXPECT_LT(cover.minY(), last.maxY());
        // The end piece starts below the top of the last button and reaches the top of the
        // content, so no bare strip can show between or above.
        EXPECT_GE(cover.maxY(), view->innerSize().height);
        // Clears the stage before the next round changes the screen size.
        director().reset();
    }
}

TEST_F(LevelSceneTest, TheMapOpensOnTheNewestLevelWithButtonsOfAPhonesSize) {
    // Opened for the first time, and opened with a level as after a win. At the design
    // width both keep their places (the bottom of the map; where level 3 sits there).
    struct Opening {
        const char* name;
        int lockNum;
        int shownLevel;
        bool withLevel;
    };
    // The second opening enters with level 41 while 40 is the highest stored, which is how the map
    // sees a win of level 40.
    const Opening openings[] = {{"first opening", 8, 8, false}, {"after a win", 40, 41, true}};
    // Measured once at 720 wide and kept as the yardstick: at the other widths a button may differ
    // from it by at most 12 percent.
    const float phoneButton = [&] {
        director().setFrameSize({720, 1280});
        LevelScene* map = show(LevelScene::createScene());
        const float side = map->levelButton(1)->boundingBox().size.width * 0.9f;
        director().reset();
        return side;
    }();
    for (float width : {720.0f, 800.0f, 591.0f, 576.0f, 960.0f})
        for (const Opening& opening : openings) {
            SCOPED_TRACE(std::to_string(int(width)) + " wide, " + opening.name);
            director().setFrameSize({width, 1280});
            settings().setInt(StoreKeys::kLockNum.name, opening.lockNum);
            // Leaving the map stores its scroll position, so the one from the round before is
            // wiped; otherwise it would decide where this map opens.
            settings().setFloat(StoreKeys::kLevelPos.name, -1.0f);
            LevelScene* map =
                show(opening.withLevel ? LevelScene::createSceneAndPlay(opening.shownLevel, false, 0)
                                       : LevelScene::createScene());
            LevelSprite* button = map->levelButton(opening.shownLevel);
            engine::Node* content = map->scrollView()->innerContainer();
            const engine::Rect box = button->boundingBox();
            const float bottom = content->convertToWorldSpace({0, box.minY()}).y;
            const float top = content->convertToWorldSpace({0, box.maxY()}).y;
            const float marker = content->convertToWorldSpace(map->dragonMarker()->position()).y;
            // Falls back to the top of the screen if no bar is found.
            float barBottom = director().visibleSize().height;
            for (engine::Node* child : map->children())
                if (child->resourceName() == "maptopbar.png") barBottom = child->boundingBox().minY();
            EXPECT_GT(bottom, 0);
            // The marker hovers above its level, so it is the first thing the bar would hide.
            EXPECT_LT(marker, barBottom);
            if (width != 800) {
                // The button must stand about halfway between the bottom of the screen and the
                // bar. At 800 wide the map keeps its older places instead, so that width is left
                // out.
                EXPECT_NEAR((bottom + top) / 2, barBottom / 2, 60);
            }
            EXPECT_NEAR(top - bottom, phoneButton, phoneButton * 0.12f);
            settings().setInt(StoreKeys::kLockNum.name, 1);
            director().reset();
        }
}

TEST_F(LevelSceneTest, StoredStarsAndTheScrollPositionComeBack) {
    // The stored number is the highest open level, so 12 is open and 13 is not.
    settings().setInt(StoreKeys::kLockNum.name, 12);
    settings().setInt(StoreKeys::levelStarKey(5), 3);
    settings().setInt(StoreKeys::levelStarKey(6), 1);
    LevelScene* map = show(LevelScene::createScene());
    EXPECT_TRUE(map->levelButton(12)->isOpen());
    EXPECT_FALSE(map->levelButton(13)->isOpen());
    // mapbtnstar1 is an earned star and mapbtnstar2 an empty one: level 5 has all three, level 6
    // just the first.
    EXPECT_EQ(map->levelButton(5)->stars()[2]->resourceName(), "mapbtnstar1.png");
    EXPECT_EQ(map->levelButton(6)->stars()[0]->resourceName(), "mapbtnstar1.png");
    EXPECT_EQ(map->levelButton(6)->stars()[1]->resourceName(), "mapbtnstar2.png");
    // Stars from earlier wins stand at full size at once; only those of a new win pop in.
    EXPECT_FLOAT_EQ(map->levelButton(5)->stars()[0]->scale(), 1);

    map->scrollView()->setContentPosition({0, -6000});
    director().reset();
    // Leaving the map stores the distance still to go to the top, not the raw offset: 24520 - 6000
    // = 18520. Opening it again turns that back into -6000.
    EXPECT_FLOAT_EQ(settings().getFloat(StoreKeys::kLevelPos.name, -1), 24520 - 6000);
    map = show(LevelScene::createScene());
    EXPECT_NEAR(map->scrollView()->contentPosition().y, -6000, 0.01);
}

TEST_F(LevelSceneTest, WinningTheHighestLevelUnlocksTheNextOne) {
    for (bool openTarget : {true, false}) {
        SCOPED_TRACE(openTarget ? "next level" : "menu");
        settings().setInt(StoreKeys::kLockNum.name, 7);
        settings().setInt(StoreKeys::levelStarKey(7), 2);
        // Level 8 lies one above the stored 7, and that is what marks a win of the highest level.
        LevelScene* map = show(LevelScene::createSceneAndPlay(8, openTarget, 0));
        // Stored before any animation has run, so leaving the map early does not lose the unlock.
        EXPECT_EQ(settings().getInt(StoreKeys::kLockNum.name, 0), 8);
        EXPECT_TRUE(map->isBlocked());
        // Level 8 stands where level 3 stands on the untouched map.
        EXPECT_NEAR(shownY(map, 8), map->levelButton(3)->positionY(), 0.01);
        LevelSprite* won = map->levelButton(7);
        LevelSprite* next = map->levelButton(8);
        // The two stars just won start at size 0 to pop in one after the other. The third was not
        // won, so its empty picture is there at full size.
        EXPECT_FLOAT_EQ(won->stars()[0]->scale(), 0);
        EXPECT_FLOAT_EQ(won->stars()[1]->scale(), 0);
        EXPECT_FLOAT_EQ(won->stars()[2]->scale(), 1);
        EXPECT_EQ(won->stars()[2]->resourceName(), "mapbtnstar2.png");

        run(0.45f);  // the first star is in, the second on its way
        EXPECT_FLOAT_EQ(won->stars()[0]->scale(), 1);
        EXPECT_LT(won->stars()[1]->scale(), 1);
        run(1.0f);  // 1.45 s: the marker still hovers over level 7
        EXPECT_NEAR(map->dragonMarker()->positionX(), won->positionX(), 1e-3);
        EXPECT_FALSE(next->isOpen());
        run(0.45f);  // the flight of 0.4 s after 1.5 s is over
        EXPECT_NEAR(map->dragonMarker()->positionX(), next->positionX(), 1e-3);
        EXPECT_TRUE(next->isOpen());
        EXPECT_EQ(map->ring()->position(), next->position());
        // 1.9 s in, the marker has landed and level 8 is open, but the popup and the end of the
        // block come with the next 0.1 s.
        EXPECT_EQ(popup(map), nullptr);
        EXPECT_TRUE(map->isBlocked());
        run(0.1f);
        EXPECT_FALSE(map->isBlocked());
        ASSERT_EQ(popup(map) != nullptr, openTarget);
        if (openTarget) {
            EXPECT_EQ(popup(map)->level(), 8);
            // An order of 200 is expected for the popup, so that it lies over the rest of the map.
            EXPECT_EQ(popup(map)->zOrder(), 200);
        }
        director().reset();
    }
}

TEST_F(LevelSceneTest, ReplayingAnOldLevelOnlyOpensItsPopup) {
    settings().setInt(StoreKeys::kLockNum.name, 10);
    settings().setInt(StoreKeys::levelStarKey(5), 3);
    LevelScene* map = show(LevelScene::createSceneAndPlay(5, true, 0));
    // Level 5 lies below the stored 10, so entering with it must neither raise nor lower that
    // number.
    EXPECT_EQ(settings().getInt(StoreKeys::kLockNum.name, 0), 10);
    // No star pops in, neither on the level entered nor on the newest one, since nothing was won.
    EXPECT_FLOAT_EQ(map->levelButton(5)->stars()[0]->scale(), 1);
    EXPECT_FLOAT_EQ(map->levelButton(10)->stars()[0]->scale(), 1);
    run(0.2f);
    // Held off while the opening plays: an open level in view does not answer.
    engine::Vec2 other = onScreen(map->levelButton(6));
    director().events().touchBegan(other);
    director().events().touchEnded(other);
    // 0.45 s after entering the popup is still to come; at 0.5 s it opens and the block ends. The
    // tap on level 6 must not have opened one either.
    run(0.25f);
    EXPECT_EQ(popup(map), nullptr);
    EXPECT_TRUE(map->isBlocked());
    run(0.05f);
    ASSERT_NE(popup(map), nullptr);
    EXPECT_EQ(popup(map)->level(), 5);
    EXPECT_FALSE(map->isBlocked());
    // Long enough for the 1.5 s wait and the flight of an unlock, so a marker still at level 10
    // shows that none was started.
    run(2);
    EXPECT_NEAR(map->dragonMarker()->positionX(), map->levelButton(10)->positionX(), 1e-3);
    EXPECT_FALSE(map->levelButton(11)->isOpen());
}

TEST_F(LevelSceneTest, WinningTheLastLevelUnlocksNothingAndOpensNoPopup) {
    settings().setInt(StoreKeys::kLockNum.name, 200);
    settings().setInt(StoreKeys::levelStarKey(200), 1);
    // 201 is the level after the last one. It has no button, so although a popup is asked for,
    // none can open.
    LevelScene* map = show(LevelScene::createSceneAndPlay(201, true, 0));
    // Level 200 is too near the top to come down to level 3's place: the map shows its top.
    EXPECT_FLOAT_EQ(map->scrollView()->contentPosition().y, -24520);
    EXPECT_FLOAT_EQ(map->levelButton(200)->stars()[0]->scale(), 0);  // its new star still pops in
    run(3);
    // The number must stay at 200; a stored 201 would point at a level that does not exist.
    EXPECT_EQ(settings().getInt(StoreKeys::kLockNum.name, 0), 200);
    EXPECT_EQ(popup(map), nullptr);
    EXPECT_FALSE(map->isBlocked());
    EXPECT_EQ(map->highestLevel(), 200);
}

TEST_F(LevelSceneTest, CoinsFlyToTheCounterAndOddWinsAskForAnAd) {
    struct Case {
        int coins, winAdCount;
        bool ad;
    };
    // Coins with an odd win count ask for an ad. An even count does not, and neither does an odd
    // one without coins.
    for (Case c : {Case{5, 1, true}, Case{5, 2, false}, Case{0, 1, false}}) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", win count " + std::to_string(c.winAdCount));
        settings().setInt(StoreKeys::kLockNum.name, 20);
        settings().setInt(StoreKeys::kTotalGolds.name, 25);
        settings().setBool(StoreKeys::kSoundOn.name, true);
        SDKUtil::getInstance()->m_winAdCount = c.winAdCount;
        // Events and sounds add up over the rounds, so both records are emptied for the checks at
        // the end to speak of this case alone.
        host.texts.clear();
        engine::Audio::instance().clearCalls();
        LevelScene* map = show(LevelScene::createSceneAndPlay(20, false, c.coins));
        int flying = 0;
        // The comparison adds 1 for each matching child and 0 for the others. Four coins fly
        // however many were won, and none when nothing was.
        for (engine::Node* child : map->children()) flying += child->resourceName() == "ms_jingbi.png";
        EXPECT_EQ(flying, c.coins > 0 ? 4 : 0);
        // The stored 25 already includes the coins won, so the counter starts at 25 - 5 = 20 and
        // catches up.
        EXPECT_EQ(map->coinNumber()->getNumber(), 25 - c.coins);
        run(0.85f);
        EXPECT_EQ(map->coinNumber()->getNumber(), 25 - c.coins);
        run(0.1f);  // the first coin has arrived
        // The first coin to arrive brings the counter to the full balance in one go; it does not
        // count up coin by coin.
        EXPECT_EQ(map->coinNumber()->getNumber(), 25);
        EXPECT_EQ(played("music/rewardcoin.mp3"), c.coins > 0);
        EXPECT_EQ(hostGot("Interstitial_Success_2"), c.ad);
        director().reset();
    }
}

TEST_F(LevelSceneTest, TappingAnOpenLevelOpensItsPopupButADragDoesNot) {
    settings().setInt(StoreKeys::kLockNum.name, 3);
    settings().setBool(StoreKeys::kSoundOn.name, true);
    LevelScene* map = show(LevelScene::createScene());
    LevelSprite* button = map->levelButton(2);
    struct Case {
        const char* what;
        float step;  // per move, 0 for a tap
        bool opens;
    };
    // The slow drag moves 3 at a time and ends 24 away, so small steps must add up to a drag. The
    // quick one ends 320 away, and the tap does not move.
    for (Case c : {Case{"slow drag", 3, false}, Case{"quick drag", 40, false}, Case{"tap", 0, true}}) {
        SCOPED_TRACE(c.what);
        engine::Vec2 at = onScreen(button);
        auto& events = director().events();
        events.touchBegan(at);
        EXPECT_EQ(button->picture()->opacity(), 220);
        // A step of 0 skips the moves, so the tap is a plain press and release.
        for (int i = 1; c.step > 0 && i <= 8; ++i) {
            // Measured from where the press began, not from the last move, so the finger goes one
            // step further each frame.
            events.touchMoved(at + engine::Vec2(0, c.step * i));
            director().mainLoop(kFrame);
        }
        events.touchEnded(at + engine::Vec2(0, c.step * 8));
        director().mainLoop(kFrame);
        EXPECT_EQ(popup(map) != nullptr, c.opens);
        // The mark must be gone after the release, or the tap that follows the drags would be
        // taken for one too.
        EXPECT_FALSE(button->isDragged());
        EXPECT_EQ(button->picture()->opacity(), 220);
        run(2);  // let any scrolling settle
    }
    EXPECT_EQ(popup(map)->level(), 2);
    EXPECT_TRUE(played("music/clicked.mp3"));
    // A locked level does not answer.
    engine::Vec2 locked = onScreen(map->levelButton(4));
    // The popup from the tap is taken away first, so that finding none afterwards says something
    // about the locked button.
    popup(map)->removeFromParent();
    director().events().touchBegan(locked);
    director().events().touchEnded(locked);
    EXPECT_EQ(popup(map), nullptr);
}

TEST_F(LevelSceneTest, BackKeyLeavesForTheTitleScreenEvenUnderThePopup) {
    settings().setInt(StoreKeys::kLockNum.name, 3);
    LevelScene* map = show(LevelScene::createScene());
    map->showTarget(2);
    // The menu key must do nothing, so after a second the same map is still on stage.
    director().events().keyReleased(engine::Key::Menu);
    run(1);
    EXPECT_EQ(director().runningScene()->children().front(), map);
    // The popup for level 2 is still open here, and it must not swallow the key.
    director().events().keyReleased(engine::Key::Back);
    run(1);
    // The title screen, like the map, is the first child of its scene.
    EXPECT_NE(dynamic_cast<StartScene*>(director().runningScene()->children().front()), nullptr);
}

}  // namespace
