/*
 * Reads numbers strictly from attribute text and looks levels up by them, giving no value where
 * the text is not wholly a number.
 */
#include "rules/level_record.h"

#include <charconv>

namespace rules {

namespace {
template <typename Number>
std::optional<Number> parseWhole(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The number must use up the whole text: for an int "12" passes, while "12a", " 12" and "1.5"
    // do not, nor does a value out of range.
    if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}
}  // namespace

std::optional<int> wholeNumber(const std::string& text) { return parseWhole<int>(text); }

std::optional<double> decimalNumber(const std::string& text) { return parseWhole<double>(text); }

std::optional<int> levelNumber(const LevelRecord& level) {
    if (level.attributes.empty()) return std::nullopt;
    return wholeNumber(level.attributes.front().value);
}

const LevelRecord* findLevel(const std::vector<LevelRecord>& levels, int number) {
    for (const LevelRecord& level : levels) {
        // A level without a number equals no int, so it is passed over; of duplicates the first
        // wins. The pointer leads into the caller's vector.
        if (levelNumber(level) == number) return &level;
    }
    return nullptr;
}

}  // namespace rules
