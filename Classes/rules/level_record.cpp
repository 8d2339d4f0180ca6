/*
 * Reads numbers from attribute text and finds levels by them. wholeNumber and wholeNumberFault
 * share one strict parser, ballCount builds on both to fall back with a reason, and findLevel goes
 * through levelNumber.
 */
#include "rules/level_record.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rules {

namespace {
// The number must fill the text: "12a" stops at the a and gives nothing although error stays
// clear. error is set only by from_chars, so callers can tell overflow from other failures.
template <typename Number>
std::optional<Number> parseWhole(std::string_view text, std::errc& error) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    error = result.ec;
    if (text.empty() || result.ec != std::errc{} || result.ptr != end) return std::nullopt;
    return value;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }
}  // namespace

std::optional<int> wholeNumber(std::string_view text) {
    std::errc error{};
    return parseWhole<int>(text, error);
}

std::string wholeNumberFault(std::string_view text) {
    std::errc error{};
    if (parseWhole<int>(text, error)) return "";
    return error == std::errc::result_out_of_range ? "out of range" : "not a whole number";
}

#if __cpp_lib_to_chars >= 201611L
std::optional<double> decimalNumber(const std::string& text) {
    std::errc error{};
    return parseWhole<double>(text, error);
}
#else
// Without floating-point from_chars (the browser build's library): the C library's correctly
// rounded reading, kept to the forms from_chars reads.
std::optional<double> decimalNumber(const std::string& text) {
    // Refuses these characters only ahead of an exponent: "+1" fails, while "1e+5" passes because
    // its plus comes after the e. Without either kind both searches give npos and the text goes
    // on.
    if (text.empty() || text.find_first_of("xX+ \t\r\n\f\v") < text.find_first_of("eE")) return std::nullopt;
    // strtod sets errno on a range error but does not clear it, so an old ERANGE would spoil the
    // test below.
    errno = 0;
    char* stop = nullptr;
    const double value = std::strtod(text.c_str(), &stop);
    // Out of range is a result too large or too small to be other than infinite or zero.
    if ((errno == ERANGE && (std::isinf(value) || value == 0)) || stop != text.c_str() + text.size())
        return std::nullopt;
    return value;
}
#endif

BallCount ballCount(std::optional<std::string_view> text) {
    if (!text) return {};
    const std::string fault = wholeNumberFault(*text);
    if (!fault.empty()) return {kDefaultBalls, "balls is " + quoted(*text) + ", " + fault};
    // An empty fault means the same text parsed, so the optional holds a value. "-3" gets this far
    // and then falls back to 99.
    const int balls = *wholeNumber(*text);
    if (balls < 0) return {kDefaultBalls, "balls is " + std::string(*text) + ", below 0"};
    return {balls, ""};
}

std::optional<int> levelNumber(const LevelRecord& level) {
    if (level.attributes.empty()) return std::nullopt;
    return wholeNumber(level.attributes.front().value);
}

const LevelRecord* findLevel(const std::vector<LevelRecord>& levels, int number) {
    for (const LevelRecord& level : levels) {
        // An empty optional never equals a number, so levels without a readable id are passed
        // over; among duplicates the first wins.
        if (levelNumber(level) == number) return &level;
    }
    return nullptr;
}

}  // namespace rules
