/*
 * Feeds small JSON layouts, saved under .csb names, to LayoutLoader and checks what comes back
 * together with what is logged. Most tests follow one path: write the file, load it, look nodes up
 * by name from the root, then compare their fields or the log. Bad input is expected to give a
 * usable node or timeline plus a log line, not a null pointer. The tree and the timeline of a file
 * are loaded by separate calls, and a timeline takes effect once a node runs it.
 */
#include "engine/ui/layout_loader.h"

#include <optional>
#include <string>

#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/digit_label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/timeline.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine {
namespace {

using LayoutLoaderTest = UiFixture;

// The names are the lookup keys for the first test, so each one must stay unique and match its
// findByName call. Fields left out here matter as much as those given: the panel has no anchor and
// the button has no size, and the test checks what they get instead.
constexpr char kPopup[] = R"({ "format": "layout",
  "root": { "name": "root", "size": [800, 1280], "children": [
    { "type": "Panel", "name": "pop_dibang_1", "size": [600, 700], "position": [100, 300],
      "background": [0, 0, 0, 128], "z": 2, "children": [
        { "type": "DigitLabel", "name": "AtlasLabel_1", "image": "digits.png", "cell": [10, 20],
          "text": "12", "position": [300, 600] },
        { "type": "Button", "name": "btnnext_1", "normal": "normal.png", "pressed": "pressed.png",
          "text": "Next", "position": [200, 100], "scale": [0.9, 0.8], "tag": 7 },
        { "type": "Node", "name": "stars", "children": [
            { "type": "Sprite", "name": "xingxing_1_1", "image": "a.png", "rotation": 30,
              "opacity": 100, "visible": false } ] } ] },
    { "type": "ScrollView", "name": "ScrollView_2", "size": [800, 1280], "inner": [800, 3840],
      "children": [ { "type": "ImageView", "name": "mapbtn01", "image": "b.png", "position": [400, 200] } ] },
    { "type": "Text", "name": "caption", "text": "Hello", "fontSize": 30 } ] } })";

// Each dynamic_cast proves that the "type" string produced the right class, since findByName
// itself returns a plain Node. The ASSERT after it stops the test before a null pointer is used.
TEST_F(LayoutLoaderTest, BuildsTheTreeWithTypesFieldsAndNames) {
    write("popup.csb", kPopup);
    Node* root = LayoutLoader::load("popup.csb");
    // Counts direct children: the panel, the scroll view and the caption. The nested nodes are not
    // included.
    ASSERT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->contentSize(), Size(800, 1280));

    auto* panel = dynamic_cast<Panel*>(root->findByName("pop_dibang_1"));
    ASSERT_NE(panel, nullptr);
    // The layout names no anchor, so this is the default for a panel: the corner, where the button
    // below gets its centre.
    EXPECT_EQ(panel->anchorPoint(), Vec2(0, 0));
    EXPECT_EQ(panel->zOrder(), 2);
    EXPECT_TRUE(panel->touchEnabled());
    EXPECT_EQ(panel->backgroundColor(), (Color4{0, 0, 0, 128}));

    auto* digits = dynamic_cast<DigitLabel*>(root->findByName("AtlasLabel_1"));
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->text(), "12");
    // Two digits in cells of 10 x 20 stand side by side: 2 * 10 = 20 wide and 20 high.
    EXPECT_EQ(digits->contentSize(), Size(20, 20));

    auto* button = dynamic_cast<Button*>(root->findByName("btnnext_1"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->contentSize(), Size(100, 40));
    EXPECT_EQ(button->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(button->position(), Vec2(200, 100));
    // The pair is [0.9, 0.8], so reading the y scale as 0.8 also shows that the two axes were not
    // swapped.
    EXPECT_FLOAT_EQ(button->scaleY(), 0.8f);
    EXPECT_EQ(button->tag(), 7);
    EXPECT_EQ(button->titleText(), "Next");

    // Deep inside a plain node.
    auto* star = dynamic_cast<Sprite*>(root->findByName("xingxing_1_1"));
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->resourceName(), "a.png");
    EXPECT_FLOAT_EQ(star->rotation(), 30);
    EXPECT_EQ(star->opacity(), 100);
    EXPECT_FALSE(star->visible());

    auto* scroll = dynamic_cast<ScrollView*>(root->findByName("ScrollView_2"));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->innerSize(), Size(800, 3840));
    Node* placeholder = scroll->findByName("mapbtn01");
    ASSERT_NE(placeholder, nullptr);
    // Children of a scroll view go into its inner container, not directly under the view, or they
    // would not move with the content. The lookup through the scroll view has to reach down into
    // that container.
    EXPECT_EQ(placeholder->parent(), scroll->innerContainer());
    EXPECT_EQ(placeholder->contentSize(), Size(60, 30));

    // The layout type "Text" maps to the class Label; the two names differ.
    auto* caption = dynamic_cast<Label*>(root->findByName("caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Hello");
}

// A file that can't be used still gives a non-null node without children, so a caller can add the
// result to a scene without a check. The log is what tells the failures apart.
TEST_F(LayoutLoaderTest, BadFilesGiveAnEmptyNodeAndSayWhy) {
    struct Case {
        const char* file;
        std::optional<std::string> text;  // none: no such file
        const char* reason;
    };
    // Children nested far deeper than the stack would take in recursion.
    std::string deep = R"({ "format": "layout", "root": )";
    // Each pass opens an object and an array, and nothing closes them. The text is therefore
    // malformed at its end as well, but the expected reason names the depth limit of 200, which
    // shows that parsing stopped there.
    for (int i = 0; i < 100'000; ++i) deep += R"({ "children": [ )";
    const Case cases[] = {
        {"missing.csb", std::nullopt, "file not found"},
        {"deep.csb", deep, "malformed JSON: nested deeper than 200 levels"},
        {"broken.csb", R"({ "format": "layout", "root": { )", "malformed JSON"},
        {"atlas.csb", R"({ "format": "atlas", "frames": {} })", "not a layout file"},
        {"list.csb", "[1, 2]", "not a layout file"},
        {"rootless.csb", R"({ "format": "layout" })", "no root node"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The missing file is the case without text: nothing is written, so the load finds no file
        // under that name.
        if (c.text) write(c.file, *c.text);
        // Emptied per case, so that a line logged for an earlier file can't satisfy the check
        // below.
        LogSink::instance().clear();
        Node* node = LayoutLoader::load(c.file);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->childCount(), 0u);
        EXPECT_TRUE(logged(std::string("LayoutLoader: ") + c.file + ": " + c.reason));
    }
}

// Damage stays local to the field or child that has it. An unknown type still gives a node with
// its common fields, a bad position leaves the sprite at (0, 0), and the bare number 42 is left
// out, which is why two children remain of three.
TEST_F(LayoutLoaderTest, BadNodesAreLoggedAndStillGiveNodes) {
    write("odd.csb", R"({ "format": "layout", "root": { "name": "root", "children": [
        { "type": "Gizmo", "name": "g", "position": [5, 6] },
        { "type": "Sprite", "name": "s", "position": "left", "image": "nowhere.png" },
        42 ] } })");
    Node* root = LayoutLoader::load("odd.csb");
    ASSERT_EQ(root->childCount(), 2u);
    Node* gizmo = root->findByName("g");
    ASSERT_NE(gizmo, nullptr);
    EXPECT_EQ(gizmo->position(), Vec2(5, 6));
    EXPECT_TRUE(logged("odd.csb: node 'g': unknown type 'Gizmo'"));
    ASSERT_NE(root->findByName("s"), nullptr);
    EXPECT_EQ(root->findByName("s")->position(), Vec2(0, 0));
    EXPECT_TRUE(logged("odd.csb: node 's': field 'position' is not a pair of numbers"));
    EXPECT_TRUE(logged("a child is not an object"));
}

// Two policies meet here. A whole number that an int can't hold falls back to the field's default:
// tag 1e30 gives -1 and opacity 3e9 gives 255. A font size is pulled to the nearer limit instead:
// 3000 gives 200 and 0 gives 1.
TEST_F(LayoutLoaderTest, NumbersOutOfRangeGiveDefaultsOrLimitsAndSaySo) {
    write("far.csb", R"({ "format": "layout", "root": { "name": "root", "children": [
        { "name": "tagged", "tag": 1e30, "z": -2147483648.4, "opacity": 3e9 },
        { "type": "DigitLabel", "name": "wide", "image": "digits.png", "cell": [1e30, 20], "text": "12" },
        { "type": "DigitLabel", "name": "narrow", "image": "digits.png", "cell": [-1, 20], "text": "12" },
        { "type": "Text", "name": "big", "text": "Hi", "fontSize": 3000 },
        { "type": "Button", "name": "tiny", "normal": "normal.png", "text": "Go", "fontSize": 0 } ] } })");
    Node* root = LayoutLoader::load("far.csb");
    Node* tagged = root->findByName("tagged");
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->tag(), -1);
    // The fraction of -2147483648.4 is dropped, which leaves the lowest int, so the value is kept.
    // It is spelt as a subtraction because 2147483648 does not fit an int and the negated literal
    // would have a wider type.
    EXPECT_EQ(tagged->zOrder(), -2147483647 - 1);
    EXPECT_EQ(tagged->opacity(), 255);
    EXPECT_TRUE(logged("node 'tagged': field 'tag' is not a whole number in range"));
    EXPECT_TRUE(logged("node 'tagged': field 'opacity' is not a whole number in range"));
    // One cell width is too large for an int and the other is negative. Both labels must exist but
    // take up no width.
    for (const char* name : {"wide", "narrow"}) {
        SCOPED_TRACE(name);
        auto* digits = dynamic_cast<DigitLabel*>(root->findByName(name));
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->contentSize().width, 0);
    }
    EXPECT_TRUE(logged("GlyphLabel: bad cell size 0 x 20"));
    EXPECT_TRUE(logged("node 'big': font size 3000 is outside 1-200; using 200"));
    EXPECT_TRUE(logged("node 'tiny': font size 0 is outside 1-200; using 1"));
    ASSERT_NE(dynamic_cast<Label*>(root->findByName("big")), nullptr);
}

// The factory returns a bare node and sets nothing on it, so the name, position and children found
// afterwards must have been applied by the loader.
TEST_F(LayoutLoaderTest, RegisteredTypesGetTheirJsonAndTheCommonFields) {
    std::string seen;
    LayoutLoader::registerNodeType("Sparkle", [&](const std::string& json) {
        seen = json;
        return Node::create();
    });
    // A factory may refuse by returning null. The loader then logs it and puts a node in its
    // place, which keeps the name "r" findable.
    LayoutLoader::registerNodeType("Refusing", [](const std::string&) { return nullptr; });
    write("fx.csb", R"({ "format": "layout", "root": { "children": [
        { "type": "Sparkle", "name": "p", "file": "particle/star.plist", "position": [10, 20],
          "children": [ { "name": "inside" } ] },
        { "type": "Refusing", "name": "r" } ] } })");
    Node* root = LayoutLoader::load("fx.csb");
    Node* sparkle = root->findByName("p");
    ASSERT_NE(sparkle, nullptr);
    // The file has a space after the colon and the expected text has none: the factory receives
    // the node's JSON written out again in compact form, not the original characters.
    EXPECT_NE(seen.find(R"("file":"particle/star.plist")"), std::string::npos);
    EXPECT_EQ(sparkle->position(), Vec2(10, 20));
    EXPECT_EQ(sparkle->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_NE(sparkle->findByName("inside"), nullptr);
    EXPECT_NE(root->findByName("r"), nullptr);
    EXPECT_TRUE(logged("node 'r': could not make a Refusing"));
}

TEST_F(LayoutLoaderTest, TimelinesAreReadAndBadTracksLeftOut) {
    write("anim.csb", R"({ "format": "layout", "root": { "name": "root" },
      "timeline": { "duration": 100, "tracks": [
        { "node": "root", "property": "rotation", "keys": [ { "frame": 0, "value": 0 },
                                                             { "frame": 10, "value": 90 } ] },
        { "node": "root", "property": "wobble", "keys": [] },
        { "property": "scale", "keys": [] },
        { "node": "root", "property": "opacity", "keys": [ { "frame": 5 } ] } ] } })");
    Timeline* timeline = LayoutLoader::loadTimeline("anim.csb");
    ASSERT_NE(timeline, nullptr);
    // The length comes from "duration", not from the keys, the last of which is at frame 10.
    EXPECT_EQ(timeline->lastFrame(), 100);
    // Track 1 has an unknown property and track 2 has no node, so both are left out. Track 3 stays
    // although its key has no value. The log messages count tracks by their place in the file, not
    // in this list.
    ASSERT_EQ(timeline->tracks().size(), 2u);
    EXPECT_EQ(timeline->tracks()[0].property(), TrackProperty::Rotation);
    EXPECT_TRUE(logged("anim.csb: timeline: track 1: needs a node and a known property (got 'wobble')"));
    EXPECT_TRUE(logged("track 3: key 0: no value"));
}

// The keys are 4,000,000,000 frames apart, more than an int holds, so the distance must be
// computed in a wider type. Frame 0 lies halfway: 10 + 0.5 * (30 - 10) = 20.
TEST_F(LayoutLoaderTest, KeysFartherApartThanAnIntStillBlend) {
    write("far.csb", R"({ "format": "layout", "root": { "name": "root" }, "timeline": { "duration": 10,
        "tracks": [ { "node": "root", "property": "rotation", "keys": [
            { "frame": -2000000000, "value": 10 }, { "frame": 2000000000, "value": 30 } ] },
          { "node": "root", "property": "opacity", "keys": [ { "frame": 1e30, "value": 0 } ] } ] } })");
    Node* root = LayoutLoader::load("far.csb");
    scene_->addChild(root);
    Timeline* timeline = LayoutLoader::loadTimeline("far.csb");
    root->runAction(timeline);
    // Pausing at a frame must apply its values at once, since no frame is run before the checks.
    timeline->pauseAt(0);
    EXPECT_FLOAT_EQ(root->rotation(), 20);
    // A frame no int holds is read as frame 0.
    EXPECT_EQ(root->opacity(), 0);
    EXPECT_TRUE(logged("track 1: key 0: field 'frame' is not a whole number in range"));
}

// A layout without a timeline and a file that does not exist give the same result: an empty
// timeline that can be used without a null check.
TEST_F(LayoutLoaderTest, MissingTimelinesAreEmpty) {
    write("still.csb", R"({ "format": "layout", "root": {} })");
    for (const char* file : {"still.csb", "missing.csb"}) {
        SCOPED_TRACE(file);
        Timeline* timeline = LayoutLoader::loadTimeline(file);
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->lastFrame(), 0);
        EXPECT_TRUE(timeline->tracks().empty());
    }
}

}  // namespace
}  // namespace engine
