#pragma once

#include <rapidjson/document.h>

#include <string>

namespace engine {

class LayoutFields;
class Node;

// Turns the node objects of one layout file into a node tree.
class LayoutNodeBuilder {
public:
    explicit LayoutNodeBuilder(std::string path) : path_(std::move(path)) {}

    // Never null: a node that cannot be made becomes a plain node.
    Node* build(const rapidjson::Value& json) const;

private:
    Node* makeRegistered(const std::string& type, const LayoutFields& fields,
                         const rapidjson::Value& json) const;
    void addChildren(Node& node, const LayoutFields& fields) const;

    std::string path_;
};

}  // namespace engine
