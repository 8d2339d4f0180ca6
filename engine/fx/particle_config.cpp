/*
 * Turns the JSON text of a particle file into a ParticleConfig. Parsing starts from a config with
 * default values, and the numeric helpers write to a field only when its key holds numbers of the
 * right shape, so a missing or mistyped number keeps its default. Text that is not a JSON object
 * marked as a particle file fails as a whole, with the reason in `error`. The particle cap and the
 * emission rate are then held within fixed limits, because both bear on the work done each frame.
 */
#include "engine/fx/particle_config.h"

#include <rapidjson/document.h>

#include <algorithm>

#include "engine/core/json_reader.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using Json = rapidjson::Value;

// Fills `out` from a number array of exactly its length; anything else keeps it.
template <std::size_t N>
void numbers(const Json& obj, const char* key, std::array<float, N>& out) {
    auto it = obj.FindMember(key);
    if (it == obj.MemberEnd() || !it->value.IsArray() || it->value.Size() != N) return;
    const Json& v = it->value;
    // Every element is checked before the first is written, so an array like [1, "x"] leaves `out`
    // as it was rather than half filled.
    if (!std::all_of(v.Begin(), v.End(), [](const Json& e) { return e.IsNumber(); })) return;
    for (std::size_t i = 0; i < N; ++i) out[i] = v[static_cast<rapidjson::SizeType>(i)].GetFloat();
}

void number(const Json& obj, const char* key, float& out) {
    auto it = obj.FindMember(key);
    if (it != obj.MemberEnd() && it->value.IsNumber()) out = it->value.GetFloat();
}

// The array starts with the current values, so when `numbers` rejects the field the write back
// changes nothing.
void pair(const Json& obj, const char* key, ParticleConfig::Range& out) {
    std::array<float, 2> v{out.mean, out.variance};
    numbers(obj, key, v);
    out = {v[0], v[1]};
}

void pair(const Json& obj, const char* key, Vec2& out) {
    std::array<float, 2> v{out.x, out.y};
    numbers(obj, key, v);
    out = {v[0], v[1]};
}

bool flag(const Json& obj, const char* key) {
    auto it = obj.FindMember(key);
    return it != obj.MemberEnd() && it->value.IsBool() && it->value.GetBool();
}

std::string text(const Json& obj, const char* key) {
    auto it = obj.FindMember(key);
    return it != obj.MemberEnd() && it->value.IsString() ? it->value.GetString() : "";
}

// A full system's worth each frame at 60 frames a second; each particle due is one
// step of the frame's emission, so a higher rate only stalls the frame.
constexpr float kMostEmissionRate = ParticleConfig::kMostParticles * 60.0f;

// The upper limit is 16000 * 60 = 960000, so a rate of 2000000 becomes 960000 and -5 becomes 0,
// each with a log line.
float heldEmissionRate(float rate) {
    if (rate >= 0 && rate <= kMostEmissionRate) return rate;
    float held = std::clamp(rate, 0.0f, kMostEmissionRate);
    log("ParticleConfig: emission rate %g is outside 0-%g; using %g", rate, kMostEmissionRate, held);
    return held;
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& source, std::string& error) {
    rapidjson::Document doc;
    if (std::optional<std::string> why = parseJson(doc, source)) {
        error = "not JSON: " + *why;
        return std::nullopt;
    }
    if (!doc.IsObject()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if (text(doc, "format") != "particles") {
        error = "format is not \"particles\"";
        return std::nullopt;
    }
    ParticleConfig c;
    c.texture = text(doc, "texture");
    // Only "normal" selects normal blending; a missing or unknown name falls back to additive.
    c.blend = text(doc, "blend") == "normal" ? BlendMode::Normal : BlendMode::Additive;
    // Read as a float because `number` fills floats, and clamped before the cast, since converting
    // a float outside int's range is undefined. A fraction is cut off: 59.9 gives 59.
    float most = static_cast<float>(c.maxParticles);
    number(doc, "maxParticles", most);
    c.maxParticles = static_cast<int>(std::clamp(most, 0.0f, static_cast<float>(kMostParticles)));
    number(doc, "duration", c.duration);
    number(doc, "emissionRate", c.emissionRate);
    c.emissionRate = heldEmissionRate(c.emissionRate);
    pair(doc, "life", c.life);
    pair(doc, "angle", c.angle);
    pair(doc, "speed", c.speed);
    pair(doc, "gravity", c.gravity);
    pair(doc, "positionVar", c.positionVar);
    pair(doc, "startSize", c.startSize);
    pair(doc, "endSize", c.endSize);
    pair(doc, "spin", c.spin);
    numbers(doc, "startColor", c.startColor);
    numbers(doc, "startColorVar", c.startColorVar);
    numbers(doc, "endColor", c.endColor);
    numbers(doc, "endColorVar", c.endColorVar);
    c.autoRemove = flag(doc, "autoRemove");
    return c;
}

}  // namespace engine
