/*
 * Checks when a panel keeps touches from whatever lies below it, and that its coloured background
 * keeps the panel's size. Touches go through the director's events, as real ones would, and a
 * plain listener counts those that get past the panel.
 */
#include "engine/ui/panel.h"

#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using PanelTest = UiFixture;

TEST_F(PanelTest, SwallowsTouchesInsideItsBoxOnlyWhenTouchIsOn) {
    int heardBelow = 0;
    TouchListener* below = TouchListener::create();
    below->onBegan = [&](const Touch&) {
        ++heardBelow;
        return true;
    };
    Director::instance().events().addTouchListener(below, nullptr);
    Panel* panel = Panel::create({200, 200});
    panel->setPosition(100, 100);
    scene_->addChild(panel);
    struct Case {
        bool touchOn;
        Vec2 point;
        bool swallowed;
    };
    // The panel covers 100 to 300 on both axes, so (299, 101) is just inside two edges, while
    // (350, 200) and (50, 50) miss it.
    const Case cases[] = {
        {false, {200, 200}, false},  // a new panel lets touches through
        {true, {200, 200}, true},   {true, {299, 101}, true},
        {true, {350, 200}, false},  {true, {50, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.touchOn << " " << c.point.x << ", " << c.point.y);
        panel->setTouchEnabled(c.touchOn);
        heardBelow = 0;
        down(c.point);
        up(c.point);
        EXPECT_EQ(heardBelow, c.swallowed ? 0 : 1);
    }
}

TEST_F(PanelTest, BackgroundFollowsTheSize) {
    Panel* panel = Panel::create({10, 10});
    EXPECT_FALSE(panel->backgroundColor());
    panel->setBackgroundColor({10, 20, 30, 40});
    panel->setContentSize({300, 400});
    EXPECT_EQ(panel->backgroundColor(), (Color4{10, 20, 30, 40}));
    // The background is a child node of its own. Setting the colour first and the size afterwards
    // shows that a later resize reaches it.
    ASSERT_EQ(panel->childCount(), 1u);
    EXPECT_EQ(panel->children()[0]->contentSize(), Size(300, 400));
}

}  // namespace
}  // namespace engine
