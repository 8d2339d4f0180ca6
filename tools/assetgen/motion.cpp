/*
 * Makes the key lists that move bones. path, hold and wave create tracks whose keys have no
 * picture name; pictures takes such a track and fills the name in on each key. Where a switch
 * falls between two keys, pictures gets the pose from at, which blends the neighbours through
 * lerp.
 */
#include "motion.h"

#include <algorithm>
#include <cmath>

BonePose Motion::pose(double x, double y, double rotation, double sx, double sy, int opacity) {
    return {{x, y}, rotation, {sx, sy}, opacity};
}

BoneTrack Motion::path(std::string bone, std::vector<std::pair<int, BonePose>> keys) {
    BoneTrack track{std::move(bone), {}};
    for (auto& [frame, offset] : keys) track.keys.push_back({frame, offset, ""});
    return track;
}

BoneTrack Motion::wave(std::string bone, int frames, int cycles, BonePose a, double phase) {
    constexpr double kTwoPi = 6.283185307179586;
    BoneTrack track{std::move(bone), {}};
    // Eight steps a cycle put keys on the zeros and peaks of an unshifted sine. The minimum of one
    // cycle keeps steps above zero for the divisions below.
    int steps = std::max(cycles, 1) * 8;
    for (int i = 0; i <= steps; ++i) {
        double t = std::sin(kTwoPi * cycles * i / steps + phase);
        // t runs from -1 to 1, and opacity falls from 255 to the given value as it rises: for 155
        // it is 255, 205 and 155 at t = -1, 0 and 1.
        BonePose p = pose(a.position.x * t, a.position.y * t, a.rotation * t, 1 + (a.scale.x - 1) * t,
                          1 + (a.scale.y - 1) * t,
                          255 - static_cast<int>(std::lround((255 - a.opacity) * (1 + t) / 2)));
        track.keys.push_back({static_cast<int>(std::lround(double(frames) * i / steps)), p, ""});
    }
    return track;
}

BoneTrack Motion::hold(std::string bone, BonePose offset, int frames) {
    return path(std::move(bone), {{0, offset}, {frames, offset}});
}

BonePose Motion::lerp(const BonePose& a, const BonePose& b, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return {{mix(a.position.x, b.position.x), mix(a.position.y, b.position.y)},
            mix(a.rotation, b.rotation),
            {mix(a.scale.x, b.scale.x), mix(a.scale.y, b.scale.y)},
            static_cast<int>(std::lround(mix(a.opacity, b.opacity)))};
}

BonePose Motion::at(const BoneTrack& track, int frame) {
    const auto& k = track.keys;
    if (k.empty()) return pose();
    if (frame <= k.front().frame) return k.front().offset;
    for (size_t i = 1; i < k.size(); ++i) {
        if (frame <= k[i].frame) {
            // max keeps two keys on the same frame from dividing by zero.
            double t = double(frame - k[i - 1].frame) / std::max(1, k[i].frame - k[i - 1].frame);
            return lerp(k[i - 1].offset, k[i].offset, t);
        }
    }
    return k.back().offset;
}

BoneTrack Motion::pictures(BoneTrack track, std::string first,
                           std::vector<std::pair<int, std::string>> switches) {
    for (const auto& [frame, image] : switches) {
        auto same = [f = frame](const BoneKey& key) { return key.frame == f; };
        if (std::none_of(track.keys.begin(), track.keys.end(), same)) {
            // The new key takes the pose the track already has there, so it adds no jump.
            track.keys.push_back({frame, at(track, frame), ""});
        }
    }
    std::sort(track.keys.begin(), track.keys.end(),
              [](const BoneKey& a, const BoneKey& b) { return a.frame < b.frame; });
    for (BoneKey& key : track.keys) {
        key.image = first;
        // The last match wins, so switches must be listed by rising frame.
        for (const auto& [frame, image] : switches) {
            if (frame <= key.frame) key.image = image;
        }
    }
    return track;
}
