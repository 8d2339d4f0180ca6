/*
 * Turns text into a number only if the whole text is one and it lies in range or is finite;
 * otherwise the result is empty.
 */
#include "platform/desktop/text_numbers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "rules/level_record.h"

namespace desktop {
namespace {

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars skips no blanks and takes no plus sign. For "12x" it stops at the x, short of the
    // end.
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<long long> parseInteger(std::string_view text, long long min, long long max) {
    auto value = parseWhole<long long>(text);
    if (!value || *value < min || *value > max) return std::nullopt;
    return value;
}

std::optional<double> parseReal(std::string_view text) {
    auto value = rules::decimalNumber(std::string(text));
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace desktop
