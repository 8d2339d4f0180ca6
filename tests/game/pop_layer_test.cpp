/*
 * Checks the popups made by PopLayer: play-on, shop, pause and rating. The fixture puts a holder
 * node on the stage with a coin counter in it, opens popups as children of that holder and presses
 * their buttons by touch. Results are read from three places: the callbacks counted by
 * CallRecorder, the stored settings and the texts sent to the host. Popups may replace one
 * another, as when an empty play-on leads to the shop and a purchase leads back, so tests count
 * the holder's popups by type.
 */
#include <cmath>
#include <string>

#include "FunnyNumber.h"
#include "LevelScene.h"
#include "PopLayer.h"
#include "ending_fixture.h"
#include "engine/render/sprite.h"

namespace {

// Button places in each kind's table.
enum { kPauseMenu = 0, kPauseContinue = 1 };
// Places are counted per kind, so 0 is the menu in the pause popup but the close button here; an
// index goes only with a popup of its own kind.
enum { kShopClose = 0, kBuyOne = 1, kBuyThree = 2 };
enum { kPlayOnClose = 0, kPlayOnButton = 1, kVideoButton = 2 };
enum { kRateOk = 0, kRateLater = 1, kRateClose = 2 };

class PopLayerTest : public EndingTest {
protected:
    void SetUp() override {
        EndingTest::SetUp();
        target = CallRecorder::create();
        holder = engine::Node::create();
        stage(holder);
        coins = FunnyNumber::create();
        coins->initFunnyNumber(NumberWhite, true);
        holder->addChild(coins);
    }

    PopLayer* open(PopLayerType type) {
        PopLayer* popup = PopLayer::create(type, {}, {}, Mode_Survival);
        // Popups go in at z-order 100, above the coin counter added in SetUp().
        holder->addChild(popup, 100);
        return popup;
    }
    // The count is stored before the popup is created, because the badge and the play-on button
    // work from the stored number.
    PopLayer* openPlayOn(int stored) {
        settings().setInt(StoreKeys::kPlayOns.name, stored);
        PopLayer* popup = open(Pop_PlayOn);
        // The popup keeps this pointer and clears the flag when it closes, so the flag is a
        // fixture member that outlives it.
        popup->setIsPopLayer(&popupOpen);
        popup->setPlayOnInfo(coins, {target.get(), &CallRecorder::giveUp, "give up"},
                             {target.get(), &CallRecorder::playOn, "play on"});
        return popup;
    }
    // This sets only the coins shown. A test that also checks the stored coins has to write
    // kTotalGolds itself.
    PopLayer* openShop(int shownCoins) {
        coins->setNumber(shownCoins, false);
        PopLayer* shop = open(Pop_Shopping);
        shop->setShoppingInfo(coins, PopLayer::kPlayOnItem, {},
                              {target.get(), &CallRecorder::giveUp, "give up"},
                              {target.get(), &CallRecorder::playOn, "play on"}, PopLayer::kSourcePlayOn);
        return shop;
    }
    // The touch lands at the button's place on the background, so the popup has to find the button
    // itself, as it would for a player.
    static void press(PopLayer* popup, int button) {
        engine::Sprite* b = popup->button(button);
        tap(popup->background(), b->position());
    }
    // Looks only at direct children of the holder, so a popup that opens another must put it there
    // to be counted.
    int popups(PopLayerType type) const {
        int n = 0;
        for (engine::Node* child : holder->children())
            if (auto* p = dynamic_cast<PopLayer*>(child); p && p->type() == type) ++n;
        return n;
    }

    // The recorder is no part of the node tree, so it is held by reference count; holder and coins
    // are plain pointers to nodes in the tree.
    engine::RefPtr<CallRecorder> target;
    engine::Node* holder = nullptr;
    FunnyNumber* coins = nullptr;
    bool popupOpen = true;
};

TEST_F(PopLayerTest, TheBadgeShowsTheStoredPlayOns) {
    struct Case {
        int stored;
        const char* picture;
        float scale;
        bool plus;
    };
    // The count stands on the button's top right corner, above its words; a plus after
    // it stays on the button's width.
    for (Case c : {Case{0, "btnplus2.png", 0.7f, false}, Case{1, "white1.png", 0.6f, false},
                   Case{9, "white9.png", 0.6f, false}, Case{12, "white9.png", 0.6f, true}}) {
        SCOPED_TRACE(c.stored);
        PopLayer* popup = openPlayOn(c.stored);
        engine::Sprite* badge = popup->badge();
        EXPECT_EQ(badge->resourceName(), c.picture);
        EXPECT_FLOAT_EQ(badge->scaleX(), c.scale);
        engine::Node* plus = badge->childByTag(PopLayer::kBadgePlusTag);
        EXPECT_EQ(plus != nullptr, c.plus);
        engine::Node* button = badge->parent();
        const engine::Size size = button->contentSize();
        const engine::Rect box = badge->boundingBox();
        float right = box.maxX();
        // The plus is a child of the scaled badge, so its right edge is mapped through the badge's
        // transform before it is compared with the button's width.
        if (plus) {
            right = badge->nodeToParent()
                        .apply({plus->positionX() + plus->contentSize().width / 2, plus->positionY()})
                        .x;
            EXPECT_LE(right, size.width);
        }
        EXPECT_NEAR(right, size.width, size.height / 4);
        EXPECT_GT(box.maxY(), size.height);
        EXPECT_GT(box.minY(), size.height * 0.6f);
        popup->removeFromParent();
    }
}

TEST_F(PopLayerTest, APlayOnIsSpentOrTheShopOpensWhenNoneIsLeft) {
    PopLayer* popup = openPlayOn(2);
    press(popup, kPlayOnButton);
    // One of the two stored play-ons is used, which leaves 1.
    EXPECT_EQ(target->playOns, 1);
    EXPECT_EQ(settings().getInt(StoreKeys::kPlayOns.name, -1), 1);
    EXPECT_EQ(popups(Pop_PlayOn), 0);

    popup = openPlayOn(0);
    press(popup, kPlayOnButton);
    // The recorder still stands at 1 from the first popup, so opening the shop granted no play-on.
    EXPECT_EQ(target->playOns, 1);
    EXPECT_EQ(popups(Pop_PlayOn), 0);
    EXPECT_EQ(popups(Pop_Shopping), 1);
}

TEST_F(PopLayerTest, OffersBeyondTheCoinsLookIt) {
    struct Case {
        int coins;
        const char* one;
        const char* three;
    };
    // One play-on costs 40 and three cost 108: 39 pays for neither, 40 exactly for one, 108
    // exactly for both offers.
    for (Case c : {Case{39, "btncostoff.png", "btncostoff.png"}, Case{40, "btncost.png", "btncostoff.png"},
                   Case{108, "btncost.png", "btncost.png"}}) {
        SCOPED_TRACE(c.coins);
        PopLayer* shop = openShop(c.coins);
        EXPECT_EQ(shop->button(kBuyOne)->resourceName(), c.one);
        EXPECT_EQ(shop->button(kBuyThree)->resourceName(), c.three);
        shop->removeFromParent();
    }
}

TEST_F(PopLayerTest, BuyingThreeNeedsTheWholePrice) {
    settings().setInt(StoreKeys::kPlayOns.name, 0);
    // One coin short of 108: the press must leave the store and the shop as they are and only
    // light the glow, which is gone after 1.1 s.
    settings().setInt(StoreKeys::kTotalGolds.name, 107);
    PopLayer* shop = openShop(107);
    press(shop, kBuyThree);
    EXPECT_NE(shop->background()->childByTag(PopLayer::kGlowTag), nullptr);
    EXPECT_EQ(settings().getInt(StoreKeys::kPlayOns.name, -1), 0);
    EXPECT_EQ(settings().getInt(StoreKeys::kTotalGolds.name, -1), 107);
    EXPECT_EQ(popups(Pop_Shopping), 1);
    run(1.1f);
    EXPECT_EQ(shop->background()->childByTag(PopLayer::kGlowTag), nullptr);
    shop->removeFromParent();

    shop = openShop(108);
    press(shop, kBuyThree);
    EXPECT_EQ(settings().getInt(StoreKeys::kPlayOns.name, -1), 3);
    EXPECT_EQ(settings().getInt(StoreKeys::kTotalGolds.name, -1), 0);
    EXPECT_EQ(coins->getNumber(), 0);
    EXPECT_EQ(popups(Pop_Shopping), 0);
    // Fatal on failure, because the popup fetched next is used through its pointer.
    ASSERT_EQ(popups(Pop_PlayOn), 1);
    // The shop is gone by now, so the popup found is the play-on that followed the purchase, with
    // its three new play-ons; using one leaves 2.
    PopLayer* next = childOf<PopLayer>(holder);
    EXPECT_EQ(next->playOnCount(), 3);
    press(next, kPlayOnButton);
    EXPECT_EQ(target->playOns, 1);
    EXPECT_EQ(settings().getInt(StoreKeys::kPlayOns.name, -1), 2);
}

TEST_F(PopLayerTest, ClosingTheShopOrThePlayOnGivesUp) {
    PopLayer* shop = openShop(10);
    press(shop, kShopClose);
    EXPECT_EQ(target->giveUps, 1);
    EXPECT_EQ(popups(Pop_Shopping), 0);

    // Starts as true so that giving up has to clear it; the fallback of true below makes a missing
    // key fail too.
    settings().setBool(StoreKeys::kPlayVideo.name, true);
    PopLayer* popup = openPlayOn(1);
    press(popup, kPlayOnClose);
    EXPECT_EQ(target->giveUps, 2);
    EXPECT_FALSE(settings().getBool(StoreKeys::kPlayVideo.name, true));
    EXPECT_EQ(popups(Pop_PlayOn), 0);
}

TEST_F(PopLayerTest, AWatchedStepVideoIsAFreePlayOnAndNoMoreVideosThisLevel) {
    PopLayer* popup = openPlayOn(1);
    EXPECT_EQ(hostCount("Video_Step"), 1);  // the availability question
    ASSERT_TRUE(popup->button(kVideoButton)->visible());
    press(popup, kVideoButton);
    EXPECT_EQ(hostCount("Video_Step"), 2);
    EXPECT_EQ(popups(Pop_PlayOn), 1);
    // The host reports the video as watched. The play-on callback runs, yet the stored count stays
    // at 1, because the video paid for it.
    SDKUtil::getInstance()->getVideoResult("", 1);
    EXPECT_EQ(target->playOns, 1);
    EXPECT_EQ(settings().getInt(StoreKeys::kPlayOns.name, -1), 1);
    EXPECT_TRUE(settings().getBool(StoreKeys::kPlayVideo.name, false));
    EXPECT_EQ(hostCount("video", "step_video"), 1);
    EXPECT_FALSE(popupOpen);
    EXPECT_EQ(popups(Pop_PlayOn), 0);

    // kPlayVideo is now stored, so this popup hides its video button and places the play-on button
    // at (325, 200).
    popup = openPlayOn(1);
    EXPECT_FALSE(popup->button(kVideoButton)->visible());
    EXPECT_EQ(popup->button(kPlayOnButton)->position(), engine::Vec2(325, 200));
    tap(popup->background(), {200, 200});
    EXPECT_EQ(hostCount("Video_Step"), 3);  // only the question of the second popup
}

TEST_F(PopLayerTest, NoVideoReadyHidesTheVideoButton) {
    PopLayer* popup = openPlayOn(1);
    // A result of 0 means no video is available, which leads to the same layout as a video already
    // watched.
    SDKUtil::getInstance()->getRewardResult("", 0);
    EXPECT_FALSE(popup->button(kVideoButton)->visible());
    EXPECT_EQ(popup->button(kPlayOnButton)->position(), engine::Vec2(325, 200));
}

TEST_F(PopLayerTest, APauseButtonReleasedOutsideSendsGoneAndKeepsThePopup) {
    director().pause();
    PopLayer* pause = open(Pop_Pause);
    pause->setIsPopLayer(&popupOpen);
    EXPECT_EQ(hostCount("native", "visible"), 1);
    engine::Sprite* menu = pause->button(kPauseMenu);
    // The touch goes down on the button and up 400 units away on both axes, so it must not count
    // as a press: the game stays paused and the popup can still take the next one.
    touch(pause->background(), menu->position(), menu->position() + engine::Vec2(400, 400));
    EXPECT_EQ(hostCount("native", "gone"), 1);
    EXPECT_FLOAT_EQ(menu->scaleX(), 1.2f);
    EXPECT_EQ(popups(Pop_Pause), 1);
    EXPECT_TRUE(director().isPaused());
    EXPECT_FALSE(pause->isHandled());

    press(pause, kPauseContinue);
    EXPECT_EQ(hostCount("native", "gone"), 2);
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(popupOpen);
    EXPECT_EQ(popups(Pop_Pause), 0);
}

TEST_F(PopLayerTest, ThePauseButtonsStandApart) {
    PopLayer* pause = open(Pop_Pause);
    EXPECT_FALSE(
        pause->button(kPauseMenu)->boundingBox().intersects(pause->button(kPauseContinue)->boundingBox()));
}

TEST_F(PopLayerTest, ThePauseMenuLeavesForTheMap) {
    director().pause();
    PopLayer* pause = open(Pop_Pause);
    press(pause, kPauseMenu);
    EXPECT_FALSE(director().isPaused());
    EXPECT_TRUE(pause->isHandled());
    run(0.6f);
    auto* map = inRunningScene<LevelScene>();
    ASSERT_NE(map, nullptr);
    // Entry level 0 means the map opens on no particular level, unlike a retry after a loss, which
    // passes the level's number.
    EXPECT_EQ(map->entryLevel(), 0);
}

TEST_F(PopLayerTest, TheRatingPopupRatesOrJustClosesAndThenHandsBack) {
    struct Case {
        int button;
        bool rated;
    };
    for (Case c : {Case{kRateOk, true}, Case{kRateLater, false}, Case{kRateClose, false}}) {
        SCOPED_TRACE(c.button);
        // The first row stores a rating, so the flag is put back before each row or the later ones
        // would read true.
        settings().setBool(StoreKeys::kRateStar.name, false);
        popupOpen = true;
        PopLayer* rate = open(Pop_RateStar);
        rate->setIsPopLayer(&popupOpen);
        rate->setRateInfo({target.get(), &CallRecorder::done, "rated"});
        // The popup starts at a twentieth of its size, so dividing by 0.05 gives the full scale it
        // must reach within 0.8 s.
        const float base = rate->background()->scaleX() / 0.05f;
        run(0.8f);
        EXPECT_FLOAT_EQ(rate->background()->scaleX(), base);
        // The recorder is shared by all rows, so the callback is checked as one more than before.
        const int before = target->dones;
        press(rate, c.button);
        EXPECT_EQ(target->dones, before + 1);
        EXPECT_EQ(settings().getBool(StoreKeys::kRateStar.name, false), c.rated);
        EXPECT_EQ(hostCount("RATE"), c.rated ? 1 : 0);
        EXPECT_FALSE(popupOpen);
        EXPECT_EQ(popups(Pop_RateStar), 0);
        // Clears the RATE text of this row, which would otherwise be counted in the next.
        host.texts.clear();
    }
}

}  // namespace
