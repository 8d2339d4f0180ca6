/*
 * Touches are played at screen points with down, move and up, and the tests check the click count,
 * the look of the button and what reaches a listener underneath. A click needs both the down and
 * the up inside the button's world box. While pressed, the button either enlarges its face or
 * shows a second picture. It swallows the touches it takes, and lets them through when hidden,
 * disabled or switched off. The click and lower-listener counters live in the fixture, so tests
 * that reuse it for several cases reset them.
 */
#include "engine/ui/button.h"

#include "engine/render/sprite.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

class ButtonTest : public UiFixture {
protected:
    // A 100 x 40 button centred at (400, 640): x 350..450, y 620..660.
    Button* addButton(const std::string& pressed = "") {
        Button* button = Button::create("normal.png", pressed);
        button->setPosition(400, 640);
        button->addClickListener([this](Widget*) { ++clicks_; });
        scene_->addChild(button);
        return button;
    }

    // A listener under everything, to see what the widgets let through.
    void listenBelow() {
        TouchListener* below = TouchListener::create();
        below->onBegan = [this](const Touch&) {
            ++heardBelow_;
            return true;
        };
        Director::instance().events().addTouchListener(below, nullptr);
    }

    int clicks_ = 0;
    int heardBelow_ = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenDownAndUpAreInside) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        int clicks;
    };
    // The button reaches to y 660 and x 450, so 700 and 500 are outside. Out and back still
    // clicks: leaving does not cancel the press, and the place of the up decides.
    const Case cases[] = {
        {"tap inside", {{400, 640}, {400, 640}}, 1},
        {"slide within", {{360, 625}, {440, 655}, {445, 650}}, 1},
        {"up outside", {{400, 640}, {400, 700}}, 0},
        {"down outside", {{400, 700}, {400, 640}}, 0},
        {"out and back", {{400, 640}, {500, 640}, {400, 640}}, 1},
    };
    // One button serves all the cases, so each path has to end with an up.
    addButton();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks_ = 0;
        down(c.path.front());
        // Plays just the points between the first and the last; a two-point path has no moves.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i]);
        up(c.path.back());
        EXPECT_EQ(clicks_, c.clicks);
    }
}

TEST_F(ButtonTest, GrowsWhilePressedWithoutAPressedPicture) {
    Button* button = addButton();
    down({400, 640});
    EXPECT_TRUE(button->isPressed());
    EXPECT_FLOAT_EQ(button->face()->scale(), Button::kPressedZoom);
    // Sliding off while the touch is still held takes the zoom away.
    move({400, 800});
    EXPECT_FLOAT_EQ(button->face()->scale(), 1);
    move({400, 640});
    up({400, 640});
    EXPECT_FALSE(button->isPressed());
    EXPECT_FLOAT_EQ(button->face()->scale(), 1);
    // The zoom goes on the face, so the button's own scale stays as its owner set it.
    EXPECT_FLOAT_EQ(button->scale(), 1);
}

TEST_F(ButtonTest, ShowsThePressedPictureInsteadOfGrowing) {
    Button* button = addButton("pressed.png");
    // Gives the name of the first visible picture under the face, or an empty string when none
    // shows.
    auto shown = [&] {
        for (Node* n : button->face()->children())
            if (n->visible()) return n->resourceName();
        return std::string();
    };
    EXPECT_EQ(shown(), "normal.png");
    down({400, 640});
    EXPECT_EQ(shown(), "pressed.png");
    // With a pressed picture the face keeps its size.
    EXPECT_FLOAT_EQ(button->face()->scale(), 1);
    up({400, 640});
    EXPECT_EQ(shown(), "normal.png");
}

TEST_F(ButtonTest, IgnoresTouchesWhenHiddenDisabledOrOff) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*setUp)(Button*, Node*);
    };
    const Case cases[] = {
        {"hidden", [](Button* b, Node*) { b->setVisible(false); }},
        {"parent hidden", [](Button*, Node* parent) { parent->setVisible(false); }},
        {"disabled", [](Button* b, Node*) { b->setEnabled(false); }},
        {"touch off", [](Button* b, Node*) { b->setTouchEnabled(false); }},
    };
    listenBelow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene_->addChild(parent);
        Button* button = Button::create("normal.png");
        button->setPosition(400, 640);
        button->addClickListener([this](Widget*) { ++clicks_; });
        parent->addChild(button);
        c.setUp(button, parent);
        clicks_ = heardBelow_ = 0;
        down({400, 640});
        up({400, 640});
        EXPECT_EQ(clicks_, 0);
        // The lower listener counts begins alone, so one tap that passes through gives exactly 1.
        EXPECT_EQ(heardBelow_, 1);
        // Taken out so that the next case's touch meets its own button and no leftover one.
        parent->removeFromParent();
    }
}

TEST_F(ButtonTest, SwallowsTheTouchesItTakes) {
    listenBelow();
    addButton();
    down({400, 640});
    up({400, 640});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(heardBelow_, 0);
    // This point is outside the button, so the touch goes on to the listener below.
    down({100, 100});
    up({100, 100});
    EXPECT_EQ(heardBelow_, 1);
}

TEST_F(ButtonTest, HitTestsInWorldSpaceThroughScaledParents) {
    Node* parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    scene_->addChild(parent);
    Button* button = Button::create("normal.png");
    // The parent doubles and shifts it: the centre is 100 + 2 * 50 = 200 both ways, and the size
    // 200 x 80. The point (290, 235) would miss a 100 x 40 box, so it proves that the scale
    // counts.
    button->setPosition(50, 50);
    button->addClickListener([this](Widget*) { ++clicks_; });
    parent->addChild(button);
    // World box: x 100..300, y 160..240.
    for (auto [point, inside] :
         {std::pair{Vec2{290, 235}, true}, {Vec2{310, 200}, false}, {Vec2{200, 150}, false}}) {
        clicks_ = 0;
        down(point);
        up(point);
        EXPECT_EQ(clicks_, inside ? 1 : 0) << point.x << ", " << point.y;
    }
}

TEST_F(ButtonTest, AListenerMayRemoveItsButton) {
    Button* button = addButton();
    // Runs after the counting listener and takes the button out of the scene during its own click,
    // so the button has to survive until the click has been handled.
    button->addClickListener([](Widget* w) { w->removeFromParent(); });
    down({400, 640});
    up({400, 640});
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(scene_->childCount(), 0u);
}

}  // namespace
}  // namespace engine
