#include "rules/float_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace rules {
namespace {

// Only the correctly rounded result is the same on every CPU; a wider type gives it.
TEST(FloatMath, EveryArgumentTheAimMeetsGivesTheCorrectlyRoundedResult) {
    struct Case {
        const char* name;
        std::function<float(float)> ours;
        std::function<long double(long double)> wide;
        float from, to;
    };
    // The cannon's whole turn (radians), the ratios its aim divides, and points all round.
    const Case cases[] = {
        {"tan", tanOf, [](long double x) { return std::tan(x); }, -1.31f, 1.31f},
        {"atan", atanOf, [](long double x) { return std::atan(x); }, -40.0f, 40.0f},
        {"atan2", [](float a) { return atan2Of(std::sin(a) * 700, std::cos(a) * 700); },
         [](long double a) {
             const float y = std::sin(static_cast<float>(a)) * 700, x = std::cos(static_cast<float>(a)) * 700;
             return std::atan2(static_cast<long double>(y), static_cast<long double>(x));
         },
         -3.14f, 3.14f},
    };
    constexpr int kSamples = 20000;
    for (const Case& c : cases) {
        for (int i = 0; i <= kSamples; ++i) {
            const float x = c.from + (c.to - c.from) * static_cast<float>(i) / kSamples;
            const float expected = static_cast<float>(c.wide(x));
            ASSERT_EQ(c.ours(x), expected) << c.name << " of " << std::hexfloat << x;
        }
    }
}

}  // namespace
}  // namespace rules
