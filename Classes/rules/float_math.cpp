/*
 * Widens each argument to double, calls the double function and narrows the result to float.
 */
#include "rules/float_math.h"

#include <cmath>

namespace rules {

float tanOf(float radians) { return static_cast<float>(std::tan(static_cast<double>(radians))); }

float atanOf(float x) { return static_cast<float>(std::atan(static_cast<double>(x))); }

// y comes first, as in std::atan2; atan2Of(1, -1) is about 2.356.
float atan2Of(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}

}  // namespace rules
