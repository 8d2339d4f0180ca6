/*
 * Holds a node's type, name, ordered fields and children, forming a tree that owns its parts by
 * value. The named setters such as at and scale all go through set, so calling one again replaces
 * the earlier value.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "json_field.h"

// One node of a layout tree; fields are written in the order they were set.
class LayoutNode {
public:
    LayoutNode(std::string type, std::string name);

    static LayoutNode sprite(std::string name, std::string image, double x, double y);
    static LayoutNode group(std::string name, double x, double y);

    LayoutNode& set(std::string key, JsonField value);
    LayoutNode& at(double x, double y) { return set("position", std::vector<double>{x, y}); }
    LayoutNode& scale(double sx, double sy) { return set("scale", std::vector<double>{sx, sy}); }
    LayoutNode& anchor(double ax, double ay) { return set("anchor", std::vector<double>{ax, ay}); }
    LayoutNode& size(double w, double h) { return set("size", std::vector<double>{w, h}); }
    LayoutNode& z(int order) { return set("z", order); }
    // Takes the child by value, so finish it before adding: later changes to the caller's copy do
    // not reach the tree. It returns the parent, so chained calls go on adding siblings.
    LayoutNode& add(LayoutNode child);

    const std::string& type() const { return type_; }
    const std::string& name() const { return name_; }
    const std::vector<std::pair<std::string, JsonField>>& fields() const { return fields_; }
    const std::vector<LayoutNode>& children() const { return children_; }

private:
    std::string type_;
    std::string name_;
    std::vector<std::pair<std::string, JsonField>> fields_;
    std::vector<LayoutNode> children_;
};
