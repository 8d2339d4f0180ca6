#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Node;

enum class TrackProperty { Position, Scale, Rotation, Opacity, Visible, Image };

// One key of a track. Numeric properties use value (rotation and opacity in
// value.x), visible uses on, image uses image.
struct TimelineKey {
    int frame = 0;
    Vec2 value;
    bool on = true;
    std::string image;
    // Holds this key's value until the next key instead of blending.
    bool step = false;
};

// One property of one named node over time.
class TimelineTrack {
public:
    // Keys in any order; an empty list makes a track that changes nothing.
    TimelineTrack(std::string nodeName, TrackProperty property, std::vector<TimelineKey> keys);

    static std::optional<TrackProperty> propertyNamed(std::string_view name);
    const std::string& nodeName() const { return nodeName_; }
    TrackProperty property() const { return property_; }
    bool isNumeric() const;
    void apply(Node& node, int frame) const;

private:
    // Index of the last key at or before frame (0 before the first key).
    std::size_t keyBefore(int frame) const;
    Vec2 valueAt(int frame) const;

    std::string nodeName_;
    TrackProperty property_;
    std::vector<TimelineKey> keys_;
};

}  // namespace engine
