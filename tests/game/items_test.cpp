// The bonus item beside the cannon: its stand, spending it and what each kind does.
#include "AimingPoint.h"
#include "engine/anim/armature.h"
#include "frame_stage.h"

namespace {

using engine::Vec2;

// Resting point of the picture, and the spot the tests tap to spend the item.
constexpr Vec2 kItemPlace{612, 365};
const std::vector<std::string> kRows = {"111111111b", "2222222222"};

class ItemsTest : public FrameStage {
protected:
    // The base set-up runs first. A test may write level 30 again before it opens the level, as
    // the long-line test does.
    void SetUp() override {
        FrameStage::SetUp();
        writeLevel(30, kRows);
    }
    // Searches afresh by resource name on each call, so the answer turns null once the picture has
    // left the stage.
    engine::Node* itemPicture(int item) const {
        char name[32];
        std::snprintf(name, sizeof name, "dan/item%d.png", item);
        return byResource(name);
    }
    // Dots of the aiming line shown beyond `distance` from the cannon.
    int dotsShownBeyond(float distance) const {
        int n = 0;
        // Each true condition adds 1. The comparison is strict: a visible dot at exactly 450 does
        // not count as beyond 450.
        for (const auto& dot : frame_->aimingLine().dots()) n += dot->visible() && dot->distance > distance;
        return n;
    }
};

TEST_F(ItemsTest, TheStandAndTheBobbingPictureComeOnlyWithAnItem) {
    for (int item = 0; item <= 3; ++item) {
        SCOPED_TRACE(item);
        ASSERT_NE(open(30, Dragon_Blue, item), nullptr);
        EXPECT_EQ(byResource("xiaodao.png") != nullptr, item > 0);
        // Without an item there is no stand and no picture to follow, so case 0 ends here.
        if (item == 0) continue;
        engine::Node* picture = itemPicture(item);
        ASSERT_NE(picture, nullptr);
        // One frame has run since the frame was built.
        EXPECT_FLOAT_EQ(picture->positionX(), kItemPlace.x);
        EXPECT_NEAR(picture->positionY(), kItemPlace.y, 0.2);
        // The picture is 10 units up after 1 s and back at its resting height 1.2 s later.
        run(1);
        EXPECT_NEAR(picture->positionY(), kItemPlace.y + 10, 0.2);
        run(1.2f);
        EXPECT_NEAR(picture->positionY(), kItemPlace.y, 0.2);
    }
}

TEST_F(ItemsTest, TheItemWaitsUntilThePlayHasStarted) {
    ASSERT_NE(open(30, Dragon_Blue, 2), nullptr);
    frame_->board()->moveRightNow();
    run(0.6f);  // the cannon is still sliding in
    const int current = currentCode();
    tap(kItemPlace);
    EXPECT_EQ(frame_->bonusItem(), 2);
    EXPECT_EQ(currentCode(), current);
    // The same tap is repeated 1.2 s after the board was told to move. By then it is accepted, so
    // the refusal above was a matter of time, not of place.
    run(0.6f);
    tap(kItemPlace);
    EXPECT_EQ(frame_->bonusItem(), 0);
    EXPECT_EQ(currentCode(), rules::kColorBall);
}

TEST_F(ItemsTest, ATapOnTheItemSpendsItInsteadOfShooting) {
    struct Case {
        int item;
        int code;  // -1: the cannon keeps its bubble
        float line;
        const char* event;
    };
    // Item 1 stretches the aiming line to 1600 and leaves the bubble alone; items 2 and 3 replace
    // the bubble and leave the line at 450.
    const Case cases[] = {
        {1, -1, 1600, "line"},
        {2, rules::kColorBall, 450, "color"},
        {3, rules::kFireBomb, 450, "bomb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ASSERT_NE(play(30, Dragon_Blue, c.item), nullptr);
        const int before = currentCode();
        // Empties the sound log so that the count of 1 below belongs to this tap. The host
        // messages need no clearing, because each case looks for a different event.
        engine::Audio::instance().clearCalls();
        tap(kItemPlace);
        EXPECT_EQ(frame_->bonusItem(), 0);
        EXPECT_EQ(currentCode(), c.code < 0 ? before : c.code);
        EXPECT_FLOAT_EQ(frame_->lineLength(), c.line);
        EXPECT_EQ(frame_->isLineShown(), c.item == 1);
        EXPECT_EQ(frame_->board()->flyingNode(), nullptr) << "no shot";
        // Spending an item plays the shot sound although nothing flies.
        EXPECT_EQ(sounds("music/shot.mp3"), 1);
        EXPECT_EQ(hostCount("use", c.event), 1);
        engine::RefPtr<engine::Node> picture = itemPicture(c.item);  // kept to read its last state
        ASSERT_NE(picture, nullptr);
        // At 0.1 s the picture has slid from x 612 to 360 at the same height and faded to 150; by
        // 0.15 s it has left the stage.
        run(0.1f);
        EXPECT_EQ(picture->opacity(), 150);
        EXPECT_EQ(picture->position(), Vec2(360, 365));
        run(0.05f);
        EXPECT_EQ(itemPicture(c.item), nullptr) << "the picture has gone";

        // The item's place is now ordinary ground: the tap aims and fires what the cannon holds.
        const int loaded = currentCode();
        tap(kItemPlace);
        ASSERT_NE(frame_->board()->flyingNode(), nullptr);
        EXPECT_EQ(frame_->board()->shotCode(), loaded);
        // Still one use: the second tap on the same spot must not spend anything again.
        EXPECT_EQ(hostCount("use", c.event), 1);
    }
}

TEST_F(ItemsTest, TheFireBombIsAnAnimatedBubbleInTheCannon) {
    ASSERT_NE(play(30), nullptr);
    frame_->useBomb();
    engine::Sprite* bomb = frame_->bubble(GameFrame::Slot::Current);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->tag(), rules::kFireBomb);
    EXPECT_EQ(bomb->contentSize(), engine::Size(80, 80));
    // The armature is the only child and sits in the middle: half of 80 is 40 in both directions.
    ASSERT_EQ(bomb->childCount(), 1u);
    auto* look = dynamic_cast<engine::Armature*>(bomb->children()[0]);
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->resourceName(), "firebomb");
    EXPECT_EQ(look->position(), Vec2(40, 40));
    // It swaps like any queued bubble.
    frame_->bubbleExchange(0.2f);
    EXPECT_EQ(frame_->bubble(GameFrame::Slot::Next), bomb);
}

TEST_F(ItemsTest, TheColourBallTwiceChangesNothingMore) {
    ASSERT_NE(play(30), nullptr);
    engine::Sprite* bubble = frame_->bubble(GameFrame::Slot::Current);
    frame_->useColorBall();
    EXPECT_EQ(bubble->tag(), rules::kColorBall);
    EXPECT_EQ(bubble->resourceName(), "ball61.png");
    // Taken after the first use, so the comparison below shows what the second call alone does.
    const Vec2 at = bubble->position();
    const float scale = bubble->scaleX();
    frame_->useColorBall();
    EXPECT_EQ(frame_->bubble(GameFrame::Slot::Current), bubble) << "the same bubble, kept in place";
    EXPECT_EQ(bubble->tag(), rules::kColorBall);
    EXPECT_EQ(bubble->position(), at);
    EXPECT_FLOAT_EQ(bubble->scaleX(), scale);
}

TEST_F(ItemsTest, TheColourBallOverALoadedBombShowsOnlyTheBall) {
    ASSERT_NE(play(30), nullptr);
    frame_->useBomb();
    frame_->useColorBall();
    // Fetched only after both calls, so the test holds whether the sprite was replaced or changed
    // in place. Having no children proves that the bomb's armature did not stay behind on it.
    engine::Sprite* ball = frame_->bubble(GameFrame::Slot::Current);
    EXPECT_EQ(ball->tag(), rules::kColorBall);
    EXPECT_EQ(ball->resourceName(), "ball61.png");
    EXPECT_EQ(ball->childCount(), 0u);
}

TEST_F(ItemsTest, TheLongLineShowsDotsUpTo1600Units) {
    // Replaces the rows from SetUp before anything is opened.
    writeLevel(30, {"000000000b"});
    for (int item : {0, 1}) {
        SCOPED_TRACE(item);
        ASSERT_NE(play(30, Dragon_Blue, item), nullptr);
        if (item == 1) tap(kItemPlace);
        // The touch is held while the dots are counted, and let go at the end of the pass so that
        // the next one starts without a finger down.
        down({360, 1000});
        run(0.5f);
        // 450 is the ordinary length of the line, so only the pass that spent item 1 may show dots
        // beyond it. Neither pass may show one beyond 1600.
        EXPECT_EQ(dotsShownBeyond(450) > 0, item == 1);
        EXPECT_EQ(dotsShownBeyond(1600), 0);
        up({100, 100});
    }
}

}  // namespace
