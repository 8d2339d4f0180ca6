#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class StoredType { Bool, Int, Float, String };

// One stored setting: its type tag and the value written under it. Reads of
// another type convert: numbers and bools into each other (bool as 0/1), text
// parsed; a value that does not convert gives nothing.
class StoredValue {
public:
    static StoredValue ofBool(bool v) { return StoredValue(StoredType::Bool, v ? 1 : 0, 0, {}); }
    static StoredValue ofInt(int v) { return StoredValue(StoredType::Int, v, 0, {}); }
    static StoredValue ofFloat(float v) { return StoredValue(StoredType::Float, 0, v, {}); }
    static StoredValue ofString(std::string v) { return StoredValue(StoredType::String, 0, 0, std::move(v)); }
    // A database row: integer, real or text column read by the tag's kind.
    static StoredValue fromRow(StoredType type, int64_t integer, double real, std::string text) {
        return StoredValue(type, integer, real, std::move(text));
    }

    StoredType type() const { return type_; }
    int64_t integer() const { return integer_; }
    double real() const { return real_; }
    const std::string& text() const { return text_; }

    std::optional<bool> asBool() const;
    std::optional<int> asInt() const;
    std::optional<float> asFloat() const;
    std::string asString() const;

    static const char* typeName(StoredType type);
    static std::optional<StoredType> typeNamed(const std::string& name);

private:
    StoredValue(StoredType type, int64_t integer, double real, std::string text)
        : type_(type), integer_(integer), real_(real), text_(std::move(text)) {}
    // The value as a number, if it is one (text parsed whole).
    std::optional<double> number() const;

    StoredType type_;
    int64_t integer_;
    double real_;
    std::string text_;
};

}  // namespace engine
