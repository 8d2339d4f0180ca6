/*
 * Checks how a timeline poses named nodes at a given frame and how playing, looping, pausing and
 * resuming move through the frames. The timeline runs as an action on a root node, and each track
 * finds its target by name below that node or in the node itself. One main loop step of a sixtieth
 * of a second advances it by one frame, so the tests can count frames exactly. Play and pause
 * requests show their frame at once, without waiting for a step.
 */
#include "engine/ui/timeline.h"

#include "engine/render/sprite.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// Makes a key for the tracks that blend numbers. A step key holds its value until the next key
// instead of blending towards it, and tracks with one number use only x.
TimelineKey at(int frame, Vec2 value, bool step = false) { return {frame, value, true, "", step}; }

class TimelineTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        root_ = Node::create();
        root_->setName("root");
        sprite_ = Sprite::createWithPicture("a.png");
        sprite_->setName("a");
        root_->addChild(sprite_);
        scene_->addChild(root_);
        // Visibility and image keys carry their value in fields of their own, so the vector is
        // left empty. Such values cannot blend and change only at the key's frame.
        TimelineKey hidden{15, {}, false, "", false};
        TimelineKey imageA{0, {}, true, "a.png", false}, imageB{25, {}, true, "b.png", false};
        std::vector<TimelineTrack> tracks{
            {"a",
             TrackProperty::Position,
             {at(0, {0, 0}), at(10, {100, 50}), at(20, {200, 0}, true), at(30, {300, 300})}},
            // Keys out of order on purpose; the first one is at frame 10.
            {"a", TrackProperty::Rotation, {at(20, {90, 0}), at(10, {45, 0})}},
            {"a", TrackProperty::Opacity, {at(0, {0, 0}), at(30, {255, 0})}},
            {"a", TrackProperty::Visible, {{0, {}, true, "", false}, hidden}},
            {"a", TrackProperty::Image, {imageA, imageB}},
            {"root", TrackProperty::Scale, {at(0, {1, 1}), at(40, {2, 3})}},
        };
        timeline_ = Timeline::create(40, std::move(tracks));
        // Running it on the root lets the same timeline reach the root by its name as well as the
        // sprite below it.
        root_->runAction(timeline_);
    }

    Node* root_ = nullptr;
    Sprite* sprite_ = nullptr;
    Timeline* timeline_ = nullptr;
};

TEST_F(TimelineTest, ShowsEachPropertyAtAFrame) {
    struct Case {
        int frame;
        Vec2 position;
        float rotation;
        int opacity;
        bool visible;
        const char* image;
    };
    // Position at frame 15 is halfway from (100, 50) to (200, 0), so (150, 25). Opacity is
    // rounded, not cut: at frame 5 it is 255 * 5 / 30 = 42.5, shown as 43, and at frame 15 it is
    // 127.5, shown as 128.
    const Case cases[] = {
        {0, {0, 0}, 45, 0, true, "a.png"},     // rotation holds its first key before it
        {5, {50, 25}, 45, 43, true, "a.png"},  // halfway between keys
        {15, {150, 25}, 67.5f, 128, false, "a.png"},
        {22, {200, 0}, 90, 187, false, "a.png"},  // a step key holds until the next
        {30, {300, 300}, 90, 255, false, "b.png"},
        {40, {300, 300}, 90, 255, false, "b.png"},  // after the last key
        {99, {300, 300}, 90, 255, false, "b.png"},  // clamped to the last frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        timeline_->pauseAt(c.frame);
        EXPECT_FLOAT_EQ(sprite_->positionX(), c.position.x);
        EXPECT_FLOAT_EQ(sprite_->positionY(), c.position.y);
        EXPECT_FLOAT_EQ(sprite_->rotation(), c.rotation);
        EXPECT_EQ(sprite_->opacity(), c.opacity);
        EXPECT_EQ(sprite_->visible(), c.visible);
        EXPECT_EQ(sprite_->resourceName(), c.image);
    }
    // The last case asked for frame 99 and got 40, where the scale track reaches (2, 3). The y
    // value proves that the two axes blend separately.
    EXPECT_EQ(root_->scaleY(), 3);
}

TEST_F(TimelineTest, PlaysOnceFromAFrameAndHoldsTheEnd) {
    int ends = 0;
    timeline_->onLastFrame = [&] { ++ends; };
    timeline_->play(10, false);
    EXPECT_EQ(timeline_->currentFrame(), 10);
    EXPECT_FLOAT_EQ(sprite_->positionX(), 100);
    frame();
    EXPECT_EQ(timeline_->currentFrame(), 11);
    // The 29 steps go from frame 11 to 40, the last one, and playing ends there by itself.
    frames(29);
    EXPECT_EQ(timeline_->currentFrame(), 40);
    EXPECT_FALSE(timeline_->isPlaying());
    frames(10);
    EXPECT_EQ(timeline_->currentFrame(), 40);
    // The ten further frames must not report the end a second time.
    EXPECT_EQ(ends, 1);
}

TEST_F(TimelineTest, PlaysARangeOnce) {
    // The range ends before the timeline does. The 25 steps are more than enough, so the check
    // shows that it stops at 20 and does not run on to 40.
    timeline_->play(0, 20, false);
    frames(25);
    EXPECT_EQ(timeline_->currentFrame(), 20);
    EXPECT_FALSE(timeline_->isPlaying());
    EXPECT_FLOAT_EQ(sprite_->positionX(), 200);
}

TEST_F(TimelineTest, LoopingWrapsToTheStartFrame) {
    int ends = 0;
    timeline_->onLastFrame = [&] { ++ends; };
    timeline_->play(5, 8, true);
    const int expected[] = {5, 6, 7, 8, 5, 6, 7, 8, 5};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(timeline_->currentFrame(), expected[i]);
        EXPECT_TRUE(timeline_->isPlaying());
        frame();
    }
    // The range of 5 to 8 takes four steps a round. The last frame itself is shown before
    // wrapping, and the nine steps go past it twice.
    EXPECT_EQ(ends, 2);
}

TEST_F(TimelineTest, PauseAtHoldsUntilResumedOrPlayed) {
    timeline_->play(0, true);
    frames(3);
    // Frame 24 is the last one before the image changes at 25, so the b.png seen after resuming
    // shows that the frames really went on from here.
    timeline_->pauseAt(24);
    frames(5);
    EXPECT_EQ(timeline_->currentFrame(), 24);
    EXPECT_EQ(sprite_->resourceName(), "a.png");
    timeline_->resume();
    frames(5);
    EXPECT_EQ(timeline_->currentFrame(), 29);
    EXPECT_EQ(sprite_->resourceName(), "b.png");
    // The egg: held at 90, later played 90-160 once, here scaled down to 20-30.
    timeline_->pauseAt(20);
    timeline_->play(20, 30, false);
    frames(20);
    EXPECT_EQ(timeline_->currentFrame(), 30);
}

TEST_F(TimelineTest, StopsWhileItsNodeIsPaused) {
    timeline_->play(0, false);
    frames(2);
    root_->pause();
    frames(5);
    EXPECT_EQ(timeline_->currentFrame(), 2);
    root_->resume();
    frame();
    // The five steps spent paused are not made up for: the timeline goes on from 2 to 3.
    EXPECT_EQ(timeline_->currentFrame(), 3);
}

TEST_F(TimelineTest, APlayAskedForBeforeRunningShowsWhenRun) {
    Node* other = Node::create();
    Node* child = Node::create();
    child->setName("a");
    other->addChild(child);
    scene_->addChild(other);
    Timeline* copy = Timeline::create(40, timeline_->tracks());
    copy->pauseAt(10);
    // Without a node to run on, the timeline can only remember the request. It is carried out by
    // runAction below, with no frame in between.
    EXPECT_EQ(child->positionX(), 0);
    other->runAction(copy);
    EXPECT_FLOAT_EQ(child->positionX(), 100);
}

}  // namespace
}  // namespace engine
