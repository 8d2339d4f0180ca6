/*
 * Holds the keys of one animated property and applies the value for a given frame to a node. The
 * constructor sorts the keys, and every lookup relies on that order: keyBefore finds the key in
 * force, valueAt blends it with the following one, and apply passes the result to the node's
 * setter. Visible and image values are held from key to key, not blended.
 */
#include "engine/ui/timeline_track.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/render/sprite.h"
#include "engine/ui/image_view.h"

namespace engine {

TimelineTrack::TimelineTrack(std::string nodeName, TrackProperty property, std::vector<TimelineKey> keys)
    : nodeName_(std::move(nodeName)), property_(property), keys_(std::move(keys)) {
    // Stable, so keys on the same frame keep their given order; keyBefore then picks the last of
    // them.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
}

std::optional<TrackProperty> TimelineTrack::propertyNamed(std::string_view name) {
    static constexpr std::pair<std::string_view, TrackProperty> kNames[] = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
        {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
        {"visible", TrackProperty::Visible},   {"image", TrackProperty::Image},
    };
    for (const auto& [n, property] : kNames) {
        if (n == name) return property;
    }
    return std::nullopt;
}

bool TimelineTrack::isNumeric() const {
    return property_ != TrackProperty::Visible && property_ != TrackProperty::Image;
}

std::size_t TimelineTrack::keyBefore(int frame) const {
    // With keys at 0, 10 and 20, frame 10 finds the key at 20 and steps back to index 1.
    auto after = std::upper_bound(keys_.begin(), keys_.end(), frame,
                                  [](int f, const TimelineKey& k) { return f < k.frame; });
    return after == keys_.begin() ? 0 : static_cast<std::size_t>(after - keys_.begin()) - 1;
}

Vec2 TimelineTrack::valueAt(int frame) const {
    std::size_t i = keyBefore(frame);
    const TimelineKey& key = keys_[i];
    // Frames before the first key or after the last hold that key's value. Past this line the next
    // key is strictly later, so the division cannot be by zero: from 0 at frame 10 to 100 at frame
    // 30, frame 15 gives 25.
    if (key.step || frame <= key.frame || i + 1 == keys_.size()) return key.value;
    const TimelineKey& next = keys_[i + 1];
    // In double: keys far apart are more frames apart than an int holds.
    double t = (double(frame) - key.frame) / (double(next.frame) - key.frame);
    return key.value + (next.value - key.value) * static_cast<float>(t);
}

void TimelineTrack::apply(Node& node, int frame) const {
    // The lookups below index keys_ directly and need at least one key.
    if (keys_.empty()) return;
    const TimelineKey& held = keys_[keyBefore(frame)];
    Vec2 v = isNumeric() ? valueAt(frame) : Vec2{};
    switch (property_) {
        case TrackProperty::Position:
            node.setPosition(v);
            break;
        case TrackProperty::Scale:
            node.setScale(v.x, v.y);
            break;
        case TrackProperty::Rotation:
            node.setRotation(v.x);
            break;
        case TrackProperty::Opacity:
            // Clamped before the cast, which would wrap 260 to 4.
            node.setOpacity(static_cast<uint8_t>(std::clamp(std::lround(v.x), 0L, 255L)));
            break;
        case TrackProperty::Visible:
            node.setVisible(held.on);
            break;
        case TrackProperty::Image:
            // Skips reloading a picture the node already shows, as apply can run for many frames
            // under one key.
            if (node.resourceName() == held.image) break;
            if (auto* view = dynamic_cast<ImageView*>(&node)) {
                view->loadTexture(held.image);
            } else if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
                sprite->setPicture(held.image);
            }
            break;
    }
}

}  // namespace engine
