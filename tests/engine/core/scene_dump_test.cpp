/*
 * Checks the JSON text that describes a scene: a small tree is built, dumped, parsed back and
 * compared field by field, so the text must be valid JSON as well as carry the right values. A
 * node type made for the test adds fields of its own, which must land beside the common ones.
 */
#include "engine/core/scene_dump.h"

#include "core_fixture.h"
#include "engine/core/actions.h"
#include "engine/core/value.h"
#include "tests/json_value.h"

using namespace engine;
using coretest::CoreTest;

namespace {

class SceneDumpTest : public CoreTest {};

struct Widgety : Node {
    const char* typeName() const override { return "Widgety"; }
    std::string resourceName() const override { return "ball01.png"; }
    void dumpFields(DumpWriter& out) const override {
        out.add("pressed", true);
        out.add("count", std::size_t{3});
        out.add("ratio", 0.25f);
        out.add("label", "hi");
    }
};

}  // namespace

// Numbers keep at most three decimals and lose trailing zeros; -0.0001 rounds to 0 and must lose
// its minus sign too.
TEST_F(SceneDumpTest, NumbersAreShortAndStable) {
    EXPECT_EQ(DumpWriter::number(1.0), "1");
    EXPECT_EQ(DumpWriter::number(1.5), "1.5");
    EXPECT_EQ(DumpWriter::number(0.1234567), "0.123");
    EXPECT_EQ(DumpWriter::number(-0.0001), "0");
    EXPECT_EQ(DumpWriter::number(-2.0005), "-2.001");
    EXPECT_EQ(DumpWriter::quote("a\"b\\\n"), R"("a\"b\\\n")");
}

TEST_F(SceneDumpTest, TreeIsValidJsonWithTheNodeFields) {
    Scene* s = runScene();
    auto* w = new Widgety();
    w->releaseLater();
    w->setName("btn");
    w->setTag(4);
    w->setContentSize({100, 50});
    // With size 100 x 50 and the anchor in the middle, the lower left corner lies at 200 - 50 =
    // 150 and 300 - 25 = 275, as box expects below.
    w->setAnchorPoint({0.5f, 0.5f});
    w->setPosition(200, 300);
    w->setZOrder(2);
    s->addChild(w);
    Node* inner = Node::create();
    inner->setPosition(10, 10);
    w->addChild(inner);
    w->runAction(RepeatForever::create(RotateBy::create(1, 90)));

    std::string tree = dumpNodeTree(s);
    Value v = testjson::parse(tree);
    ASSERT_TRUE(v.isMap()) << tree;
    EXPECT_EQ(v.stringAt("type"), "Scene");
    const ValueVector& kids = v.find("children")->asVector();
    ASSERT_EQ(kids.size(), 1u);
    const Value& b = kids[0];
    EXPECT_EQ(b.stringAt("type"), "Widgety");
    EXPECT_EQ(b.stringAt("name"), "btn");
    EXPECT_EQ(b.intAt("tag"), 4);
    EXPECT_EQ(b.stringAt("picture"), "ball01.png");
    EXPECT_EQ(b.doubleAt("x"), 200);
    EXPECT_EQ(b.doubleAt("w"), 100);
    EXPECT_EQ(b.intAt("z"), 2);
    EXPECT_EQ(b.intAt("actions"), 1);
    EXPECT_TRUE(b.boolAt("pressed"));
    EXPECT_EQ(b.intAt("count"), 3);
    EXPECT_EQ(b.doubleAt("ratio"), 0.25);
    EXPECT_EQ(b.stringAt("label"), "hi");
    const ValueVector& box = b.find("box")->asVector();
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box[0].asDouble(), 150);
    EXPECT_EQ(box[1].asDouble(), 275);
    // The child is placed from its parent's lower left corner, not from the anchor: 150 + 10 = 160
    // and 275 + 10 = 285.
    const Value& in = b.find("children")->asVector().at(0);
    const ValueVector& world = in.find("world")->asVector();
    EXPECT_EQ(world[0].asDouble(), 160);
    EXPECT_EQ(world[1].asDouble(), 285);
    EXPECT_EQ(in.find("children")->size(), 0u);

    // A tree dump gives even a leaf an empty children list; the dump of a single node has no such
    // key.
    Value single = testjson::parse(dumpNode(w));
    ASSERT_TRUE(single.isMap());
    EXPECT_EQ(single.find("children"), nullptr);
    EXPECT_EQ(dumpNodeTree(nullptr), "null");
}
