#pragma once

#include <rapidjson/document.h>

#include <optional>
#include <string>

#include "engine/core/geometry.h"

namespace engine {

// Typed reads of one JSON object from a layout file. An absent field gives the
// fallback quietly; a field of the wrong shape gives the fallback and a log line
// naming the file and the field.
class LayoutFields {
public:
    LayoutFields(const rapidjson::Value& object, std::string context)
        : object_(object), context_(std::move(context)) {}

    const rapidjson::Value* member(const char* key) const;
    float number(const char* key, float fallback) const;
    int integer(const char* key, int fallback) const;
    bool flag(const char* key, bool fallback) const;
    std::string text(const char* key, const std::string& fallback) const;
    Vec2 pair(const char* key, Vec2 fallback) const;
    Size size(const char* key, Size fallback) const;
    Color3 color3(const char* key, Color3 fallback) const;
    std::optional<Color4> color4(const char* key) const;
    const std::string& context() const { return context_; }

private:
    // Reads an array of exactly n numbers into out; logs when the field is malformed.
    bool numbers(const char* key, float* out, int n) const;
    void complain(const char* key, const char* expected) const;

    const rapidjson::Value& object_;
    std::string context_;
};

}  // namespace engine
