/*
 * Reads a timeline from JSON in three nested steps: read walks the track list, track checks one
 * entry and walks its keys, and key converts one value. A rejected entry comes back as nullopt and
 * is dropped by its caller, so one bad key or track does not discard its neighbours. The context
 * string grows at each level, so a log message tells which track and key it concerns.
 */
#include "engine/ui/timeline_reader.h"

#include "engine/platform/log.h"
#include "engine/ui/layout_fields.h"
#include "engine/ui/timeline.h"

namespace engine {

Timeline* TimelineReader::read(const rapidjson::Value* timeline) const {
    // Having no timeline is normal and is not logged, unlike one of the wrong type.
    if (!timeline) return Timeline::create(0, {});
    if (!timeline->IsObject()) {
        log("%s: not an object; ignored", context_.c_str());
        return Timeline::create(0, {});
    }
    LayoutFields fields(*timeline, context_);
    std::vector<TimelineTrack> tracks;
    const rapidjson::Value* list = fields.member("tracks");
    if (list && list->IsArray()) {
        for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
            // i is the position in the JSON list, so logged numbers still match the file after
            // earlier tracks were skipped.
            if (auto t = track((*list)[i], i)) tracks.push_back(std::move(*t));
        }
    } else if (list) {
        log("%s: tracks is not a list; ignored", fields.context().c_str());
    }
    return Timeline::create(fields.integer("duration", 0), std::move(tracks));
}

std::optional<TimelineTrack> TimelineReader::track(const rapidjson::Value& json, std::size_t index) const {
    LayoutFields fields(json, context_ + ": track " + std::to_string(index));
    std::string node = fields.text("node", "");
    std::string propertyName = fields.text("property", "");
    // Resolved before the keys, because the property decides how each key's value is read.
    std::optional<TrackProperty> property = TimelineTrack::propertyNamed(propertyName);
    if (node.empty() || !property) {
        log("%s: needs a node and a known property (got '%s'); skipped", fields.context().c_str(),
            propertyName.c_str());
        return std::nullopt;
    }
    std::vector<TimelineKey> keys;
    const rapidjson::Value* list = fields.member("keys");
    // Missing keys, or keys that are not a list, run no iterations and give a track that changes
    // nothing.
    for (rapidjson::SizeType i = 0; list && list->IsArray() && i < list->Size(); ++i) {
        LayoutFields keyFields((*list)[i], fields.context() + ": key " + std::to_string(i));
        if (auto k = key(keyFields, *property)) keys.push_back(std::move(*k));
    }
    return TimelineTrack(std::move(node), *property, std::move(keys));
}

std::optional<TimelineKey> TimelineReader::key(const LayoutFields& fields, TrackProperty property) const {
    // Without this check the defaults below would turn a missing value into a real key, such as
    // opacity 255.
    if (!fields.member("value")) {
        log("%s: no value; skipped", fields.context().c_str());
        return std::nullopt;
    }
    TimelineKey k;
    k.frame = fields.integer("frame", 0);
    // Any text other than "step" means blending.
    k.step = fields.text("ease", "linear") == "step";
    switch (property) {
        case TrackProperty::Position:
            k.value = fields.pair("value", {});
            break;
        case TrackProperty::Scale:
            k.value = fields.pair("value", {1, 1});
            break;
        case TrackProperty::Rotation:
            k.value.x = fields.number("value", 0);
            break;
        case TrackProperty::Opacity:
            k.value.x = fields.number("value", 255);
            break;
        case TrackProperty::Visible:
            k.on = fields.flag("value", true);
            break;
        case TrackProperty::Image:
            k.image = fields.text("value", "");
            break;
    }
    return k;
}

}  // namespace engine
