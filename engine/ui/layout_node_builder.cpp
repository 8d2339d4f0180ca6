/*
 * Builds a node tree by recursion: build makes one node, from the built-in table first and a
 * registered factory second, applies the fields common to all types, then addChildren calls build
 * for each child object. A maker reads only what is special to its type. Bad input costs a log
 * line and a default or a plain node, so the rest of the tree still loads.
 */
#include "engine/ui/layout_node_builder.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/digit_label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_fields.h"
#include "engine/ui/layout_loader.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_font.h"

namespace engine {

namespace {

using Maker = Node* (*)(const LayoutFields&);

constexpr Color3 kWhite{255, 255, 255};
constexpr float kDefaultFontSize = 24;
// A text is drawn whole into one picture: huge sizes would take seconds and gigabytes.
constexpr float kLargestFontSize = 200;
// Wider than any picture; a glyph cell beyond it is as bad as a negative one.
constexpr float kLargestCell = 65536;

// Logs only when it has to change the size: 500 becomes 200 and 0 becomes 1, while an absent field
// quietly gives 24.
float fontSize(const LayoutFields& f) {
    float size = f.number("fontSize", kDefaultFontSize);
    if (size >= 1 && size <= kLargestFontSize) return size;
    float held = std::clamp(size, 1.0f, kLargestFontSize);
    log("%s: font size %g is outside 1-%g; using %g", f.context().c_str(), size, kLargestFontSize, held);
    return held;
}

// 0, which the label reports, for a length no cell can have.
int cellLength(float length) { return length >= 0 && length <= kLargestCell ? static_cast<int>(length) : 0; }

Node* makeNode(const LayoutFields& f) {
    Node* node = Node::create();
    node->setContentSize(f.size("size", {}));
    return node;
}

Node* makeSprite(const LayoutFields& f) {
    std::string image = f.text("image", "");
    Sprite* sprite = image.empty() ? Sprite::create() : Sprite::createWithPicture(image);
    sprite->setWedges(std::max(0, f.integer("wedges", 0)));
    return sprite;
}

Node* makeImageView(const LayoutFields& f) { return ImageView::create(f.text("image", "")); }

Node* makeButton(const LayoutFields& f) {
    Button* button = Button::create(f.text("normal", ""), f.text("pressed", ""), f.text("disabled", ""));
    std::string title = f.text("text", "");
    // The font size is read only for a button with a title, so an untitled one logs nothing about
    // it.
    if (button && !title.empty()) {
        button->setTitle(title, fontSize(f), f.color3("textColor", kWhite));
    }
    return button;
}

// Only the first byte of "first" counts, and an empty string falls back to '0'. Cell lengths lose
// their fraction: 12.7 becomes 12.
Node* makeDigitLabel(const LayoutFields& f) {
    Size cell = f.size("cell", {});
    std::string first = f.text("first", "0");
    return DigitLabel::create(f.text("text", ""), f.text("image", ""), cellLength(cell.width),
                              cellLength(cell.height), first.empty() ? '0' : first[0]);
}

Node* makePanel(const LayoutFields& f) {
    Panel* panel = Panel::create(f.size("size", {}));
    if (!panel) return nullptr;
    if (auto background = f.color4("background")) panel->setBackgroundColor(*background);
    // Widgets start with touch off, so this is what makes a panel block touches unless the file
    // says "swallow": false.
    panel->setTouchEnabled(f.flag("swallow", true));
    return panel;
}

ScrollView::Direction direction(const LayoutFields& f) {
    std::string name = f.text("direction", "vertical");
    if (name == "horizontal") return ScrollView::Direction::Horizontal;
    if (name != "vertical")
        log("%s: unknown direction '%s'; scrolling vertically", f.context().c_str(), name.c_str());
    return ScrollView::Direction::Vertical;
}

Node* makeScrollView(const LayoutFields& f) {
    Size view = f.size("size", {});
    ScrollView* scroll = ScrollView::create(view);
    if (!scroll) return nullptr;
    // Without "inner" the content is as large as the view, which leaves nothing to scroll.
    scroll->setInnerSize(f.size("inner", view));
    scroll->setDirection(direction(f));
    scroll->setBounceEnabled(f.flag("bounce", true));
    return scroll;
}

Node* makeText(const LayoutFields& f) {
    Label* label = Label::createTtf(f.text("text", ""), f.text("font", kUiFont), fontSize(f));
    if (label) label->setTextColor(f.color3("textColor", kWhite));
    return label;
}

// A row of the built-in table. anchoredAtCorner picks the anchor for a node whose file gives none:
// (0, 0) when true, the centre (0.5, 0.5) when false.
struct NodeType {
    const char* name;
    Maker make;
    bool anchoredAtCorner;
};

constexpr NodeType kTypes[] = {
    {"Node", makeNode, true},
    {"Sprite", makeSprite, false},
    {"ImageView", makeImageView, false},
    {"Button", makeButton, false},
    {"DigitLabel", makeDigitLabel, false},
    {"Panel", makePanel, true},
    {"ScrollView", makeScrollView, true},
    {"Text", makeText, false},
};

const NodeType* builtIn(const std::string& type) {
    for (const NodeType& t : kTypes) {
        if (type == t.name) return &t;
    }
    return nullptr;
}

// Every setter runs even when its field is absent, so these defaults overwrite whatever a maker or
// registered factory set, position and scale included. Size is not among them; the makers that
// need it read it themselves.
void applyCommon(Node& node, const LayoutFields& f, Vec2 defaultAnchor) {
    node.setTag(f.integer("tag", -1));
    node.setAnchorPoint(f.pair("anchor", defaultAnchor));
    node.setPosition(f.pair("position", {}));
    Vec2 scale = f.pair("scale", {1, 1});
    node.setScale(scale.x, scale.y);
    node.setRotation(f.number("rotation", 0));
    // Clamped before the cast, which would otherwise wrap: 256 would turn into 0, fully
    // transparent.
    node.setOpacity(static_cast<uint8_t>(std::clamp(f.integer("opacity", 255), 0, 255)));
    node.setColor(f.color3("color", kWhite));
    node.setVisible(f.flag("visible", true));
    node.setZOrder(f.integer("z", 0));
}

// Gives the node's whole object, "children" included, although addChildren still adds those
// afterwards.
std::string jsonText(const rapidjson::Value& json) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    json.Accept(writer);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

Node* LayoutNodeBuilder::build(const rapidjson::Value& json) const {
    std::string context = "LayoutLoader: " + path_;
    // The name is read first with only the path as context, so that later messages about this node
    // can carry it.
    std::string name = LayoutFields(json, context).text("name", "");
    LayoutFields fields(json, context + ": node '" + name + "'");
    std::string type = fields.text("type", "Node");
    const NodeType* known = builtIn(type);
    // Built-in names win: a factory registered as "Button" is never asked.
    Node* node = known ? known->make(fields) : makeRegistered(type, fields, json);
    if (!node) {
        log("%s: could not make a %s; using a plain node", fields.context().c_str(), type.c_str());
        node = Node::create();
    }
    node->setName(name);
    // Registered and unknown types have no table row and so are anchored at the centre by default.
    bool corner = known && known->anchoredAtCorner;
    applyCommon(*node, fields, corner ? Vec2{0, 0} : Vec2{0.5f, 0.5f});
    addChildren(*node, fields);
    return node;
}

// May return null when a factory fails, which build turns into a plain node. An unknown type is
// replaced here instead, so it is logged once, and its common fields and children still apply.
Node* LayoutNodeBuilder::makeRegistered(const std::string& type, const LayoutFields& fields,
                                        const rapidjson::Value& json) const {
    const LayoutLoader::NodeFactory* factory = LayoutLoader::nodeFactory(type);
    if (factory) return (*factory)(jsonText(json));
    log("%s: unknown type '%s'; using a plain node", fields.context().c_str(), type.c_str());
    return Node::create();
}

void LayoutNodeBuilder::addChildren(Node& node, const LayoutFields& fields) const {
    const rapidjson::Value* children = fields.member("children");
    if (!children) return;
    if (!children->IsArray()) {
        log("%s: children is not a list; ignored", fields.context().c_str());
        return;
    }
    // Through a Node reference, addChild would attach children to the view itself, where they
    // would not scroll; they must go into the inner container.
    auto* scroll = dynamic_cast<ScrollView*>(&node);
    Node& holder = scroll ? *scroll->innerContainer() : node;
    for (const rapidjson::Value& child : children->GetArray()) {
        if (!child.IsObject()) {
            log("%s: a child is not an object; skipped", fields.context().c_str());
            continue;
        }
        // Recursion goes as deep as the file nests. build never returns null, so the result needs
        // no check.
        holder.addChild(build(child));
    }
}

}  // namespace engine
