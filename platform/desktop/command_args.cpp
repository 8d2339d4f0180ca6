/*
 * Turns a command's text arguments into checked numbers, leaving the reason for a refusal in the
 * error text. The index is not checked here, so callers must compare it with size() first.
 */
#include "platform/desktop/command_args.h"

#include <cstdio>

#include "platform/desktop/text_numbers.h"

namespace desktop {
namespace {

// %g drops trailing zeros: 100000 reads "100000", where std::to_string would give "100000.000000".
std::string shortText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::optional<double> CommandArgs::real(std::size_t i, const char* what) {
    auto value = parseReal(args_[i]);
    if (!value) fail(std::string(what) + " must be a number, not \"" + args_[i] + "\"");
    return value;
}

std::optional<double> CommandArgs::real(std::size_t i, const char* what, double min, double max) {
    auto value = real(i, what);
    // An empty value already has its "must be a number" message, which the range message must not
    // replace.
    if (!value || (*value >= min && *value <= max)) return value;
    fail(std::string(what) + " must be from " + shortText(min) + " to " + shortText(max) + ", not \"" +
         args_[i] + "\"");
    return std::nullopt;
}

std::optional<long long> CommandArgs::integer(std::size_t i, const char* what, long long min, long long max) {
    auto value = parseInteger(args_[i], min, max);
    if (!value)
        fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
             std::to_string(max) + ", not \"" + args_[i] + "\"");
    return value;
}

std::optional<engine::Vec2> CommandArgs::point(std::size_t i) {
    auto x = real(i, "X", -kPointReach, kPointReach);
    // Y is read only after a good X, so the error names the first bad argument.
    auto y = x ? real(i + 1, "Y", -kPointReach, kPointReach) : std::nullopt;
    if (!y) return std::nullopt;
    return engine::Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

bool CommandArgs::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

}  // namespace desktop
