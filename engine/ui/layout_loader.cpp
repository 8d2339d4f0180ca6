/*
 * Reads a layout file, checks that it is one, and hands its "root" object to LayoutNodeBuilder or
 * its "timeline" object to TimelineReader. Both loads parse the file afresh, so nothing is cached
 * between them. The one shared state is the factory registry, which the node builder consults for
 * types outside its own table.
 */
#include "engine/ui/layout_loader.h"

#include <rapidjson/document.h>

#include <optional>
#include <unordered_map>

#include "engine/core/json_reader.h"
#include "engine/core/node.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/ui/layout_fields.h"
#include "engine/ui/layout_node_builder.h"
#include "engine/ui/timeline.h"
#include "engine/ui/timeline_reader.h"

namespace engine {

namespace {

std::unordered_map<std::string, LayoutLoader::NodeFactory>& factories() {
    // Built on first use, so a registration made during static initialisation works whatever the
    // order of the source files.
    static std::unordered_map<std::string, LayoutLoader::NodeFactory> registry;
    return registry;
}

std::optional<rapidjson::Document> readLayout(const std::string& path) {
    std::optional<std::string> text = FileUtils::instance().readText(path);
    if (!text) {
        log("LayoutLoader: %s: file not found", path.c_str());
        return std::nullopt;
    }
    rapidjson::Document doc;
    if (std::optional<std::string> error = parseJson(doc, *text)) {
        log("LayoutLoader: %s: malformed JSON: %s", path.c_str(), error->c_str());
        return std::nullopt;
    }
    // The object test comes first because LayoutFields reads members; an absent "format" reads as
    // "" and is refused too.
    if (!doc.IsObject() || LayoutFields(doc, "LayoutLoader: " + path).text("format", "") != "layout") {
        log("LayoutLoader: %s: not a layout file (no \"format\": \"layout\")", path.c_str());
        return std::nullopt;
    }
    return doc;
}

}  // namespace

Node* LayoutLoader::load(const std::string& path) {
    std::optional<rapidjson::Document> doc = readLayout(path);
    if (!doc) return Node::create();
    const rapidjson::Value* root = LayoutFields(*doc, "").member("root");
    if (!root || !root->IsObject()) {
        log("LayoutLoader: %s: no root node", path.c_str());
        return Node::create();
    }
    // The builder reads straight from the parsed document, which must outlive this call.
    return LayoutNodeBuilder(path).build(*root);
}

Timeline* LayoutLoader::loadTimeline(const std::string& path) {
    std::optional<rapidjson::Document> doc = readLayout(path);
    if (!doc) return Timeline::create(0, {});
    return TimelineReader(path).read(LayoutFields(*doc, "").member("timeline"));
}

void LayoutLoader::registerNodeType(const std::string& type, NodeFactory factory) {
    // Registering a type again replaces its earlier factory.
    factories()[type] = std::move(factory);
}

const LayoutLoader::NodeFactory* LayoutLoader::nodeFactory(const std::string& type) {
    auto it = factories().find(type);
    // The pointer survives later registrations, since unordered_map never moves its elements.
    return it == factories().end() ? nullptr : &it->second;
}

}  // namespace engine
