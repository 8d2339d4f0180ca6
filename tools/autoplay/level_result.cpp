/*
 * Writes the result of one run as a JSON object on a single line and reads such a line back. The
 * key names are spelled out in both directions, so a renamed or added field has to change in
 * toJson and fromJson together. fromJson fills a local result and hands it over only after the
 * required fields have passed, so a refused line leaves the caller's object untouched.
 */
#include "tools/autoplay/level_result.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>

namespace {

// places is a power of ten, not a number of digits: rounded(12.3456, 100) gives 12.35.
double rounded(double value, double places) { return std::round(value * places) / places; }

}  // namespace

std::string LevelResult::toJson() const {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> out(text);
    out.StartObject();
    out.Key("level");
    out.Int(level);
    out.Key("seed");
    out.Int(seed);
    out.Key("won");
    out.Bool(won);
    out.Key("shots");
    out.Int(shots);
    out.Key("seconds");
    out.Double(rounded(seconds, 100));
    out.Key("score");
    out.Int(score);
    out.Key("dragonsFreed");
    out.Int(dragonsFreed);
    out.Key("lowestEdge");
    out.Double(rounded(lowestEdge, 10));
    out.Key("dragonsInSight");
    out.Int(dragonsInSight);
    out.Key("reason");
    // A win writes null, which fromJson does not take for a string, so reason stays empty after
    // reading.
    if (won)
        out.Null();
    else
        out.String(reason.c_str());
    out.EndObject();
    return text.GetString();
}

bool LevelResult::fromJson(const std::string& line, LevelResult& out) {
    rapidjson::Document doc;
    doc.Parse(line.c_str());
    if (doc.HasParseError() || !doc.IsObject()) return false;
    // Strict about the type: 3.0 or "3" is refused for an integer field, while the reader for real
    // fields below also takes whole numbers.
    const auto integer = [&](const char* key, int& field) {
        auto m = doc.FindMember(key);
        if (m == doc.MemberEnd() || !m->value.IsInt()) return false;
        field = m->value.GetInt();
        return true;
    };
    const auto real = [&](const char* key, double& field) {
        auto m = doc.FindMember(key);
        if (m == doc.MemberEnd() || !m->value.IsNumber()) return false;
        field = m->value.GetDouble();
        return true;
    };
    auto won = doc.FindMember("won");
    if (won == doc.MemberEnd() || !won->value.IsBool()) return false;
    LevelResult r;
    r.won = won->value.GetBool();
    if (!integer("level", r.level) || !integer("seed", r.seed) || !integer("shots", r.shots) ||
        !integer("score", r.score) || !integer("dragonsFreed", r.dragonsFreed) ||
        !real("seconds", r.seconds) || !real("lowestEdge", r.lowestEdge))
        return false;
    // Older result lines have no sight count.
    integer("dragonsInSight", r.dragonsInSight);
    auto reason = doc.FindMember("reason");
    if (reason != doc.MemberEnd() && reason->value.IsString()) r.reason = reason->value.GetString();
    out = r;
    return true;
}
