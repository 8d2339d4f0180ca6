/*
 * Plays the screen that follows a won level. win() stores the unlocked level, builds the screen
 * and hands it a result; the tests then tap its buttons, feed in video answers or run time
 * forward. What happened is read from the screen, the settings store, the texts sent to the host
 * and the scene running after the fade. The store, the host texts and SDKUtil outlive a single
 * screen, so loops over several cases put back the values that an earlier case would otherwise
 * leave behind.
 */
#include <string>

#include "FunnyNumber.h"
#include "LevelScene.h"
#include "SuccessLayer.h"
#include "ending_fixture.h"
#include "engine/render/sprite.h"

namespace {

class SuccessLayerTest : public EndingTest {
protected:
    // lockNum must be stored before create(), because it decides what the menu button does. The
    // default of 10 gives the button with the coin video; tests that want the plain one from the
    // start pass 5 or less.
    SuccessLayer* win(int level, int stars, int lockNum = 10, int score = 0) {
        settings().setInt(StoreKeys::kLockNum.name, lockNum);
        SuccessLayer* screen = SuccessLayer::create(level);
        stage(screen);
        screen->showResult({level, stars, score});
        return screen;
    }
    static void pressMenu(SuccessLayer* screen) { tapCentre(screen->menuButton()); }
    static void pressNext(SuccessLayer* screen) { tapCentre(screen->onButton()); }
    // Gives null when another kind of scene is still running, which is how a test sees that a tap
    // did not leave the screen.
    static LevelScene* mapAfterFade() {
        run(0.6f);
        return inRunningScene<LevelScene>();
    }
};

TEST_F(SuccessLayerTest, StarsGiveTheCoinsAndAreShownInOrder) {
    struct Case {
        int stars, coins;
    };
    // A win pays two coins more than its stars, so the stored total goes from 20 to 23, 24 and 25.
    for (Case c : {Case{1, 3}, Case{2, 4}, Case{3, 5}}) {
        SCOPED_TRACE(c.stars);
        // The case before has already added its coins and sent its bonus text; both are cleared so
        // that the sum and the count of one hold for this win alone.
        settings().setInt(StoreKeys::kTotalGolds.name, 20);
        host.texts.clear();
        SuccessLayer* screen = win(7, c.stars);
        EXPECT_EQ(screen->coins(), c.coins);
        EXPECT_EQ(settings().getInt(StoreKeys::kTotalGolds.name, 0), 20 + c.coins);
        const std::string info = "coin,1," + std::to_string(c.coins) + "," + std::to_string(c.coins);
        EXPECT_EQ(hostCount("bonus", info.c_str()), 1);
        EXPECT_EQ(settings().getInt(StoreKeys::levelStarKey(7), 0), c.stars);
        // Left, middle, right: in at 0.8, 1.0 and 1.2 s, each over 0.2 s; the middle one is bigger.
        const char* names[] = {"xingxing_2_2", "xingxing_1_1", "xingxing_3_3"};
        const float sizes[] = {0.88f, 1.0f, 0.88f};
        auto scaleOf = [&](int i) { return screen->panel()->findByName(names[i])->scaleX(); };
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(screen->panel()->findByName(names[i])->visible(), i < c.stars) << names[i];
        // The run calls add up: at 0.75 s no star has started, at 1.05 s the left one has landed,
        // and at 1.55 s the right one, due at 1.4 s, has too.
        run(0.75f);
        for (int i = 0; i < c.stars; ++i) EXPECT_FLOAT_EQ(scaleOf(i), 0) << names[i];
        run(0.3f);
        EXPECT_FLOAT_EQ(scaleOf(0), sizes[0]);
        // With fewer stars the right one is hidden, so its scale is checked only here; at 1.05 s
        // it has yet to start.
        if (c.stars == 3) {
            EXPECT_FLOAT_EQ(scaleOf(2), 0);
        }
        run(0.5f);
        for (int i = 0; i < c.stars; ++i) EXPECT_FLOAT_EQ(scaleOf(i), sizes[i]) << names[i];
        run(1.0f);
        EXPECT_EQ(screen->coinCounter()->getNumber(), c.coins);
        // The best stars are kept between wins, so they are wiped to let the next case store its
        // own.
        settings().setInt(StoreKeys::levelStarKey(7), 0);
    }
}

TEST_F(SuccessLayerTest, TheLevelsScoreIsShown) {
    SuccessLayer* screen = win(7, 2, 10, 15476);
    auto* score = dynamic_cast<FunnyNumber*>(screen->panel()->findByName("score"));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->getNumber(), 15476);
    EXPECT_TRUE(score->visible());
}

TEST_F(SuccessLayerTest, AWorseWinKeepsTheBestStars) {
    // The better win has to come first: the second one would lower the stored 3 to 1 if it simply
    // overwrote it.
    win(3, 3);
    win(3, 1);
    EXPECT_EQ(settings().getInt(StoreKeys::levelStarKey(3), 0), 3);
}

TEST_F(SuccessLayerTest, TheUnlockedLevelDecidesTheMenuButton) {
    // hand is the pointing hand on the next button, acts tells whether a menu tap does anything,
    // and video whether it starts the coin video instead of leaving. The cases sit on both sides
    // of each limit: 4 is still inert, 5 leaves, 6 offers the video.
    struct Case {
        int lockNum;
        const char* look;
        bool hand, acts, video;
    };
    // At 5 the menu button is the plain one and leaves for the map, as on the lose screen.
    for (Case c :
         {Case{1, "btnmenu.png", true, false, false}, Case{4, "btnmenu.png", true, false, false},
          Case{5, "btnmenu.png", false, true, false}, Case{6, "btnmenu_video.png", false, true, true}}) {
        SCOPED_TRACE(c.lockNum);
        host.texts.clear();
        SuccessLayer* screen = win(8, 3, c.lockNum);
        EXPECT_EQ(screen->menuButton()->resourceName(), c.look);
        EXPECT_EQ(screen->onButton()->childByName("shou") != nullptr, c.hand);
        pressMenu(screen);
        EXPECT_EQ(screen->isReady(), !c.acts || c.video);  // only leaving ends it
        // One such text is counted even where the tap does nothing, so a tap that starts the video
        // brings the count to two.
        EXPECT_EQ(hostCount("Video_Coin"), c.video ? 2 : 1);
        LevelScene* map = mapAfterFade();
        EXPECT_EQ(map != nullptr, c.acts && !c.video);
        if (map) {
            EXPECT_EQ(map->entryLevel(), 9);
        }
        director().reset();
    }
}

TEST_F(SuccessLayerTest, AWatchedCoinVideoAddsFiveToTheStoreAndToTheCoinsFlownIn) {
    settings().setInt(StoreKeys::kTotalGolds.name, 20);
    SuccessLayer* screen = win(9, 3);
    pressMenu(screen);
    SDKUtil::getInstance()->getVideoResult("", 1);
    SDKUtil::getInstance()->getVideoResult("", 1);  // a second answer pays nothing
    EXPECT_TRUE(screen->isReady());
    EXPECT_FALSE(screen->offersCoinVideo());
    EXPECT_EQ(screen->menuButton()->resourceName(), "btnmenu.png");
    // 20 in the store, 5 for three stars and 5 for the video make 30; paying the second answer as
    // well would give 35.
    EXPECT_EQ(settings().getInt(StoreKeys::kTotalGolds.name, 0), 30);
    EXPECT_EQ(screen->coins(), 10);
    // The win itself reports with coin,1, so this matches the video's payment alone.
    EXPECT_EQ(hostCount("bonus", "coin,7,5,5"), 1);
    EXPECT_TRUE(played("music/rewardcoin.mp3"));
    run(1.1f);
    EXPECT_EQ(screen->coinCounter()->getNumber(), 10);
    pressMenu(screen);
    EXPECT_EQ(hostCount("Video_Coin"), 2);  // no second video
    run(0.25f);
    auto* map = mapAfterFade();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->entryLevel(), 10);
}

TEST_F(SuccessLayerTest, AVideoThatIsNotWatchedLeavesTheScreenUsable) {
    settings().setInt(StoreKeys::kTotalGolds.name, 20);
    SuccessLayer* screen = win(9, 1);
    pressMenu(screen);
    // An answer of 0 pays nothing: the total stays at 20 plus the 3 coins for one star.
    SDKUtil::getInstance()->getVideoResult("", 0);
    EXPECT_TRUE(screen->isReady());
    // No second offer: the menu is the plain one.
    EXPECT_FALSE(screen->offersCoinVideo());
    EXPECT_EQ(screen->menuButton()->resourceName(), "btnmenu.png");
    EXPECT_EQ(settings().getInt(StoreKeys::kTotalGolds.name, 0), 23);
    pressNext(screen);
    LevelScene* map = mapAfterFade();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->entryLevel(), 10);
}

TEST_F(SuccessLayerTest, NoVideoReadyMakesTheMenuPlainAtOnce) {
    SuccessLayer* screen = win(9, 3);
    // This answer arrives without any tap, and the offer is withdrawn while the screen is still
    // open.
    SDKUtil::getInstance()->getRewardResult("", 0);
    EXPECT_EQ(screen->menuButton()->resourceName(), "btnmenu.png");
    EXPECT_FALSE(screen->offersCoinVideo());
}

TEST_F(SuccessLayerTest, NextOpensTheMapWithTheNextLevelAndATapEndingOutsideDoesNothing) {
    SuccessLayer* screen = win(1, 3, 1);
    engine::Sprite* next = screen->onButton();
    // The touch starts on the button and is released 400 units away from it. The screen must stay
    // ready, since the proper tap below still has to work.
    touch(screen->panel(), next->position(), next->position() + engine::Vec2(0, 400));
    EXPECT_TRUE(screen->isReady());
    EXPECT_FLOAT_EQ(next->scaleX(), 0.95f);
    pressNext(screen);
    EXPECT_FALSE(screen->isReady());
    LevelScene* map = mapAfterFade();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->entryLevel(), 2);
}

TEST_F(SuccessLayerTest, TheFirstWinsOfLevelsFiveAndTenSwitchTheDragonOnce) {
    struct Case {
        int level;
        const char* key;
        int dragon;
    };
    for (Case c :
         {Case{5, StoreKeys::kOpenGreenDragon.name, 2}, Case{10, StoreKeys::kOpenRedDragon.name, 3}}) {
        SCOPED_TRACE(c.level);
        settings().setInt(StoreKeys::kCurrentSelectedDragon.name, 1);
        SuccessLayer* screen = win(c.level, 3);
        EXPECT_EQ(settings().getInt(StoreKeys::kCurrentSelectedDragon.name, 0), c.dragon);
        EXPECT_TRUE(settings().getBool(c.key, false));
        EXPECT_EQ(screen->dragonNode()->resourceName().find("lanlong"), 0u);  // still shows the one it read
        // The selection is put back by hand because the flag in the store now marks the dragon as
        // opened. A second win that switched again would show up as 2 or 3 instead of 1.
        settings().setInt(StoreKeys::kCurrentSelectedDragon.name, 1);
        win(c.level, 3);
        EXPECT_EQ(settings().getInt(StoreKeys::kCurrentSelectedDragon.name, 0), 1);
    }
}

TEST_F(SuccessLayerTest, OnlyAnEvenWinCountAsksForTheInterstitialAndOnlyIfTheScreenStays) {
    struct Case {
        int before;
        float stay;
        int asked;
    };
    // The win raises the count first: 0 becomes 1, which is odd, and 1 becomes 2. The stays of 2.9
    // and 3.1 s lie on either side of the moment the advert is asked for.
    for (Case c : {Case{0, 3.1f, 0}, Case{1, 3.1f, 1}, Case{1, 2.9f, 0}}) {
        SCOPED_TRACE(testing::Message() << c.before << " " << c.stay);
        host.texts.clear();
        SDKUtil::getInstance()->m_winAdCount = c.before;
        win(12, 3, 10);
        run(c.stay);
        director().reset();
        // After a stay of 2.9 s this reaches 3.4 s, past the moment of asking, so a timer that
        // outlived its screen would be caught.
        run(0.5f);
        EXPECT_EQ(hostCount("Interstitial_Success_1"), c.asked);
    }
}

}  // namespace
