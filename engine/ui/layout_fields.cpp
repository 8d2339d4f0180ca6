/*
 * Reads typed values out of one JSON object, each falling back to a default. Each read looks the
 * key up with member() and checks the JSON type before taking the value, because RapidJSON's
 * getters assert on a wrong type. Pairs, sizes and colours share numbers(), which accepts an array
 * only as a whole.
 */
#include "engine/ui/layout_fields.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/platform/log.h"

namespace engine {

namespace {

// Rounds, then holds to a byte: 127.5 gives 128, -3 gives 0, 300 gives 255.
uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

// The pointer leads into the document, not into this reader, so it stays good after a temporary
// LayoutFields is gone. A JSON null counts as present and is then reported as the wrong type.
const rapidjson::Value* LayoutFields::member(const char* key) const {
    if (!object_.IsObject()) return nullptr;
    auto it = object_.FindMember(key);
    return it == object_.MemberEnd() ? nullptr : &it->value;
}

void LayoutFields::complain(const char* key, const char* expected) const {
    log("%s: field '%s' is not %s; using the default", context_.c_str(), key, expected);
}

float LayoutFields::number(const char* key, float fallback) const {
    const rapidjson::Value* v = member(key);
    if (!v) return fallback;
    if (!v->IsNumber()) {
        complain(key, "a number");
        return fallback;
    }
    return v->GetFloat();
}

int LayoutFields::integer(const char* key, int fallback) const {
    const rapidjson::Value* v = member(key);
    if (!v) return fallback;
    // Rounded in double: every int is exact there, and the range test is too.
    double rounded = v->IsNumber() ? std::round(v->GetDouble()) : 0;
    if (!v->IsNumber() || rounded < std::numeric_limits<int>::min() ||
        rounded > std::numeric_limits<int>::max()) {
        complain(key, "a whole number in range");
        return fallback;
    }
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(rounded);
}

bool LayoutFields::flag(const char* key, bool fallback) const {
    const rapidjson::Value* v = member(key);
    if (!v) return fallback;
    if (!v->IsBool()) {
        complain(key, "true or false");
        return fallback;
    }
    return v->GetBool();
}

std::string LayoutFields::text(const char* key, const std::string& fallback) const {
    const rapidjson::Value* v = member(key);
    if (!v) return fallback;
    if (!v->IsString()) {
        complain(key, "a string");
        return fallback;
    }
    // The explicit length keeps text that contains a NUL character whole.
    return {v->GetString(), v->GetStringLength()};
}

bool LayoutFields::numbers(const char* key, float* out, int n) const {
    const rapidjson::Value* v = member(key);
    if (!v) return false;
    bool ok = v->IsArray() && static_cast<int>(v->Size()) == n;
    // All items are checked before the first is copied, so out is untouched on failure.
    for (int i = 0; ok && i < n; ++i) ok = (*v)[i].IsNumber();
    if (!ok) {
        complain(key, n == 2 ? "a pair of numbers" : n == 3 ? "three numbers" : "four numbers");
        return false;
    }
    for (int i = 0; i < n; ++i) out[i] = (*v)[i].GetFloat();
    return true;
}

Vec2 LayoutFields::pair(const char* key, Vec2 fallback) const {
    float v[2];
    return numbers(key, v, 2) ? Vec2{v[0], v[1]} : fallback;
}

Size LayoutFields::size(const char* key, Size fallback) const {
    Vec2 p = pair(key, {fallback.width, fallback.height});
    return {p.x, p.y};
}

Color3 LayoutFields::color3(const char* key, Color3 fallback) const {
    float v[3];
    return numbers(key, v, 3) ? Color3{channel(v[0]), channel(v[1]), channel(v[2])} : fallback;
}

// Optional instead of a fallback, so the caller can tell an absent colour and leave its own
// setting alone.
std::optional<Color4> LayoutFields::color4(const char* key) const {
    float v[4];
    if (!numbers(key, v, 4)) return std::nullopt;
    return Color4{channel(v[0]), channel(v[1]), channel(v[2]), channel(v[3])};
}

}  // namespace engine
