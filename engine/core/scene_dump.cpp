/*
 * Renders nodes as JSON text with a fixed order of common members. writeNode() feeds those into a
 * DumpWriter, which appends them to one string, and then lets the node add its own through
 * dumpFields(). treeJson() gives each node a fresh writer, recurses into the children and attaches
 * their finished text as a raw member. The braces go on last, around members().
 */
#include "engine/core/scene_dump.h"

#include <cmath>
#include <cstdio>

#include "engine/core/node.h"
#include "engine/core/value.h"

namespace engine {

std::string DumpWriter::quote(std::string_view text) {
    std::string out;
    appendJsonString(out, text);
    return out;
}

std::string DumpWriter::number(double value) {
    if (!std::isfinite(value)) return "null";
    // Rounding to thousandths comes before the zero test, so tiny negatives are caught as well:
    // -0.0004 scales to -0.4, rounds to -0 and is replaced by plain 0.
    double rounded = std::round(value * 1000) / 1000;
    if (rounded == 0) rounded = 0;  // no "-0"
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", rounded);
    std::string s(buf);
    // Trim trailing zeros and a trailing point: 1.500 -> 1.5, 2.000 -> 2.
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The point stops the trimming above, so zeros of the whole part stay: 100.000 becomes "100."
    // and then "100".
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

void DumpWriter::key(std::string_view k) {
    // The comma depends on whether anything was written before, so a member must start with one
    // key() call followed by exactly one value.
    if (!out_.empty()) out_.push_back(',');
    out_ += quote(k);
    out_.push_back(':');
}

void DumpWriter::add(std::string_view k, bool value) {
    key(k);
    out_ += value ? "true" : "false";
}

void DumpWriter::add(std::string_view k, double value) {
    key(k);
    out_ += number(value);
}

void DumpWriter::add(std::string_view k, std::string_view value) {
    key(k);
    out_ += quote(value);
}

void DumpWriter::addInteger(std::string_view k, long long value) {
    key(k);
    out_ += std::to_string(value);
}

void DumpWriter::addUnsigned(std::string_view k, unsigned long long value) {
    key(k);
    out_ += std::to_string(value);
}

void DumpWriter::addNumbers(std::string_view k, std::initializer_list<double> values) {
    key(k);
    out_.push_back('[');
    bool first = true;
    for (double v : values) {
        if (!first) out_.push_back(',');
        first = false;
        out_ += number(v);
    }
    out_.push_back(']');
}

// json is appended as it stands, so it must be one complete JSON value; quoting it would turn an
// array into text.
void DumpWriter::addRaw(std::string_view k, std::string_view json) {
    key(k);
    out_ += json;
}

namespace {

void writeNode(DumpWriter& out, Node* node) {
    out.add("type", node->typeName());
    out.add("name", node->name());
    out.add("tag", node->tag());
    out.add("picture", node->resourceName());
    out.add("x", static_cast<double>(node->positionX()));
    out.add("y", static_cast<double>(node->positionY()));
    out.add("w", static_cast<double>(node->contentSize().width));
    out.add("h", static_cast<double>(node->contentSize().height));
    out.addPair("anchor", node->anchorPoint().x, node->anchorPoint().y);
    out.add("scaleX", static_cast<double>(node->scaleX()));
    out.add("scaleY", static_cast<double>(node->scaleY()));
    out.add("rotation", static_cast<double>(node->rotation()));
    out.add("opacity", static_cast<int>(node->opacity()));
    Color3 c = node->color();
    out.addNumbers("color", {double(c.r), double(c.g), double(c.b)});
    out.add("visible", node->visible());
    out.add("z", node->zOrder());
    Vec2 world = node->worldPosition();
    out.addPair("world", world.x, world.y);
    Size size = node->contentSize();
    // w and h above are the node's own size; here the same rectangle, starting at (0, 0), goes
    // through nodeToWorld().
    Rect box = node->nodeToWorld().applyRect(Rect(0, 0, size.width, size.height));
    out.addNumbers("box", {box.origin.x, box.origin.y, box.size.width, box.size.height});
    out.add("actions", node->runningActionCount());
    node->dumpFields(out);
}

std::string treeJson(Node* node) {
    // A writer per node restarts the comma logic, so a child's first member gets no leading comma.
    // A leaf ends with an empty "children" array.
    DumpWriter out;
    writeNode(out, node);
    std::string children = "[";
    bool first = true;
    for (Node* child : node->children()) {
        if (!first) children.push_back(',');
        first = false;
        children += treeJson(child);
    }
    children.push_back(']');
    out.addRaw("children", children);
    return '{' + out.members() + '}';
}

}  // namespace

std::string dumpNodeTree(Node* node) {
    if (!node) return "null";
    return treeJson(node);
}

std::string dumpNode(Node* node) {
    if (!node) return "null";
    DumpWriter out;
    writeNode(out, node);
    return '{' + out.members() + '}';
}

}  // namespace engine
