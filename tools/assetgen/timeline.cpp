/*
 * Turns short rows of frame numbers and values into layout tracks. Rows are read by position
 * without a check, so each needs its full count of values. rain builds a position and an opacity
 * track on the two row helpers.
 */
#include "timeline.h"

LayoutTrack Timeline::track(std::string node, std::string property, std::vector<LayoutKey> keys) {
    return {std::move(node), std::move(property), std::move(keys)};
}

// Each entry is {frame, x, y}.
LayoutTrack Timeline::xy(std::string node, std::string property, std::vector<std::vector<double>> framed) {
    LayoutTrack t{std::move(node), std::move(property), {}};
    for (const auto& f : framed)
        t.keys.push_back({static_cast<int>(f[0]), std::vector<double>{f[1], f[2]}, false});
    return t;
}

// Each entry is {frame, value}.
LayoutTrack Timeline::number(std::string node, std::string property,
                             std::vector<std::vector<double>> framed) {
    LayoutTrack t{std::move(node), std::move(property), {}};
    for (const auto& f : framed) t.keys.push_back({static_cast<int>(f[0]), f[1], false});
    return t;
}

std::vector<LayoutTrack> Timeline::rain(const std::string& node, double x, double top, double bottom,
                                        int period, int phase) {
    // With period 120 and phase 30 the drop starts a quarter of the way down, lands at frame 90,
    // is back at the top at 91 and reaches its starting height again at 120, so the cycle closes.
    int land = period - phase;  // the frame at which this drop reaches the bottom
    double startY = top + (bottom - top) * phase / period;
    LayoutTrack position = xy(node, "position", {{0, x, startY}, {double(land), x, bottom}});
    // Step keeps the drop from sliding back up on its way to the next key.
    position.keys.back().step = true;
    position.keys.push_back({land + 1, std::vector<double>{x, top}, false});
    position.keys.push_back({period, std::vector<double>{x, startY}, false});
    LayoutTrack opacity =
        number(node, "opacity", {{0, 255.0 * (period - phase) / period}, {double(land), 0}});
    opacity.keys.back().step = true;
    opacity.keys.push_back({land + 1, 255, false});
    opacity.keys.push_back({period, 255.0 * (period - phase) / period, false});
    return {position, opacity};
}
