#pragma once

#include <optional>
#include <string_view>

namespace desktop {

// Whole-text number parsing for command lines and scripts: "12x", " 3" or
// "nan" are not numbers.
std::optional<long long> parseInteger(std::string_view text, long long min, long long max);
std::optional<double> parseReal(std::string_view text);

}  // namespace desktop
