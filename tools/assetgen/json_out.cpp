/*
 * Wraps a rapidjson pretty writer whose output gathers in a buffer until str() copies it out.
 * Calls return the object itself so they can be chained, and they must follow JSON's nesting:
 * inside an object a key comes before its value, and each begin needs its end. Doubles pass
 * through number, whether single or in a list.
 */
#include "json_out.h"

#include <cmath>
#include <type_traits>

namespace {
// Whole numbers are written without a fraction so integer readers accept them.
template <typename Writer>
void number(Writer& w, double v) {
    // Rounds to four decimals first, so 12.00004 is written as 12 and 0.33333 as 0.3333. The 1e9
    // limit keeps the cast within the range of int.
    double rounded = std::round(v * 10000) / 10000;
    if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9) {
        w.Int(static_cast<int>(rounded));
    } else {
        w.Double(rounded);
    }
}
}  // namespace

JsonOut::JsonOut() : writer_(buffer_) {
    writer_.SetIndent(' ', 2);
    writer_.SetFormatOptions(rapidjson::kFormatSingleLineArray);
    writer_.SetMaxDecimalPlaces(4);
}

JsonOut& JsonOut::beginObject() {
    writer_.StartObject();
    return *this;
}

JsonOut& JsonOut::endObject() {
    writer_.EndObject();
    return *this;
}

// Pass a name when the array is a member of an object; leave it null when key() has already been
// called or the array is itself an element.
JsonOut& JsonOut::beginArray(const char* k) {
    if (k) key(k);
    writer_.StartArray();
    return *this;
}

JsonOut& JsonOut::endArray() {
    writer_.EndArray();
    return *this;
}

JsonOut& JsonOut::key(const std::string& k) {
    writer_.Key(k.c_str(), static_cast<rapidjson::SizeType>(k.size()));
    return *this;
}

JsonOut& JsonOut::field(const std::string& k, const JsonField& v) {
    key(k);
    return value(v);
}

JsonOut& JsonOut::numbers(const std::string& k, std::initializer_list<double> values) {
    beginArray(k.c_str());
    for (double v : values) number(writer_, v);
    return endArray();
}

JsonOut& JsonOut::value(const JsonField& v) {
    std::visit(
        [this](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // The branches are chosen at compile time, because each writer call compiles only for
            // its own type.
            if constexpr (std::is_same_v<T, bool>) {
                writer_.Bool(x);
            } else if constexpr (std::is_same_v<T, int>) {
                writer_.Int(x);
            } else if constexpr (std::is_same_v<T, double>) {
                number(writer_, x);
            } else if constexpr (std::is_same_v<T, std::string>) {
                writer_.String(x.c_str(), static_cast<rapidjson::SizeType>(x.size()));
            } else {
                writer_.StartArray();
                for (double d : x) number(writer_, d);
                writer_.EndArray();
            }
        },
        v);
    return *this;
}

std::string JsonOut::str() const { return std::string(buffer_.GetString(), buffer_.GetSize()) + "\n"; }
