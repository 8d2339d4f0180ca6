#pragma once

#include <functional>
#include <string>

namespace engine {

class Node;
class Timeline;

// Reads layout files: a node tree and its timeline. Bad files never fail the
// caller: they log "LayoutLoader: <path>: <reason>" and give an empty result.
class LayoutLoader {
public:
    // Makes a node of a type this module does not know (particles, skeletal
    // animations), given that node's JSON object as text. The loader then sets
    // the common fields and adds the children. Null means it could not.
    using NodeFactory = std::function<Node*(const std::string& nodeJson)>;

    // Never null: an empty node when the file is missing or malformed.
    static Node* load(const std::string& path);
    // Never null: an empty timeline when the file has none or cannot be read.
    static Timeline* loadTimeline(const std::string& path);

    // Registered at start-up by the modules that own those types.
    static void registerNodeType(const std::string& type, NodeFactory factory);
    // Null when nothing is registered for the type.
    static const NodeFactory* nodeFactory(const std::string& type);
};

}  // namespace engine
