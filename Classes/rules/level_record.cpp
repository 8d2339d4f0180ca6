#include "rules/level_record.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rules {

namespace {
template <typename Number>
std::optional<Number> parseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}
}  // namespace

std::optional<int> wholeNumber(const std::string& text) { return parseWhole<int>(text); }

#if __cpp_lib_to_chars >= 201611L
std::optional<double> decimalNumber(const std::string& text) { return parseWhole<double>(text); }
#else
// Without floating-point from_chars (the browser build's library): the C library's correctly
// rounded reading, kept to the forms from_chars reads.
std::optional<double> decimalNumber(const std::string& text) {
    if (text.empty() || text.find_first_of("xX+ \t\r\n\f\v") < text.find_first_of("eE")) return std::nullopt;
    errno = 0;
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    // Out of range is a result too large or too small to be other than infinite or zero.
    if ((errno == ERANGE && (std::isinf(value) || value == 0)) || stop != text.c_str() + text.size())
        return std::nullopt;
    return value;
}
#endif

std::optional<int> levelNumber(const LevelRecord& level) {
    if (level.attributes.empty()) return std::nullopt;
    return wholeNumber(level.attributes.front().value);
}

const LevelRecord* findLevel(const std::vector<LevelRecord>& levels, int number) {
    for (const LevelRecord& level : levels) {
        if (levelNumber(level) == number) return &level;
    }
    return nullptr;
}

}  // namespace rules
