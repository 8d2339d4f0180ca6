#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

// The bones and animations of one skeletal animation file, read-only once parsed
// so a worker thread can build it and armatures can share it.
class ArmatureData {
public:
    static constexpr float kFramesPerSecond = 60.0f;

    struct Bone {
        std::string name;
        int parent = -1;  // index of an earlier bone, -1 for a root
        std::string image;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        int z = 0;
        Vec2 anchor{0.5f, 0.5f};
        uint8_t opacity = 255;
    };

    // Offsets from the bone's set-up pose at one frame.
    struct Key {
        float frame = 0;
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        uint8_t opacity = 255;
        std::string image;  // empty: keeps the picture
    };

    struct Animation {
        std::string name;
        int frames = 1;
        bool loop = true;
        // One key list per bone, in bone order; empty when the bone is not animated.
        std::vector<std::vector<Key>> tracks;
    };

    // A bone's pose relative to its parent bone.
    struct Pose {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
        uint8_t opacity = 255;
        std::string_view image;
    };

    // Null on malformed text, with the reason in `error`.
    static std::shared_ptr<ArmatureData> parse(const std::string& text, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<Bone>& bones() const { return bones_; }
    const std::vector<Animation>& animations() const { return animations_; }
    // -1 when there is none of that name.
    int animationIndex(const std::string& name) const;

    Pose setupPose(int bone) const;
    // The pose of `bone` at `frame` of animation `animation` (a valid index).
    Pose pose(int animation, int bone, float frame) const;

private:
    std::string name_;
    std::vector<Bone> bones_;
    std::vector<Animation> animations_;
};

}  // namespace engine
