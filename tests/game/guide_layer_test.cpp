// The tutorial guides: the layer that lets only a tap in its box through, and
// the steps the first levels run.
#include "GuideLayer.h"
#include "engine/anim/armature.h"
#include "engine/core/events.h"
#include "frame_stage.h"

namespace {

using engine::Vec2;

// Hears what gets past the layer, and the layer's own call.
class Listener : public engine::Node {
public:
    // The object comes back without a reference held by the caller, so the tests add it to a scene
    // at once and let the scene keep it.
    static Listener* create() { return engine::makeObject<Listener>(); }
    bool init() {
        auto* touches = engine::TouchListener::create();
        // The comma counts the touch and then answers true, so the listener would take any touch
        // that got this far. A touched count of 0 therefore means that the layer held the touch
        // back.
        touches->onBegan = [this](const engine::Touch&) { return ++touched, true; };
        engine::Director::instance().events().addTouchListener(touches, this);
        return true;
    }
    void tapped() { ++calls; }
    int touched = 0, calls = 0;
};

// Tests GuideLayer in bare scenes of their own, without a game frame, so the box and its callback
// are the only things at work.
class GuideLayerTest : public FrameStage {};

TEST_F(GuideLayerTest, OnlyATapInsideTheBoxGetsThroughAndItTakesTheLayerAway) {
    auto* scene = engine::Scene::create();
    Listener* below = Listener::create();
    scene->addChild(below);
    // The reference keeps the layer alive after it leaves the scene. Without it, reading
    // layer->parent() at the end of the test could touch a freed object.
    engine::RefPtr<GuideLayer> layer(GuideLayer::create());
    // The listener was added without an order, so 9 puts the layer above it.
    scene->addChild(layer.get(), 9);
    director().runWithScene(scene);
    director().mainLoop(kFrame);
    EXPECT_EQ(layer->box()->resourceName(), "map/guidebox.png");
    EXPECT_FLOAT_EQ(layer->box()->scaleX(), 0.9f);
    layer->setBoxPosition({300, 500}, 2);
    // The second argument picks the box size. For 2 the content is 100 x 200, and the scale of 0.9
    // makes that 90 x 180 on screen: x from 255 to 345 and y from 410 to 590.
    EXPECT_EQ(layer->box()->contentSize(), engine::Size(100, 200));
    layer->setCallFunc({below, &Listener::tapped, "tapped"});

    struct Tap {
        const char* what;
        Vec2 at;
    };
    // The box is 90 x 180 around (300, 500).
    const Tap outside[] = {{"left of it", {250, 500}}, {"above it", {300, 595}}, {"far away", {700, 100}}};
    // The first two taps miss an edge by 5: 250 against 255 on the left, 595 against 590 at the
    // top. A box taken at its unscaled 100 x 200 would reach both points and fail here.
    for (const Tap& tap : outside) {
        SCOPED_TRACE(tap.what);
        director().events().touchBegan(tap.at);
        director().events().touchEnded(tap.at);
        EXPECT_EQ(below->calls, 0);
        EXPECT_EQ(layer->parent(), scene);
    }
    EXPECT_EQ(below->touched, 0) << "every touch is swallowed";
    // Just inside the upper right corner, 5 in from the edges at 345 and 590.
    director().events().touchBegan({340, 585});
    director().events().touchEnded({340, 585});
    EXPECT_EQ(below->calls, 1);
    EXPECT_EQ(layer->parent(), nullptr);
    // The accepted tap is not passed on as a touch either; it arrives below as the one call to
    // tapped().
    EXPECT_EQ(below->touched, 0);
}

TEST_F(GuideLayerTest, ABoxWithoutACallbackStillTakesTheLayerAway) {
    auto* scene = engine::Scene::create();
    engine::RefPtr<GuideLayer> layer(GuideLayer::create());
    scene->addChild(layer.get());
    director().runWithScene(scene);
    director().mainLoop(kFrame);
    // No setCallFunc() comes before the tap, so the layer has nothing to call and must still
    // remove itself.
    layer->setBoxPosition({300, 500}, 0);
    director().events().touchBegan({300, 500});
    director().events().touchEnded({300, 500});
    EXPECT_EQ(layer->parent(), nullptr);
}

// The box of the step waiting, in the frame's space.
class FrameGuideTest : public FrameStage {
protected:
    // Looks the layer up on each call, so the answer follows the guide from step to step. The
    // pointer is not checked: call it only while a guide layer exists.
    Vec2 boxCentre() const {
        const engine::Rect box = frame_->guideLayer()->boxRect();
        return {box.midX(), box.midY()};
    }
    // Null once the guide is over, which the tests use as a sign that the hand was taken away with
    // the layer.
    engine::Node* hand() const { return frame_->childByName("shou"); }
};

TEST_F(FrameGuideTest, WhichLevelsShowAGuide) {
    struct Case {
        int level, lockNum;
        bool guide;
    };
    // Levels 1 to 3 show their guide with differing lock numbers, even 1 with 7 and 2 with 9.
    // Level 4 shows it at lock number 4 and not at 3 or 5, and level 5 has none even when the
    // numbers match.
    const Case cases[] = {{1, 0, true}, {1, 7, true},  {2, 9, true},  {3, 3, true},
                          {4, 4, true}, {4, 3, false}, {4, 5, false}, {5, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", locknum " << c.lockNum);
        // Must be stored before play(), because the choice whether to show a guide is made while
        // the level starts.
        settings().setInt(StoreKeys::kLockNum.name, c.lockNum);
        ASSERT_NE(play(c.level, Dragon_Blue, 2), nullptr);
        EXPECT_EQ(frame_->guideLayer() != nullptr, c.guide);
        EXPECT_EQ(frame_->isPlaying(), !c.guide) << "a guide stops play";
        EXPECT_EQ(frame_->board()->isGameRunning(), !c.guide);
    }
}

TEST_F(FrameGuideTest, ReplayingLevelOneShowsItsGuideAgain) {
    // The second round starts after the guided shot of the first, so a guide that counted itself
    // as done would be missing here.
    for (int time = 0; time < 2; ++time) {
        ASSERT_NE(play(1), nullptr);
        ASSERT_NE(frame_->guideLayer(), nullptr);
        EXPECT_EQ(boxCentre(), Vec2(365, 850));
        tap(boxCentre());
        EXPECT_NE(frame_->board()->flyingNode(), nullptr);
    }
}

TEST_F(FrameGuideTest, TheHandFadesInAfterItsDelayBesideTheTarget) {
    ASSERT_NE(play(1), nullptr);
    ASSERT_NE(hand(), nullptr);
    EXPECT_EQ(hand()->position(), Vec2(420, 725));
    EXPECT_EQ(hand()->zOrder(), 10);
    EXPECT_EQ(hand()->opacity(), 0);
    // play() runs a little past the moment the step began.
    run(0.35f);
    EXPECT_EQ(hand()->opacity(), 0);
    // At 0.35 s the hand was still invisible and at 0.85 s it is fully shown, so the delay ends
    // and the whole fade fits between these two checks.
    run(0.5f);
    EXPECT_EQ(hand()->opacity(), 255);
    // No touch has been sent, so the aim line and its angle of 90 come from the step itself.
    EXPECT_TRUE(frame_->isLineShown());
    EXPECT_FLOAT_EQ(frame_->aimAngle(), 90);
}

TEST_F(FrameGuideTest, ATapOutsideTheBoxReachesNothing) {
    ASSERT_NE(play(1), nullptr);
    const float turn = frame_->cannonTurn();
    const int current = currentCode();
    // The last point is where the pause button answers, which is why the loop also checks that no
    // popup opened. The other checks cover a shot, a turn of the cannon and a change of ball.
    for (Vec2 at : {Vec2(100, 900), Vec2(165.6f, 340), Vec2(80, 400), Vec2(680, 1235)}) {
        tap(at);
        EXPECT_EQ(frame_->board()->flyingNode(), nullptr);
        EXPECT_FLOAT_EQ(frame_->cannonTurn(), turn);
        EXPECT_EQ(currentCode(), current);
        EXPECT_FALSE(frame_->isPopupOpen());
        EXPECT_NE(frame_->guideLayer(), nullptr);
    }
}

TEST_F(FrameGuideTest, LevelOneShootsThenWaitsTwoSecondsForItsSecondStep) {
    ASSERT_NE(play(1), nullptr);
    // Read before the tap, since the shot takes this ball out of the cannon.
    const int first = currentCode();
    tap(boxCentre());
    EXPECT_EQ(frame_->board()->shotCode(), first);
    EXPECT_TRUE(frame_->isPlaying()) << "the shot resolves in play";
    // The second box is in place as soon as the first is tapped, although play goes on and the
    // hand stays hidden until the wait is over.
    EXPECT_EQ(boxCentre(), Vec2(365, 885));
    run(1.9f);
    EXPECT_TRUE(frame_->isPlaying());
    EXPECT_EQ(hand()->opacity(), 0);
    // Brings the time since the tap to 2.1 s, just past the 2 s after which the step stops play.
    run(0.2f);
    EXPECT_FALSE(frame_->isPlaying());
    run(0.3f);
    EXPECT_EQ(hand()->opacity(), 255);
    tap(boxCentre());
    EXPECT_TRUE(frame_->isPlaying());
    EXPECT_EQ(frame_->guideLayer(), nullptr) << "the guide is over";
    EXPECT_EQ(hand(), nullptr);
}

TEST_F(FrameGuideTest, AGuidedShotThatWinsTheLevelEndsTheGuide) {
    // Two rows with a single b replace the level, so that the guided shot alone wins it.
    writeLevel(1, {"1111111111", "111b111111"});
    ASSERT_NE(play(1), nullptr);
    tap(boxCentre());
    // Longer than the 2 s wait, so a second step still pending would have stopped the board by
    // now.
    run(2.5f);
    ASSERT_TRUE(frame_->isLevelOver());
    EXPECT_TRUE(frame_->board()->isGameRunning()) << "the falling board keeps following its bodies";
    EXPECT_EQ(frame_->guideLayer(), nullptr);
    EXPECT_EQ(hand(), nullptr);
}

// Level 1's second shot wins it: the board goes on into its win, not stopped by the guide.
TEST_F(FrameGuideTest, ASecondStepTappedEarlyLeavesTheBoardRunning) {
    ASSERT_NE(play(1), nullptr);
    tap(boxCentre());
    // Halfway through the 2 s wait, while play still runs.
    run(1);
    tap(boxCentre());
    // Passes the moment at which the waiting step would have stopped play; the early tap must have
    // called that off.
    run(2);
    EXPECT_TRUE(frame_->isLevelOver());
    EXPECT_TRUE(frame_->board()->isGameRunning());
}

TEST_F(FrameGuideTest, LevelTwoChargesTheBarAndUsesTheSkillFromTheIcon) {
    ASSERT_NE(play(2), nullptr);
    run(0.1f);
    EXPECT_FLOAT_EQ(frame_->skillBar()->getPercentage(), 80);
    tap(boxCentre());
    // The second step of this level comes about 3 s after the first tap, not 2 s as on level 1.
    run(3.1f);
    EXPECT_FALSE(frame_->isPlaying());
    EXPECT_EQ(boxCentre(), Vec2(85, 420));
    tap(boxCentre());
    EXPECT_TRUE(frame_->isPlaying());
    EXPECT_TRUE(frame_->board()->isSkillActive()) << "the blue dragon's skill";
    // Using the skill spends the whole charge: the bar goes from 80 to 0.
    EXPECT_FLOAT_EQ(frame_->skillBar()->getPercentage(), 0);
}

TEST_F(FrameGuideTest, LevelThreeSwapsThenAimsLeft) {
    ASSERT_NE(play(3), nullptr);
    const float turn = frame_->cannonTurn();
    EXPECT_EQ(boxCentre(), Vec2(253.4f, 405));
    // The tag of a ball is its colour code, so it can be compared with currentCode() after the
    // swap.
    const int next = frame_->bubble(GameFrame::Slot::Next)->tag();
    tap(boxCentre());
    EXPECT_EQ(currentCode(), next);
    // The swap leads straight into the next step, so play stays stopped, unlike after a guided
    // shot.
    EXPECT_FALSE(frame_->isPlaying());
    EXPECT_FLOAT_EQ(frame_->cannonTurn(), turn) << "the turn waits 0.3 s";
    run(0.35f);
    // A turn below 0 is to the left.
    EXPECT_LT(frame_->cannonTurn(), 0);
    EXPECT_TRUE(frame_->isLineShown());
    tap(boxCentre());
    // The ball swapped in is the one shot, so the aiming step has not changed it again.
    EXPECT_EQ(frame_->board()->shotCode(), next);
}

TEST_F(FrameGuideTest, LevelFourUsesTheItemAsTheColourBall) {
    settings().setInt(StoreKeys::kLockNum.name, 4);
    ASSERT_NE(play(4, Dragon_Blue, 3), nullptr);
    EXPECT_EQ(boxCentre(), Vec2(609.8f, 410));
    tap(boxCentre());
    EXPECT_EQ(currentCode(), rules::kColorBall) << "whatever the item was";
    EXPECT_EQ(frame_->bonusItem(), 0);
    // The host hears of one use as "color" and none as "bomb", so the report goes by the ball that
    // was loaded.
    EXPECT_EQ(hostCount("use", "color"), 1);
    EXPECT_EQ(hostCount("use", "bomb"), 0);
    EXPECT_EQ(sounds("music/shot.mp3"), 1);
    EXPECT_FALSE(frame_->isPlaying());
    // The first tap just loads the ball; this second one shoots it and lets play go on.
    tap(boxCentre());
    EXPECT_EQ(frame_->board()->shotCode(), rules::kColorBall);
    EXPECT_TRUE(frame_->isPlaying());
}

}  // namespace
