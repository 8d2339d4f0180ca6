/*
 * Builds layout nodes by chained calls that change the node in place and return it.
 */
#include "layout_node.h"

LayoutNode::LayoutNode(std::string type, std::string name) : type_(std::move(type)), name_(std::move(name)) {}

LayoutNode LayoutNode::sprite(std::string name, std::string image, double x, double y) {
    LayoutNode node("Sprite", std::move(name));
    node.set("image", std::move(image)).at(x, y);
    return node;
}

LayoutNode LayoutNode::group(std::string name, double x, double y) {
    LayoutNode node("Node", std::move(name));
    node.at(x, y);
    return node;
}

LayoutNode& LayoutNode::set(std::string key, JsonField value) {
    // A key set twice keeps its first position and takes the new value, so field names stay unique
    // within a node. The linear search also preserves the order of setting.
    for (auto& field : fields_) {
        if (field.first == key) {
            field.second = std::move(value);
            return *this;
        }
    }
    fields_.emplace_back(std::move(key), std::move(value));
    return *this;
}

LayoutNode& LayoutNode::add(LayoutNode child) {
    children_.push_back(std::move(child));
    return *this;
}
