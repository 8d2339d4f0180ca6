/*
 * Presses and releases touches on a ButtonTable whose rows sit on two nodes, then checks which
 * actions ran, how the nodes were scaled and which focus boxes came back. The actions append a
 * name to acts, so its content shows both who acted and in what order. The nodes belong to the
 * fixture while the tables are locals of a test, so scale or visibility set through one table is
 * still there for the next one in the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonTable.h"
#include "engine/core/events.h"
#include "engine/core/node.h"
#include "tests/support/engine_test.h"

namespace {

using Guard = ButtonTable::Guard;
using Release = ButtonTable::Release;

// Two 100-unit buttons side by side: A at x 0-100, B at x 200-300.
class ButtonTableTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = engine::Node::create();
        a = addButton(50);
        b = addButton(250);
    }

    // With the anchor in the middle, x is the centre: 250 covers 200 to 300 across and 0 to 100
    // up, so the y of 50 used by touchAt() crosses both buttons.
    engine::Node* addButton(float x) {
        engine::Node* button = engine::Node::create();
        button->setContentSize({100, 100});
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(x, 50);
        root->addChild(button);
        return button;
    }

    // The action keeps the pointer and not the text, so name has to outlive the table; string
    // literals do. The row comes back by reference so that a test can set its guard, conditions or
    // box afterwards.
    ButtonTable::Row& row(ButtonTable& table, engine::Node* node, const char* name) {
        return table.addScaled(node, 1, 0.9f, [this, name] { acts.push_back(name); });
    }

    void tap(ButtonTable& table, float downX, float upX) {
        table.touchDown(touchAt(downX));
        table.touchUp(touchAt(upX));
    }

    static engine::Touch touchAt(float x) { return {{x, 50}, {x, 50}, {x, 50}}; }

    engine::RefPtr<engine::Node> root;
    engine::Node* a = nullptr;
    engine::Node* b = nullptr;
    std::vector<std::string> acts;
};

struct ReleaseCase {
    Release release;
    float downX;
    float upX;
    std::vector<std::string> acts;
};

TEST_F(ButtonTableTest, WhichReleaseActs) {
    // 150 lies in the gap between the buttons. From 50 to 250, Inside runs B because the row under
    // the release decides, while Pressed runs nothing because press and release are on different
    // rows.
    const ReleaseCase cases[] = {
        {Release::Inside, 50, 50, {"A"}},   {Release::Inside, 50, 250, {"B"}},
        {Release::Inside, 150, 250, {"B"}}, {Release::Inside, 50, 150, {}},
        {Release::Pressed, 50, 50, {"A"}},  {Release::Pressed, 50, 250, {}},
        {Release::Pressed, 150, 250, {}},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.downX) + " to " + std::to_string(c.upX));
        acts.clear();
        ButtonTable table(c.release);
        row(table, a, "A");
        row(table, b, "B");
        tap(table, c.downX, c.upX);
        EXPECT_EQ(acts, c.acts);
    }
}

TEST_F(ButtonTableTest, PressScalesTheTouchedRowAndEveryReleaseRestoresIt) {
    ButtonTable table;
    row(table, a, "A");
    row(table, b, "B").rest = 0.95f;
    EXPECT_TRUE(table.touchDown(touchAt(50)));
    EXPECT_FLOAT_EQ(a->scaleX(), 0.9f);
    EXPECT_FLOAT_EQ(b->scaleX(), 1);
    // The release falls in the gap, yet both rows are reset: A goes back from 0.9 to 1, and B,
    // which was never pressed, takes its rest scale of 0.95.
    table.touchUp(touchAt(150));
    EXPECT_FLOAT_EQ(a->scaleX(), 1);
    EXPECT_FLOAT_EQ(b->scaleX(), 0.95f);
    EXPECT_FALSE(table.touchDown(touchAt(150)));
}

TEST_F(ButtonTableTest, GuardsActOnceOrWhileReady) {
    ButtonTable table;
    row(table, a, "A").guard = Guard::Spends;
    row(table, b, "B").guard = Guard::Needs;
    // B acts while the table is still ready, then A acts and spends that readiness, so the second
    // tap on A and the last one on B add nothing.
    tap(table, 250, 250);
    tap(table, 50, 50);
    tap(table, 50, 50);
    tap(table, 250, 250);
    EXPECT_EQ(acts, (std::vector<std::string>{"B", "A"}));
    EXPECT_FALSE(table.isReady());
    table.setReady(true);
    tap(table, 250, 250);
    EXPECT_EQ(acts.back(), "B");
}

TEST_F(ButtonTableTest, ConditionsHiddenRowsAndRowsActingOnDown) {
    bool open = false;
    ButtonTable table;
    row(table, a, "A").when = [&open] { return open; };
    ButtonTable::Row& fan = row(table, b, "B");
    fan.active = [&open] { return open; };
    // 0.5 is neither the pressed scale of 0.9 nor the default rest of 1, so a press or a release
    // that touched the inactive row would show.
    b->setScale(0.5f);
    table.touchDown(touchAt(50));
    EXPECT_FLOAT_EQ(a->scaleX(), 0.9f) << "pressed though it may not act";
    table.touchUp(touchAt(50));
    tap(table, 250, 250);
    EXPECT_TRUE(acts.empty());
    EXPECT_FLOAT_EQ(b->scaleX(), 0.5f) << "an inactive row keeps its scale";
    EXPECT_TRUE(table.focusBoxes().empty());
    open = true;
    tap(table, 50, 50);
    EXPECT_EQ(acts, (std::vector<std::string>{"A"}));
    EXPECT_EQ(table.focusBoxes().size(), 2u);

    acts.clear();
    ButtonTable slots;
    ButtonTable::Row& slot = slots.add(a, [this] { acts.push_back("down"); });
    slot.actsOnDown = true;
    slot.answersHidden = true;
    a->setVisible(false);
    slots.touchDown(touchAt(50));
    EXPECT_EQ(acts, (std::vector<std::string>{"down"}));
    slots.touchUp(touchAt(50));
    EXPECT_EQ(acts.size(), 1u);
    EXPECT_TRUE(slots.focusBoxes().empty()) << "a hidden row is never focused";
    slot.answersHidden = false;
    slots.touchDown(touchAt(50));
    EXPECT_EQ(acts.size(), 1u);
}

// Boxes in design space: the parent's move carries them.
TEST_F(ButtonTableTest, FocusBoxesAreWhereTapsReach) {
    root->setPosition(1000, 10);
    ButtonTable table;
    row(table, a, "A");
    ButtonTable::Row& wide = row(table, b, "B");
    wide.box = [] { return engine::Rect(200, 0, 300, 40); };
    const std::vector<engine::Focusable> boxes = table.focusBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0].box.origin.x, 1000);
    EXPECT_FLOAT_EQ(boxes[0].box.origin.y, 10);
    EXPECT_EQ(boxes[0].target, a);
    EXPECT_FLOAT_EQ(boxes[1].box.size.width, 300);
    // The parent's move puts the custom box at x 1200 to 1500. A touch at 1450 is beyond the node
    // itself, which ends at 1300, so B acting proves that the box decides.
    table.touchDown({{1450, 20}, {1450, 20}, {1450, 20}});
    table.touchUp({{1450, 20}, {1450, 20}, {1450, 20}});
    EXPECT_EQ(acts, (std::vector<std::string>{"B"}));
}

}  // namespace
