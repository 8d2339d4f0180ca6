/*
 * Converts a tagged setting into the type a caller asks for, with an empty optional when it does
 * not convert. Most conversions to bool, int and float pass through number(), which yields a
 * finite double or nothing, and then apply the target's own range rule; asString() goes the other
 * way with the shortest text that reads back the same. The helpers readDecimal() and
 * shortestText() exist in two forms, chosen by whether the library converts floating point itself,
 * and a change to one form needs its match in the other.
 */
#include "engine/store/stored_value.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <type_traits>

namespace engine {
namespace {

// For " 42\n" the first kept index is 1 and the last 2, so 2 - 1 + 1 = 2 characters remain. Text
// of only blanks gives an empty string.
std::string trimmed(const std::string& s) {
    const char* space = " \t\r\n";
    auto first = s.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::string lowered(std::string s) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

#if __cpp_lib_to_chars >= 201611L
std::optional<double> readDecimal(const std::string& s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up: "12px" stops at the p and is refused.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Shortest text that reads back as the same number; floats stay short.
template <class T>
std::string shortestText(T v) {
    std::array<char, 32> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v);
    // to_chars writes no terminating zero, so the string is cut at end.
    return ec == std::errc() ? std::string(buf.data(), end) : std::string();
}
#else
// A library without floating-point from_chars/to_chars (the browser build's): the C
// library's correctly rounded conversions, kept to the forms from_chars reads.
std::optional<double> readDecimal(const std::string& s) {
    // Refuses a hex mark, plus sign or blank ahead of the exponent. "+5" fails as 0 is less than
    // npos, while "1e+5" passes because its plus, at 2, follows the e at 1.
    if (s.find_first_of("xX+ \t\r\n") < s.find_first_of("eE")) return std::nullopt;
    // strtod sets errno on a range error but does not clear it on success.
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    // Out of range is a result too large or too small to be other than infinite or zero.
    if ((errno == ERANGE && (std::isinf(v) || v == 0)) || end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// Parses at T's own width: "0.1" read as a double differs from 0.1f widened, so a float has to be
// compared through strtof.
template <class T>
T readBack(const char* text) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr);
    else
        return std::strtod(text, nullptr);
}

// The fewest significant digits that read back as the same number.
template <class T>
std::string shortestText(T v) {
    std::array<char, 40> buf{};
    // max_digits10 is 9 for float and 17 for double, enough for the last round to read back
    // exactly. For 0.1f the first round already gives "0.1" and stops.
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        std::snprintf(buf.data(), buf.size(), "%.*g", digits, static_cast<double>(v));
        if (readBack<T>(buf.data()) == v) break;
    }
    return buf.data();
}
#endif

std::optional<double> parseNumber(const std::string& raw) {
    std::string s = trimmed(raw);
    if (s.empty()) return std::nullopt;
    std::optional<double> v = readDecimal(s);
    // The readers accept words such as "inf" and "nan", which are turned away here.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> StoredValue::number() const {
    switch (type_) {
        case StoredType::Bool:
        case StoredType::Int:
            return static_cast<double>(integer_);
        case StoredType::Float:
            return std::isfinite(real_) ? std::optional<double>(real_) : std::nullopt;
        case StoredType::String:
            return parseNumber(text_);
    }
    return std::nullopt;
}

std::optional<bool> StoredValue::asBool() const {
    // The words match in any letter case; other text must be a number, so "0" is false, "2" is
    // true and "yes" does not convert.
    if (type_ == StoredType::String) {
        std::string word = lowered(trimmed(text_));
        if (word == "true") return true;
        if (word == "false") return false;
    }
    auto n = number();
    if (!n) return std::nullopt;
    return *n != 0;
}

std::optional<int> StoredValue::asInt() const {
    // Compared as integers, since a database row can hold 64 bits: 2147483648 does not convert.
    if (type_ == StoredType::Bool || type_ == StoredType::Int) {
        if (integer_ < std::numeric_limits<int>::min() || integer_ > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(integer_);
    }
    // The bounds lie one beyond the int range because truncation comes after the test:
    // 2147483647.9 becomes 2147483647, but 2147483648.0 is refused.
    auto n = number();
    // Fractions truncate toward zero; what no int can hold does not convert.
    if (!n || *n <= std::numeric_limits<int>::min() - 1.0 || *n >= std::numeric_limits<int>::max() + 1.0)
        return std::nullopt;
    return static_cast<int>(*n);
}

std::optional<float> StoredValue::asFloat() const {
    auto n = number();
    // Checked before the cast, which is undefined for a double outside float's range.
    if (!n || std::fabs(*n) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*n);
}

std::string StoredValue::asString() const {
    switch (type_) {
        case StoredType::Bool:
            return integer_ != 0 ? "true" : "false";
        case StoredType::Int:
            return std::to_string(integer_);
        case StoredType::Float:
            // Narrowed first so that 0.1f, held as a slightly different double, prints as "0.1". A
            // value beyond float's range is printed as a double.
            if (auto f = asFloat()) return shortestText(*f);
            return shortestText(real_);
        case StoredType::String:
            return text_;
    }
    return {};
}

// These names are what the type column holds, so renaming one makes rows already stored under it
// read as absent.
const char* StoredValue::typeName(StoredType type) {
    switch (type) {
        case StoredType::Bool:
            return "bool";
        case StoredType::Int:
            return "int";
        case StoredType::Float:
            return "float";
        case StoredType::String:
            return "string";
    }
    return "";
}

std::optional<StoredType> StoredValue::typeNamed(const std::string& name) {
    // Matches exactly, letter case included, against typeName(), so the spellings live in one
    // place. A new type must join this list to be readable.
    for (StoredType t : {StoredType::Bool, StoredType::Int, StoredType::Float, StoredType::String})
        if (name == typeName(t)) return t;
    return std::nullopt;
}

}  // namespace engine
