/*
 * Implements a tagged value that owns its content, converts between scalar kinds and writes itself
 * as JSON. type_ decides which member counts: booleans and integers share int_, while arrays and
 * dictionaries sit behind vector_ and map_. The const accessors leave the value alone, but the
 * non-const asVector() and asMap() turn it into the kind asked for. toJson() walks the tree
 * through writeJson(), which hands texts and keys to writeString(); appendJsonString() offers the
 * same quoting to other code.
 */
#include "engine/core/value.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace engine {

Value::Value(ValueVector v) : type_(Type::Vector), vector_(std::make_unique<ValueVector>(std::move(v))) {}

Value::Value(ValueMap m) : type_(Type::Map), map_(std::make_unique<ValueMap>(std::move(m))) {}

Value::Value(const Value& o) { copyFrom(o); }

Value::Value(Value&& o) noexcept
    : type_(o.type_),
      int_(o.int_),
      double_(o.double_),
      string_(std::move(o.string_)),
      vector_(std::move(o.vector_)),
      map_(std::move(o.map_)) {
    // The containers have just been moved out, so the tag must drop to Null to match. int_ and
    // double_ keep their old numbers, which the accessors ignore under that tag.
    o.type_ = Type::Null;
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // The copy is finished before this value changes. If copying throws, the old content
        // stays, and a source stored inside this value's own array or dictionary is read before
        // that container is released.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    // Without this test a self-move would end at the last assignment below, with the value turned
    // into Null.
    if (this != &o) {
        type_ = o.type_;
        int_ = o.int_;
        double_ = o.double_;
        string_ = std::move(o.string_);
        vector_ = std::move(o.vector_);
        map_ = std::move(o.map_);
        o.type_ = Type::Null;
    }
    return *this;
}

Value::~Value() = default;

void Value::clear() {
    type_ = Type::Null;
    int_ = 0;
    double_ = 0;
    string_.clear();
    vector_.reset();
    map_.reset();
}

// Copying a container copies its elements through the copy constructor, which comes back here, so
// the whole tree is duplicated and no container is shared.
void Value::copyFrom(const Value& o) {
    type_ = o.type_;
    int_ = o.int_;
    double_ = o.double_;
    string_ = o.string_;
    vector_ = o.vector_ ? std::make_unique<ValueVector>(*o.vector_) : nullptr;
    map_ = o.map_ ? std::make_unique<ValueMap>(*o.map_) : nullptr;
}

// --- scalar conversions ---

namespace {

// The whole text must be a number: "1.5" is read, "12px" is refused because strtod stops before
// the end, and "1e999" is refused as out of range.
std::optional<double> readNumber(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on failure but does not reset it on success, so an older ERANGE would
    // reject a good number.
    errno = 0;
    double d = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || errno == ERANGE) return std::nullopt;
    return d;
}

std::string formatDouble(double d) {
    if (!std::isfinite(d)) return "0";
    char buf[40];
    // Shortest text that reads back as the same number.
    for (int precision = 1; precision <= 17; ++precision) {
        // 0.25 prints as 0.2 with one digit, which reads back differently, and as 0.25 with two,
        // which ends the loop. 17 digits are enough for any double. Whole numbers get no point
        // (2.0 gives "2"), and 100.0 gives "1e+02".
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) == d) break;
    }
    return buf;
}

}  // namespace

bool Value::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool:
        case Type::Int:
            return int_ != 0;
        case Type::Double:
            return double_ != 0;
        case Type::String:
            if (string_ == "true") return true;
            if (string_ == "false") return false;
            // "0.0" is false and "2" is true; "yes" is no number and gives the fallback.
            if (auto d = readNumber(string_)) return *d != 0;
            return fallback;
        default:
            return fallback;
    }
}

long long Value::asInt64(long long fallback) const {
    switch (type_) {
        case Type::Bool:
        case Type::Int:
            return int_;
        case Type::Double:
            // The cast drops the fraction towards zero: 2.7 gives 2 and -2.7 gives -2.
            return std::isfinite(double_) ? static_cast<long long>(double_) : fallback;
        case Type::String: {
            if (string_ == "true") return 1;
            if (string_ == "false") return 0;
            char* end = nullptr;
            errno = 0;
            // Whole numbers are tried first because a double cannot hold every large integer:
            // "9007199254740993" stays exact here but would lose its last digit through
            // readNumber(). Text such as "2.7" stops strtoll at the point and is then read as a
            // double, giving 2.
            long long i = std::strtoll(string_.c_str(), &end, 10);
            if (!string_.empty() && end == string_.c_str() + string_.size() && errno == 0) return i;
            if (auto d = readNumber(string_)) return static_cast<long long>(*d);
            return fallback;
        }
        default:
            return fallback;
    }
}

int Value::asInt(int fallback) const {
    if (type_ != Type::Bool && type_ != Type::Int && type_ != Type::Double && type_ != Type::String)
        return fallback;
    long long v = asInt64(fallback);
    return static_cast<int>(v);
}

double Value::asDouble(double fallback) const {
    switch (type_) {
        case Type::Bool:
        case Type::Int:
            return static_cast<double>(int_);
        case Type::Double:
            return double_;
        case Type::String:
            if (auto d = readNumber(string_)) return *d;
            return fallback;
        default:
            return fallback;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::String:
            return string_;
        case Type::Bool:
            return int_ ? "true" : "false";
        case Type::Int:
            return std::to_string(int_);
        case Type::Double:
            return formatDouble(double_);
        default:
            return {};
    }
}

// --- containers ---

const ValueVector& Value::asVector() const {
    // One shared empty array serves every mismatch, so the returned reference stays valid and
    // callers can loop without checking the kind.
    static const ValueVector empty;
    return type_ == Type::Vector && vector_ ? *vector_ : empty;
}

const ValueMap& Value::asMap() const {
    static const ValueMap empty;
    return type_ == Type::Map && map_ ? *map_ : empty;
}

// A non-const Value picks this overload even when the caller only reads, and any other kind loses
// its content here. Read through a const reference to keep a value as it is.
ValueVector& Value::asVector() {
    if (type_ != Type::Vector || !vector_) {
        clear();
        type_ = Type::Vector;
        vector_ = std::make_unique<ValueVector>();
    }
    return *vector_;
}

ValueMap& Value::asMap() {
    if (type_ != Type::Map || !map_) {
        clear();
        type_ = Type::Map;
        map_ = std::make_unique<ValueMap>();
    }
    return *map_;
}

// The pointer leads to the stored member itself. Adding other keys keeps it valid; erasing the
// member or replacing the dictionary does not.
const Value* Value::find(const std::string& key) const {
    if (type_ != Type::Map || !map_) return nullptr;
    auto it = map_->find(key);
    return it == map_->end() ? nullptr : &it->second;
}

// Stricter than asString(): a member holding the integer 5 gives the fallback, not "5".
std::string Value::stringAt(const std::string& key, const std::string& fallback) const {
    const Value* v = find(key);
    return v && v->isString() ? v->string_ : fallback;
}

// Text is not converted, although asInt() alone would do so: a member "5" gives the fallback,
// while 7.9 gives 7 and true gives 1.
int Value::intAt(const std::string& key, int fallback) const {
    const Value* v = find(key);
    return v && (v->isNumber() || v->isBool()) ? v->asInt(fallback) : fallback;
}

double Value::doubleAt(const std::string& key, double fallback) const {
    const Value* v = find(key);
    return v && (v->isNumber() || v->isBool()) ? v->asDouble(fallback) : fallback;
}

bool Value::boolAt(const std::string& key, bool fallback) const {
    const Value* v = find(key);
    return v && (v->isBool() || v->isNumber()) ? v->asBool(fallback) : fallback;
}

std::size_t Value::size() const {
    if (type_ == Type::Vector && vector_) return vector_->size();
    if (type_ == Type::Map && map_) return map_->size();
    return 0;
}

bool Value::operator==(const Value& o) const {
    // Kinds are compared first, so integer 1, double 1.0 and true all differ from one another,
    // even though true and 1 both keep 1 in int_.
    if (type_ != o.type_) return false;
    switch (type_) {
        case Type::Null:
            return true;
        case Type::Bool:
        case Type::Int:
            return int_ == o.int_;
        case Type::Double:
            return double_ == o.double_;
        case Type::String:
            return string_ == o.string_;
        case Type::Vector:
            return asVector() == o.asVector();
        case Type::Map:
            return asMap() == o.asMap();
    }
    return false;
}

// --- JSON ---

namespace {

// Next code point of UTF-8 text; bad bytes read as U+FFFD.
unsigned nextCodePoint(std::string_view s, std::size_t& i) {
    // i must be inside the text on entry. It moves past the whole sequence on success but by a
    // single byte on an error, so the caller's loop advances either way and the following bytes
    // get their own try.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned c = byte(i);
    // Number of continuation bytes the lead byte announces. For E2 82 AC it is 2; the lead leaves
    // 0x2, and adding six bits from each of the others gives 0x82 and then 0x20AC.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && extra == 0) {
        ++i;
        return 0xFFFD;
    }
    unsigned cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    if (i + static_cast<std::size_t>(extra) >= s.size()) {  // cut short
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned b = byte(i + static_cast<std::size_t>(k));
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

void writeString(std::string& out, std::string_view s, bool asciiOnly) {
    out.push_back('"');
    std::size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out += buf;
                    } else {
                        out.push_back(static_cast<char>(c));
                    }
            }
            continue;
        }
        // Bytes of a longer sequence are all 0x80 or above, so copying them one by one keeps the
        // character whole and none is mistaken for a quote or a backslash.
        if (!asciiOnly) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        unsigned cp = nextCodePoint(s, i);
        char buf[16];
        if (cp >= 0x10000) {
            unsigned v = cp - 0x10000;
            std::snprintf(buf, sizeof buf, "\\u%04x\\u%04x", 0xD800 + (v >> 10), 0xDC00 + (v & 0x3FF));
        } else {
            std::snprintf(buf, sizeof buf, "\\u%04x", cp);
        }
        out += buf;
    }
    out.push_back('"');
}

void writeJson(std::string& out, const Value& v, bool asciiOnly) {
    switch (v.type()) {
        case Value::Type::Null:
            out += "null";
            return;
        case Value::Type::Bool:
            out += v.asBool() ? "true" : "false";
            return;
        case Value::Type::Int:
            out += std::to_string(v.asInt64());
            return;
        case Value::Type::Double: {
            double d = v.asDouble();
            // JSON has no infinity or NaN. The test must come before formatDouble(), which would
            // write such a number as 0.
            out += std::isfinite(d) ? formatDouble(d) : "null";
            return;
        }
        case Value::Type::String:
            writeString(out, v.asString(), asciiOnly);
            return;
        case Value::Type::Vector: {
            out.push_back('[');
            bool first = true;
            // v is const, so this picks the asVector() that leaves the value unchanged. Nested
            // items append to the same string, one recursion level per nesting level.
            for (const Value& item : v.asVector()) {
                if (!first) out.push_back(',');
                first = false;
                writeJson(out, item, asciiOnly);
            }
            out.push_back(']');
            return;
        }
        case Value::Type::Map: {
            out.push_back('{');
            bool first = true;
            for (const auto& [key, member] : v.asMap()) {
                if (!first) out.push_back(',');
                first = false;
                writeString(out, key, asciiOnly);
                out.push_back(':');
                writeJson(out, member, asciiOnly);
            }
            out.push_back('}');
            return;
        }
    }
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text, bool asciiOnly) {
    writeString(out, text, asciiOnly);
}

std::string Value::toJson(bool asciiOnly) const {
    std::string out;
    writeJson(out, *this, asciiOnly);
    return out;
}

}  // namespace engine
