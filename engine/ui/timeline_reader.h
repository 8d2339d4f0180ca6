#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>

#include "engine/ui/timeline_track.h"

namespace engine {

class LayoutFields;
class Timeline;

// Turns the "timeline" object of one layout file into a Timeline; tracks and
// keys it cannot read are logged and left out.
class TimelineReader {
public:
    explicit TimelineReader(std::string path) : context_("LayoutLoader: " + std::move(path) + ": timeline") {}

    // Never null; no timeline object gives an empty timeline.
    Timeline* read(const rapidjson::Value* timeline) const;

private:
    std::optional<TimelineTrack> track(const rapidjson::Value& json, std::size_t index) const;
    std::optional<TimelineKey> key(const LayoutFields& fields, TrackProperty property) const;

    std::string context_;
};

}  // namespace engine
