/*
 * Checks the screen shown after a lost level: what its two buttons do, the coin video, the delayed
 * interstitial and the picture that tells how close the player came. Each test stages a LoseLayer,
 * taps it or lets time run, and then looks at the host's recorded texts, the stored settings and
 * the running scene. Where a loop needs a new start, the texts are cleared or the director is
 * reset between rounds.
 */
#include <string>

#include "LevelScene.h"
#include "LoseLayer.h"
#include "TargetLayer.h"
#include "ending_fixture.h"
#include "engine/render/sprite.h"

namespace {

class LoseLayerTest : public EndingTest {
protected:
    // The unlocked level is stored before the screen is created, because the menu button's look
    // and action depend on it.
    LoseLayer* lose(int level, int lockNum = 10) {
        settings().setInt(StoreKeys::kLockNum.name, lockNum);
        LoseLayer* screen = LoseLayer::create(level);
        stage(screen);
        return screen;
    }
    // Gives the scene change 0.6 s and returns null if no map is running by then, which is how a
    // test sees that a tap did not leave.
    static LevelScene* mapAfterFade() {
        run(0.6f);
        return inRunningScene<LevelScene>();
    }
};

TEST_F(LoseLayerTest, TheUnlockedLevelDecidesTheMenuButton) {
    struct Case {
        int lockNum;
        const char* look;
        bool hand, acts, video;
    };
    // The lost level is 8 in each row, so only the unlocked level differs: 4 gives a dead button
    // and the hand, 5 a way out, 6 the video offer.
    for (Case c : {Case{4, "btnmenu.png", true, false, false}, Case{5, "btnmenu.png", false, true, false},
                   Case{6, "btnmenu_video.png", false, true, true}}) {
        SCOPED_TRACE(c.lockNum);
        host.texts.clear();
        LoseLayer* screen = lose(8, c.lockNum);
        EXPECT_EQ(screen->menuButton()->resourceName(), c.look);
        EXPECT_EQ(screen->onButton()->childByName("shou") != nullptr, c.hand);
        tapCentre(screen->menuButton());
        EXPECT_EQ(screen->isReady(), !c.acts || c.video);  // only leaving ends it
        // Staging the screen already sends one Video_Coin text, so a tap that starts the video
        // makes it two.
        EXPECT_EQ(hostCount("Video_Coin"), c.video ? 2 : 1);
        LevelScene* map = mapAfterFade();
        EXPECT_EQ(map != nullptr, c.acts && !c.video);
        if (map) {
            EXPECT_EQ(map->entryLevel(), 0);
        }
        // Without this a map left running by one row would be found by mapAfterFade() in the next.
        director().reset();
    }
}

TEST_F(LoseLayerTest, RetryOpensTheMapOnTheLevelWithItsPopupAndNoCoins) {
    settings().setInt(StoreKeys::kTotalGolds.name, 20);
    LoseLayer* screen = lose(7);
    tapCentre(screen->menuButton());
    // Stands in for the host reporting a watched video: 5 coins are paid, 20 becomes 25, and the
    // screen stays usable.
    SDKUtil::getInstance()->getVideoResult("", 1);
    EXPECT_EQ(settings().getInt(StoreKeys::kTotalGolds.name, 0), 25);
    EXPECT_EQ(hostCount("bonus", "coin,7,5,5"), 1);
    EXPECT_TRUE(screen->isReady());
    tapCentre(screen->onButton());
    LevelScene* map = mapAfterFade();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->entryLevel(), 7);
    run(0.6f);
    auto* popup = childOf<TargetLayer>(map);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->level(), 7);
    EXPECT_EQ(settings().getInt(StoreKeys::kTotalGolds.name, 0), 25);
}

TEST_F(LoseLayerTest, ConsecutiveLossesAlternateTheTwoInterstitials) {
    // Each loss waits 3 s and then retries; the count starts at 0.
    const char* expected[] = {"Interstitial_Fail_2", "Interstitial_Fail_1", "Interstitial_Fail_2",
                              "Interstitial_Fail_1"};
    for (const char* kind : expected) {
        SCOPED_TRACE(kind);
        // Clearing the texts makes the counts of 1 below belong to this loss alone.
        host.texts.clear();
        LoseLayer* screen = lose(3);
        run(3);
        tapCentre(screen->onButton());
        run(0.1f);
        EXPECT_EQ(hostCount(kind), 1);
        EXPECT_EQ(hostCount("Interstitial_Fail_1") + hostCount("Interstitial_Fail_2"), 1);
        // Drops the scene, but the alternation must carry on, so it cannot depend on anything the
        // screen itself holds.
        director().reset();
    }
}

TEST_F(LoseLayerTest, LeavingBeforeTheDelayDropsTheRequest) {
    SDKUtil::getInstance()->m_loseAdCount = 1;
    LoseLayer* screen = lose(3);
    run(1);
    tapCentre(screen->onButton());
    // One second has passed already, so this runs to 4 s, beyond the 3 s at which the request
    // would have gone out.
    run(3);
    EXPECT_EQ(hostCount("Interstitial_Fail_1") + hostCount("Interstitial_Fail_2"), 0);
}

TEST_F(LoseLayerTest, TheWordsSayHowCloseThePlayerCame) {
    struct Case {
        int freed, total;
        const char* words;
    };
    // Half is the border: 5 of 11 falls below it, 6 of 11 above, and exactly 1 of 2 counts as
    // close. Nobody freed has its own picture, whatever the total.
    for (Case c : {Case{0, 11, "fail_text_none.png"}, Case{1, 11, "fail_text_some.png"},
                   Case{5, 11, "fail_text_some.png"}, Case{6, 11, "fail_text.png"},
                   Case{1, 2, "fail_text.png"}, Case{0, 1, "fail_text_none.png"}}) {
        SCOPED_TRACE(std::to_string(c.freed) + " of " + std::to_string(c.total));
        LoseLayer* screen = lose(8);
        screen->showHowClose(c.freed, c.total);
        const engine::Node* words = screen->panel()->findByName("fail_text");
        ASSERT_NE(words, nullptr);
        EXPECT_EQ(words->resourceName(), c.words);
        screen->removeFromParent();
    }
}

TEST_F(LoseLayerTest, TheRainAndTheSadDragonSitOnThePanel) {
    LoseLayer* screen = lose(2);
    EXPECT_EQ(screen->dragonNode()->parent(), screen->panel());
    EXPECT_EQ(screen->dragonNode()->zOrder(), -1);
    EXPECT_EQ(screen->dragonNode()->position(), engine::Vec2(screen->panel()->contentSize().width / 2, 600));
    bool rain = false;
    // The rain is recognised by its z-order and position on the panel.
    for (engine::Node* child : screen->panel()->children())
        rain = rain || (child->zOrder() == 2 && child->position() == engine::Vec2(360, 505));
    EXPECT_TRUE(rain);
}

}  // namespace
