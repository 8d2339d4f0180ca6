/*
 * Plays levels to their end and checks what opens then: bonus balls and the win screen, a dragon
 * celebration, the rating popup, the play-on offer, the lose screen or the pause. play() stages a
 * fresh game, a test sets up the board and calls chapterFinished() or outOfBubbles() itself, and
 * after some run time it searches the children of the frame's parent for the result. The settings
 * and the host's record carry over from one play() to the next within a test, so flags are set
 * before the level starts. The board's top edge must be in place before chapterFinished(), which
 * reads it at once.
 */
#include <string>

#include "FunnyNumber.h"
#include "GameFrame.h"
#include "GameScene.h"
#include "GameZone.h"
#include "GotBonus.h"
#include "LoseLayer.h"
#include "PopLayer.h"
#include "SuccessLayer.h"
#include "ending_fixture.h"
#include "engine/core/events.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace {

class LevelEndTest : public EndingTest {
protected:
    // Resets the director first, so pointers from an earlier play() are dead afterwards. One frame
    // is run to bring the scene on stage. If no frame is found the check fails but null is still
    // returned.
    GameFrame* play(int level) {
        director().reset();
        director().runWithScene(GameScene::createScene(Mode_Survival, level, {}, Dragon_Blue, 0));
        director().mainLoop(kFrame);
        auto* frame = dynamic_cast<GameFrame*>(director().runningScene()->findByName(GameFrame::kNodeName));
        EXPECT_NE(frame, nullptr);
        return frame;
    }
    // Puts the board's top edge at y in the frame.
    static void setTopEdge(GameFrame* frame, float y) {
        GameZone* board = frame->board();
        // The position is the middle of the board, so half of its scaled height is taken off. With
        // a scaled height of 400, a top edge of 518.6 puts the board at 318.6.
        board->setPositionY(y - board->contentSize().height * 0.5f * board->scaleY());
    }
    // Popups and end screens are added beside the frame, not in it, so the searches start from its
    // parent.
    static engine::Node* game(GameFrame* frame) { return frame->parent(); }
    // Counts instead of finding, so that a popup opened twice shows up as 2.
    static int popups(GameFrame* frame, PopLayerType type) {
        int n = 0;
        for (engine::Node* child : game(frame)->children())
            if (auto* p = dynamic_cast<PopLayer*>(child); p && p->type() == type) ++n;
        return n;
    }
    // Takes a PopLayer of any type; check the type with popups() first where it matters.
    static PopLayer* popup(GameFrame* frame) { return childOf<PopLayer>(game(frame)); }
    // A clear with one bonus ball, through to what it opens.
    void clear(GameFrame* frame) {
        // This height is worth exactly one bonus ball, which keeps the wait short: the win screen
        // is there after 1.05 s.
        setTopEdge(frame, 518.6f);
        frame->chapterFinished();
        run(1.1f);
    }
};

TEST_F(LevelEndTest, TheTopEdgeGivesTheBonusBallsAndTheirPointsAtOnce) {
    struct Case {
        float top;
        int balls;
    };
    for (Case c : {Case{518.6f, 1}, Case{2610, 36}}) {
        SCOPED_TRACE(c.top);
        GameFrame* frame = play(7);
        setTopEdge(frame, c.top);
        const int before = frame->score();
        frame->chapterFinished();
        // From here to the falling count everything is checked before any time runs, so balls and
        // points must be settled inside chapterFinished(). For 36 balls the score rises by 7200 at
        // once.
        EXPECT_FALSE(frame->isPlaying());
        EXPECT_EQ(frame->bonusBalls(), c.balls);
        EXPECT_EQ(frame->score(), before + 200 * c.balls);
        EXPECT_EQ(frame->board()->fallingCount(), 1);
        // The first ball drops at once and the others follow 0.3 s apart: 0.05 s is enough for one
        // ball, 35 x 0.3 + 0.05 = 10.55 s for 36.
        run(0.3f * static_cast<float>(c.balls - 1) + 0.05f);
        EXPECT_EQ(frame->ballsLeft(), 0);
        EXPECT_EQ(childOf<SuccessLayer>(game(frame)), nullptr);
        run(1.0f);
        auto* win = childOf<SuccessLayer>(game(frame));
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->coins(), 5);
        EXPECT_TRUE(frame->isPopupOpen());
        EXPECT_EQ(hostCount("finish_level", "7"), 1);
        // Both rounds report level 7, so the record is emptied to let the second count start from
        // 0.
        host.texts.clear();
    }
}

TEST_F(LevelEndTest, TheFirstClearOfLevelFiveCelebratesTheGreenDragonBeforeTheWinScreen) {
    settings().setBool(StoreKeys::kGreenDragonOpenFlag.name, false);
    GameFrame* frame = play(5);
    clear(frame);
    auto* bonus = childOf<GotBonus>(game(frame));
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->kind(), GotBonus::kGreenDragon);
    // The flag is stored while the celebration is still showing, so leaving the game now would not
    // bring it up a second time.
    EXPECT_TRUE(settings().getBool(StoreKeys::kGreenDragonOpenFlag.name, false));
    EXPECT_EQ(childOf<SuccessLayer>(game(frame)), nullptr);
    tapCentre(bonus);
    EXPECT_EQ(childOf<GotBonus>(game(frame)), nullptr);
    EXPECT_NE(childOf<SuccessLayer>(game(frame)), nullptr);

    // The same level again, with the flag now set: the win screen comes without a celebration.
    frame = play(5);
    clear(frame);
    EXPECT_EQ(childOf<GotBonus>(game(frame)), nullptr);
    EXPECT_NE(childOf<SuccessLayer>(game(frame)), nullptr);
}

TEST_F(LevelEndTest, OnlyAMultipleOfSixAsksForARatingWhileNotRated) {
    struct Case {
        int level;
        bool rated, asks;
    };
    // Keeps a celebration of the pink dragon from coming between the clear and what the cases look
    // for.
    settings().setBool(StoreKeys::kPinkDragonOpenFlag.name, true);
    for (Case c : {Case{12, false, true}, Case{12, true, false}, Case{13, false, false}}) {
        SCOPED_TRACE(testing::Message() << c.level << (c.rated ? " rated" : ""));
        settings().setBool(StoreKeys::kRateStar.name, c.rated);
        GameFrame* frame = play(c.level);
        clear(frame);
        EXPECT_EQ(popups(frame, Pop_RateStar), c.asks ? 1 : 0);
        // Either the rating popup or the win screen opens, not both; the win screen waits until
        // the popup is answered.
        EXPECT_EQ(childOf<SuccessLayer>(game(frame)) != nullptr, !c.asks);
        if (!c.asks) continue;
        run(0.8f);
        PopLayer* rate = popup(frame);
        // The button's position is in the space of the popup's background, so the tap is given
        // relative to that node.
        tap(rate->background(), rate->button(1)->position());
        EXPECT_NE(childOf<SuccessLayer>(game(frame)), nullptr);
        // The win screen takes over from the popup, so the frame must still count as covered.
        EXPECT_TRUE(frame->isPopupOpen());
    }
}

TEST_F(LevelEndTest, ALossOffersThePlayOnAndGivingUpOpensTheLoseScreen) {
    GameFrame* frame = play(7);
    frame->gameReadyStep2();
    // With 0 dragons on the board, all of them would count as free and no play-on would be
    // offered, so the test would prove nothing.
    ASSERT_GT(frame->onBoardNumber()->getNumber(), 0);
    frame->outOfBubbles();
    ASSERT_EQ(popups(frame, Pop_PlayOn), 1);
    EXPECT_TRUE(frame->isPopupOpen());
    EXPECT_TRUE(played("music/no_more_moves.mp3"));
    PopLayer* offer = popup(frame);
    // Button 0 turns the offer down; button 1, used in the next test, accepts it.
    tap(offer->background(), offer->button(0)->position());
    EXPECT_EQ(popups(frame, Pop_PlayOn), 0);
    EXPECT_NE(childOf<LoseLayer>(game(frame)), nullptr);
    EXPECT_EQ(hostCount("fail_level", "7"), 1);
    EXPECT_TRUE(played("music/failure.mp3"));
}

TEST_F(LevelEndTest, APlayOnLiftsTheBoardAndTheLevelGoesOn) {
    // One play-on in stock, which accepting the offer uses up: the test ends with 0 stored.
    settings().setInt(StoreKeys::kPlayOns.name, 1);
    GameFrame* frame = play(7);
    frame->board()->moveRightNow();
    run(1.1f);
    ASSERT_TRUE(frame->isPlaying());
    frame->setGameFlag();
    frame->outOfBubbles();
    PopLayer* offer = popup(frame);
    // Taken while the offer is open, as the height from which the lift of 350 is measured.
    const float y = frame->board()->positionY();
    tap(offer->background(), offer->button(1)->position());
    // The lift takes about 1 s. Play is still stopped at 0.5 s and goes on at 1.05 s.
    run(0.5f);
    EXPECT_FALSE(frame->isPlaying());
    run(0.55f);
    EXPECT_NEAR(frame->board()->positionY(), y + 350, 12);  // the board's own descent runs alongside
    EXPECT_TRUE(frame->isPlaying());
    EXPECT_FALSE(frame->isPopupOpen());
    EXPECT_FALSE(frame->board()->isLevelLost());
    EXPECT_EQ(settings().getInt(StoreKeys::kPlayOns.name, -1), 0);
}

TEST_F(LevelEndTest, NoPlayOnIsOfferedOnceEveryDragonIsFree) {
    GameFrame* frame = play(7);
    frame->gameReadyStep2();
    while (frame->rescuedNumber()->getNumber() < frame->onBoardNumber()->getNumber()) frame->getDragons();
    frame->outOfBubbles();
    // With every dragon free there is nothing left to lose, so neither the offer nor the lose
    // screen may open.
    EXPECT_EQ(popups(frame, Pop_PlayOn), 0);
    EXPECT_EQ(childOf<LoseLayer>(game(frame)), nullptr);
    EXPECT_FALSE(frame->isPopupOpen());
}

TEST_F(LevelEndTest, TheCelebrationHandsOverOnlyWhenTapped) {
    // Held by the test, so the counter can still be read after the stage has been cleared.
    engine::RefPtr<CallRecorder> target = CallRecorder::create();
    stage(GotBonus::create(GotBonus::kPinkDragon, nullptr, {target.get(), &CallRecorder::done, "closed"},
                           true));
    run(2.1f);
    // Neither 2.1 s of waiting nor the removal of the celebration may call the target; without a
    // tap the count stays 0.
    director().reset();
    EXPECT_EQ(target->dones, 0);
}

TEST_F(LevelEndTest, PauseButtonAndBackKeyOpenOnePausePopup) {
    GameFrame* frame = play(7);
    const engine::Vec2 pause = frame->convertToWorldSpace({680, 1235});
    director().events().touchBegan(pause);
    // Pressed on the button but let go in the middle of the frame, which must not count as a tap.
    director().events().touchEnded(frame->convertToWorldSpace({360, 640}));
    EXPECT_EQ(popups(frame, Pop_Pause), 0);
    EXPECT_FALSE(director().isPaused());

    director().events().touchBegan(pause);
    director().events().touchEnded(pause);
    EXPECT_EQ(popups(frame, Pop_Pause), 1);
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(hostCount("native", "visible"), 1);
    // The popup is already open, so both presses of the key must leave the count at 1.
    frame->onKeyReleased(engine::Key::Back);
    frame->onKeyReleased(engine::Key::Back);
    EXPECT_EQ(popups(frame, Pop_Pause), 1);

    PopLayer* popupShown = popup(frame);
    tap(popupShown->background(), popupShown->button(1)->position());
    EXPECT_FALSE(director().isPaused());
    EXPECT_FALSE(frame->isPopupOpen());
    // After button 1 has resumed the game a new pause must open, so the guard against a second
    // popup has to be lifted on closing.
    frame->onKeyReleased(engine::Key::Back);
    EXPECT_EQ(popups(frame, Pop_Pause), 1);
}

// As in the game, where no popup has loaded the popups' atlases yet.
TEST_F(LevelEndTest, ThePauseStopsTheGameAtOnceAndItsPopupOpensOnceItsPicturesAreLoaded) {
    for (const char* texture : {"images/pop.png", "images/mission.png"}) {
        // The frames go first, because they are found through their texture, and find() can
        // deliver it only while the cache still has it.
        engine::SpriteFrameCache::instance().removeFramesOf(engine::TextureCache::instance().find(texture));
        engine::TextureCache::instance().remove(texture);
    }
    GameFrame* frame = play(7);
    frame->onKeyReleased(engine::Key::Back);
    EXPECT_TRUE(director().isPaused());
    EXPECT_EQ(popups(frame, Pop_Pause), 0);
    // A second press while the pictures are loading must not queue a second popup; the count of 1
    // below covers it.
    frame->onKeyReleased(engine::Key::Back);
    // Waits for the loading to finish; the frame after it then opens the popup, although the
    // director is paused.
    director().waitForJobs();
    director().mainLoop(kFrame);
    EXPECT_EQ(popups(frame, Pop_Pause), 1);
    ASSERT_NE(popup(frame), nullptr);
    EXPECT_NE(popup(frame)->background()->texture(), nullptr);
}

}  // namespace
