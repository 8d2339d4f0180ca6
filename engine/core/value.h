#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
// Ordered by key, so walks and dumps come out the same every run.
using ValueMap = std::map<std::string, Value>;

// A value of one of a few kinds: nothing, a boolean, an integer, a number, a
// text, an array of values or a dictionary of values by name. Copies are deep.
// Used for host-message parameters and for writing JSON.
class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Vector, Map };

    Value() = default;
    Value(std::nullptr_t) {}                               // NOLINT: implicit by design
    Value(bool b) : type_(Type::Bool), int_(b ? 1 : 0) {}  // NOLINT
    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) Value(T i)
        : type_(Type::Int), int_(static_cast<long long>(i)) {}            // NOLINT
    Value(double d) : type_(Type::Double), double_(d) {}                  // NOLINT
    Value(const char* s) : type_(Type::String), string_(s ? s : "") {}    // NOLINT
    Value(std::string s) : type_(Type::String), string_(std::move(s)) {}  // NOLINT
    Value(std::string_view s) : type_(Type::String), string_(s) {}        // NOLINT
    Value(ValueVector v);                                                 // NOLINT
    Value(ValueMap m);                                                    // NOLINT

    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    Type type() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }
    bool isBool() const { return type_ == Type::Bool; }
    bool isInt() const { return type_ == Type::Int; }
    bool isDouble() const { return type_ == Type::Double; }
    // Int or Double.
    bool isNumber() const { return type_ == Type::Int || type_ == Type::Double; }
    bool isString() const { return type_ == Type::String; }
    bool isVector() const { return type_ == Type::Vector; }
    bool isMap() const { return type_ == Type::Map; }

    // Conversions between the scalar kinds: numbers and booleans from each
    // other and from text that reads as one; anything else gives the default.
    bool asBool(bool fallback = false) const;
    int asInt(int fallback = 0) const;
    long long asInt64(long long fallback = 0) const;
    double asDouble(double fallback = 0) const;
    float asFloat(float fallback = 0) const { return static_cast<float>(asDouble(fallback)); }
    // Text as it is; numbers and booleans written out; "" for the rest.
    std::string asString() const;

    // The array or dictionary; an empty one for other kinds.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;
    // For building: a value of another kind becomes an empty array or dictionary.
    ValueVector& asVector();
    ValueMap& asMap();

    // Dictionary member, or null when this is no dictionary or has no such key.
    const Value* find(const std::string& key) const;
    // The member's text, or the fallback when absent or not text.
    std::string stringAt(const std::string& key, const std::string& fallback = {}) const;
    int intAt(const std::string& key, int fallback = 0) const;
    double doubleAt(const std::string& key, double fallback = 0) const;
    bool boolAt(const std::string& key, bool fallback = false) const;
    // Array or dictionary size; 0 for the rest.
    std::size_t size() const;

    bool operator==(const Value& o) const;

    // Compact JSON. With asciiOnly, every non-ASCII character becomes a \u escape.
    std::string toJson(bool asciiOnly = false) const;

private:
    void clear();
    void copyFrom(const Value& o);

    Type type_ = Type::Null;
    long long int_ = 0;
    double double_ = 0;
    std::string string_;
    std::unique_ptr<ValueVector> vector_;
    std::unique_ptr<ValueMap> map_;
};

// Appends text as a quoted JSON string; with asciiOnly every non-ASCII
// character becomes a \u escape.
void appendJsonString(std::string& out, std::string_view text, bool asciiOnly = false);

}  // namespace engine
