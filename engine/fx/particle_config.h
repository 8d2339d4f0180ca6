#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/renderer.h"

namespace engine {

// What a particle file says. Missing fields keep the values below.
struct ParticleConfig {
    // A value is mean ± variance, uniformly.
    struct Range {
        float mean = 0, variance = 0;
    };
    using Rgba = std::array<float, 4>;

    // Quads go through 16-bit indices.
    static constexpr int kMostParticles = 16000;

    // Empty on malformed text, with the reason in `error`.
    static std::optional<ParticleConfig> parse(const std::string& text, std::string& error);

    std::string texture;  // relative to the particle file's folder
    BlendMode blend = BlendMode::Additive;
    int maxParticles = 60;
    float duration = -1;  // seconds of emission; negative: forever
    float emissionRate = 30;
    Range life{0.8f, 0.2f};
    Range angle{90, 180};  // degrees counter-clockwise from +x
    Range speed{120, 40};
    Vec2 gravity{0, -200};
    Vec2 positionVar{10, 10};
    Range startSize{40, 10};
    Range endSize{8, 4};
    Range spin{0, 90};  // degrees a second, clockwise
    Rgba startColor{255, 220, 120, 255};
    Rgba startColorVar{};
    Rgba endColor{255, 120, 40, 0};
    Rgba endColorVar{};
    bool autoRemove = false;
};

}  // namespace engine
