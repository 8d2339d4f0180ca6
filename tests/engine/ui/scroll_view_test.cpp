/*
 * Checks the scroll view's position limits, dragging, inertia, bounce, clipping and the way it
 * shares touches with buttons inside it. The content position is the offset of the inner
 * container: y is 0 when the bottom of the content shows, and view height minus inner height, a
 * negative number, when the top shows. Touches are sent through the director and time moves only
 * when a test runs a frame, so drags and coasting are repeatable.
 */
#include "engine/ui/scroll_view.h"

#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "tests/engine/render/recording_renderer.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

// The level map: a full-height view over 25800 units, so y runs -24520..0.
class ScrollViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        scroll_ = ScrollView::create({800, 1280});
        scroll_->setInnerSize({800, 25800});
        scene_->addChild(scroll_);
    }

    float contentY() const { return scroll_->contentPosition().y; }

    // A finger drag in equal steps, one frame each.
    void drag(Vec2 from, Vec2 step, int steps) {
        down(from);
        Vec2 at = from;
        for (int i = 0; i < steps; ++i) {
            at += step;
            move(at);
            // Running a frame after each move spreads the drag over time, so the view can see a
            // speed to coast with.
            frame();
        }
        up(at);
    }

    void settle() {
        // The limit of 600 frames, ten seconds, makes a view that never comes to rest fail the
        // check below instead of hanging the test.
        for (int i = 0; i < 600 && scroll_->isMoving(); ++i) frame();
        ASSERT_FALSE(scroll_->isMoving());
    }

    ScrollView* scroll_ = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopOfNewInnerContent) { EXPECT_FLOAT_EQ(contentY(), -24520); }

TEST_F(ScrollViewTest, JumpsToVerticalPercents) {
    // Percents count from the top, so y = -24520 + 24520 * percent / 100. For 50 that is -12260.
    // Values below 0 or above 100 stop at the nearer end.
    const std::pair<float, float> cases[] = {
        {0, -24520},
        {100, 0},
        {50, -12260},
        {-5, -24520},
        {150, 0},
        // The map's stored position: y + 24520 = 4000 comes back as percent 4000 / 24520.
        {4000.0f / 24520 * 100, 4000 - 24520},
    };
    for (auto [percent, y] : cases) {
        SCOPED_TRACE(percent);
        scroll_->jumpToPercentVertical(percent);
        EXPECT_NEAR(contentY(), y, 0.01f);
    }
    scroll_->jumpToTop();
    EXPECT_FLOAT_EQ(contentY(), -24520);
    scroll_->jumpToBottom();
    EXPECT_FLOAT_EQ(contentY(), 0);
}

// A position outside the limits is moved to the nearest allowed one, each axis by itself, so a bad
// x does not spoil a good y.
TEST_F(ScrollViewTest, ContentPositionStaysInsideTheBounds) {
    const std::pair<Vec2, Vec2> cases[] = {
        {{0, -100}, {0, -100}},
        {{0, 500}, {0, 0}},
        {{0, -30000}, {0, -24520}},
        {{-50, -10}, {0, -10}},  // inner as wide as the view: no sideways room
    };
    for (auto [asked, got] : cases) {
        scroll_->setContentPosition(asked);
        EXPECT_EQ(scroll_->contentPosition(), got) << asked.x << ", " << asked.y;
    }
}

// The inner size is raised to the view's 800 x 1280 on both axes. That leaves no room to scroll,
// and (0, 0) is the only position left.
TEST_F(ScrollViewTest, InnerSizeIsNeverSmallerThanTheView) {
    scroll_->setInnerSize({100, 100});
    EXPECT_EQ(scroll_->innerSize(), Size(800, 1280));
    EXPECT_EQ(scroll_->contentPosition(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ScrollsToAPercentOverTime) {
    scroll_->scrollToPercentVertical(100, 0.5f);
    // Half a second is 30 frames. After 15 the content is on its way, and the next 16 bring the
    // total to 31, one more than needed, so rounding in the summed time cannot leave it short.
    frames(15);
    EXPECT_GT(contentY(), -24520);
    EXPECT_LT(contentY(), 0);
    frames(16);
    EXPECT_FLOAT_EQ(contentY(), 0);
    EXPECT_FALSE(scroll_->isMoving());
}

TEST_F(ScrollViewTest, DragsThenCoastsAndSettlesInsideTheBounds) {
    scroll_->jumpToPercentVertical(50);
    drag({400, 640}, {0, -20}, 10);
    float released = contentY();
    // Ten steps of -20 move the content by exactly -200, so no part of the drag is lost before
    // scrolling starts.
    EXPECT_FLOAT_EQ(released, -12260 - 200);
    EXPECT_FALSE(scroll_->isDragging());
    frame();
    EXPECT_LT(contentY(), released);  // inertia carries on
    settle();
    float settled = contentY();
    EXPECT_LT(settled, released);
    // A few more frames show that a view which says it is not moving really stands still.
    frames(10);
    EXPECT_FLOAT_EQ(contentY(), settled);
}

TEST_F(ScrollViewTest, InertiaStopsAtTheEdge) {
    // One percent is 245.2 units below the top. The drag uses up 200 of them, so coasting has just
    // 45.2 left and must end exactly on the limit, not beyond it.
    scroll_->jumpToPercentVertical(1);
    drag({400, 640}, {0, -40}, 5);
    settle();
    EXPECT_FLOAT_EQ(contentY(), -24520);
}

TEST_F(ScrollViewTest, PullingPastAnEdgeSpringsBackOnlyWithBounce) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce);
        scroll_->setBounceEnabled(bounce);
        scroll_->jumpToBottom();
        down({400, 640});
        // The finger pulls 100 units past the bottom limit. With bounce the content follows at
        // half the distance, 50; without it the content stays at 0. No frame runs between the
        // moves, so nothing springs back yet.
        for (int i = 1; i <= 10; ++i) move({400, 640.0f + 10.0f * static_cast<float>(i)});
        EXPECT_FLOAT_EQ(contentY(), bounce ? 50 : 0);
        up({400, 740});
        settle();
        EXPECT_FLOAT_EQ(contentY(), 0);
    }
}

TEST_F(ScrollViewTest, FollowsTheDragInItsOwnScale) {
    scroll_->setScale(0.5f);
    scroll_->jumpToPercentVertical(50);
    down({200, 300});
    move({200, 280});
    // At half scale, 20 units on screen are 40 of the view's own units. Without the conversion the
    // content would lag behind the finger.
    EXPECT_FLOAT_EQ(contentY(), -12260 - 40);
}

// An unturned view clips its content with a scissor over its screen rectangle;
// a turned one, which is no screen rectangle, with its stencil.
TEST_F(ScrollViewTest, ClipsWithARectangleUnlessTurned) {
    scroll_->setContentSize({400, 600});
    scroll_->setPosition(100, 200);
    scroll_->setScale(2, 1);
    // A single sprite gives a single draw, which makes the order of the renderer calls easy to
    // read.
    scroll_->addChild(Sprite::createWithFrameName("a.png"));
    struct Case {
        const char* name;
        float rotation;
        std::vector<std::string> calls;
    };
    // In the turned case the first draw puts the clip shape into the stencil and the second is the
    // sprite, clipped by it.
    const Case cases[] = {
        {"unturned", 0, {"beginClipRect", "draw", "endClipRect"}},
        {"turned", 30, {"beginStencil", "draw", "beginClipped", "draw", "endClip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll_->setRotation(c.rotation);
        test::RecordingRenderer renderer;
        scroll_->visit(renderer, 255);
        EXPECT_EQ(renderer.names(), c.calls);
        if (c.rotation == 0) {
            // The rectangle is in screen units, so the scale counts: 400 * 2 = 800 wide and 600 *
            // 1 = 600 high.
            EXPECT_EQ(renderer.calls.front().area, Rect(100, 200, 800, 600));
        }
    }
}

class ScrollViewButtonTest : public UiFixture {
protected:
    // A 400-high view at the bottom, over 1200 units; the button sits at
    // inner y 900: off the view at the bottom, at world y 100 at the top.
    void SetUp() override {
        UiFixture::SetUp();
        scroll_ = ScrollView::create({800, 400});
        scroll_->setInnerSize({800, 1200});
        scene_->addChild(scroll_);
        Button* button = Button::create("normal.png");
        button->setPosition(400, 900);
        button->addClickListener([this](Widget*) { ++clicks_; });
        scroll_->addChild(button);
    }

    ScrollView* scroll_ = nullptr;
    int clicks_ = 0;
};

TEST_F(ScrollViewButtonTest, TellsATapFromADrag) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        int clicks;
        bool moved;
    };
    // The jitter is 5 units away from the start and still counts as a tap. The 30 units of the
    // last case make it a drag, and coming back to the start does not turn it into a tap again.
    const Case cases[] = {
        {"tap", {{400, 100}, {400, 100}}, 1, false},
        {"jitter", {{400, 100}, {403, 104}, {400, 100}}, 1, false},
        {"drag and back", {{400, 100}, {400, 130}, {400, 100}, {400, 100}}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scroll_->jumpToTop();
        clicks_ = 0;
        down(c.path.front());
        // The first point is the touch down and the last one the touch up, so a path of two points
        // has no moves. Writing i + 1 avoids subtracting from an unsigned size.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i]);
        up(c.path.back());
        EXPECT_EQ(clicks_, c.clicks);
        EXPECT_EQ(scroll_->movedSinceTouchDown(), c.moved);
    }
}

TEST_F(ScrollViewButtonTest, ADragThatStartsOnAButtonScrolls) {
    scroll_->jumpToTop();
    down({400, 100});
    move({400, 140});
    EXPECT_TRUE(scroll_->isDragging());
    EXPECT_FLOAT_EQ(scroll_->dragDistance(), 40);
    // The top is at 400 - 1200 = -800, and 40 units of drag give -760.
    EXPECT_FLOAT_EQ(scroll_->contentPosition().y, -760);
    up({400, 140});
    // The button moved along with the content and is now at 900 - 760 = 140, right under the
    // finger. So it is the drag that prevents the click, not a miss.
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ScrollViewButtonTest, AButtonOutsideTheViewTakesNoTouches) {
    scroll_->jumpToBottom();  // the button is at world y 900, above the view
    // The finger lands on the button's own position, so only the bounds of the view keep the touch
    // away from it.
    down({400, 900});
    up({400, 900});
    EXPECT_EQ(clicks_, 0);
}

}  // namespace
}  // namespace engine
