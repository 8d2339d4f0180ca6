/*
 * Writes a layout as one JSON object with the format, the node tree and the timeline. A single
 * JsonOut is passed down, and the helpers append to it in document order.
 */
#include "layout_writer.h"

#include "json_out.h"

std::string LayoutWriter::write(const Layout& design) {
    JsonOut out;
    out.beginObject().field("format", "layout").key("root");
    // Must directly follow key("root"), as the node's object is that key's value.
    node(out, design.root);
    out.key("timeline").beginObject().field("duration", design.duration).beginArray("tracks");
    for (const LayoutTrack& t : design.tracks) track(out, t);
    // Closes the tracks, the timeline and the document, in that order.
    out.endArray().endObject().endObject();
    return out.str();
}

void LayoutWriter::node(JsonOut& out, const LayoutNode& n) {
    out.beginObject().field("type", n.type()).field("name", n.name());
    for (const auto& [key, value] : n.fields()) out.field(key, value);
    // A leaf gets no children entry at all, not an empty array.
    if (!n.children().empty()) {
        out.beginArray("children");
        for (const LayoutNode& child : n.children()) node(out, child);
        out.endArray();
    }
    out.endObject();
}

void LayoutWriter::track(JsonOut& out, const LayoutTrack& t) {
    out.beginObject().field("node", t.node).field("property", t.property).beginArray("keys");
    for (const LayoutKey& k : t.keys) {
        out.beginObject().field("frame", k.frame).field("value", k.value);
        if (k.step) out.field("ease", "step");
        out.endObject();
    }
    out.endArray().endObject();
}
