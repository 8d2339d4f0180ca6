/*
 * Turns a command's words into numbers; a typed read gives a value or stores a message quoting the
 * rejected text. Indexes go straight to the vector, so the caller must have checked size() first.
 */
#include "platform/desktop/command_args.h"

#include "platform/desktop/text_numbers.h"

namespace desktop {

std::optional<double> CommandArgs::real(std::size_t i, const char* what) {
    auto value = parseReal(args_[i]);
    if (!value) fail(std::string(what) + " must be a number, not \"" + args_[i] + "\"");
    return value;
}

std::optional<long long> CommandArgs::integer(std::size_t i, const char* what, long long min, long long max) {
    auto value = parseInteger(args_[i], min, max);
    if (!value)
        fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
             std::to_string(max) + ", not \"" + args_[i] + "\"");
    return value;
}

std::optional<engine::Vec2> CommandArgs::point(std::size_t i) {
    auto x = real(i, "X");
    // Y is read only after a good X, so the message kept is about the first bad argument.
    auto y = x ? real(i + 1, "Y") : std::nullopt;
    if (!y) return std::nullopt;
    return engine::Vec2(static_cast<float>(*x), static_cast<float>(*y));
}

bool CommandArgs::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

}  // namespace desktop
