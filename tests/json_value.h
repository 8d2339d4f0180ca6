#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/core/value.h"

// Tests read the JSON the engine writes with the same library the game reads with, into the
// engine's value so that checks can walk it; text that is no JSON reads as null.
namespace testjson {

inline engine::Value toValue(const rapidjson::Value& json) {
    if (json.IsBool()) return engine::Value(json.GetBool());
    if (json.IsInt64()) return engine::Value(json.GetInt64());
    if (json.IsNumber()) return engine::Value(json.GetDouble());
    if (json.IsString()) return engine::Value(std::string(json.GetString(), json.GetStringLength()));
    if (json.IsArray()) {
        engine::ValueVector items;
        for (const rapidjson::Value& item : json.GetArray()) items.push_back(toValue(item));
        return engine::Value(std::move(items));
    }
    if (json.IsObject()) {
        engine::ValueMap members;
        for (const auto& member : json.GetObject())
            members[std::string(member.name.GetString(), member.name.GetStringLength())] =
                toValue(member.value);
        return engine::Value(std::move(members));
    }
    return engine::Value();
}

inline engine::Value parse(const std::string& text) {
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    return doc.HasParseError() ? engine::Value() : toValue(doc);
}

}  // namespace testjson
