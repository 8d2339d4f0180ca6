/*
 * Offers a chainable interface for building one JSON document in memory. The typed field overloads
 * wrap their argument in a JsonField and hand it to the general one, which writes the key and then
 * the value.
 */
#pragma once

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <initializer_list>
#include <string>

#include "geometry.h"
#include "json_field.h"

// A small front for rapidjson's writer: short arrays stay on one line so files diff well.
class JsonOut {
public:
    JsonOut();

    JsonOut& beginObject();
    JsonOut& endObject();
    JsonOut& beginArray(const char* key = nullptr);
    JsonOut& endArray();
    JsonOut& key(const std::string& k);

    JsonOut& field(const std::string& k, const JsonField& v);
    JsonOut& field(const std::string& k, const std::string& v) { return field(k, JsonField(v)); }
    // Without this overload a string literal would convert to bool, which the language prefers to
    // building a std::string.
    JsonOut& field(const std::string& k, const char* v) { return field(k, JsonField(std::string(v))); }
    JsonOut& field(const std::string& k, int v) { return field(k, JsonField(v)); }
    JsonOut& field(const std::string& k, double v) { return field(k, JsonField(v)); }
    JsonOut& field(const std::string& k, bool v) { return field(k, JsonField(v)); }
    // A point becomes a two-element array, x first.
    JsonOut& field(const std::string& k, Vec v) { return field(k, JsonField(std::vector<double>{v.x, v.y})); }
    JsonOut& numbers(const std::string& k, std::initializer_list<double> values);
    JsonOut& value(const JsonField& v);

    std::string str() const;

private:
    // Must stay declared before writer_, which is constructed with a reference to it.
    rapidjson::StringBuffer buffer_;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer_;
};
