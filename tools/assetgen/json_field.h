#pragma once

#include <string>
#include <variant>
#include <vector>

// A field value of a layout node or timeline key.
using JsonField = std::variant<bool, int, double, std::string, std::vector<double>>;
