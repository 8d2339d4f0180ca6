/*
 * A table of bool, int, float and string values is read back as each of the four types, and rows
 * with oversized numbers are then built with fromRow. Text is available for each value; the other
 * three readings come back empty when the value does not fit or cannot be parsed.
 */
#include "engine/store/stored_value.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

// An empty optional means that the conversion is refused.
struct Conversion {
    StoredValue from;
    std::optional<bool> asBool;
    std::optional<int> asInt;
    std::optional<float> asFloat;
    std::string asString;
};

TEST(StoredValueTest, ConvertsBetweenTypes) {
    // Fractions are cut toward zero, so -0.5 reads as 0, yet it is true because it is not zero.
    // Range is judged per target: 2147483648 is one past the largest int but fits a float, while
    // 1e40 fits neither and still counts as true. Blanks around " 2.5 " do not stop the parse, but
    // trailing letters in 12abc do.
    const Conversion cases[] = {
        {StoredValue::ofBool(true), true, 1, 1.0f, "true"},
        {StoredValue::ofBool(false), false, 0, 0.0f, "false"},
        {StoredValue::ofInt(42), true, 42, 42.0f, "42"},
        {StoredValue::ofInt(0), false, 0, 0.0f, "0"},
        {StoredValue::ofInt(-7), true, -7, -7.0f, "-7"},
        {StoredValue::ofFloat(2.75f), true, 2, 2.75f, "2.75"},
        {StoredValue::ofFloat(-0.5f), true, 0, -0.5f, "-0.5"},
        {StoredValue::ofFloat(0.1f), true, 0, 0.1f, "0.1"},
        {StoredValue::ofFloat(3e9f), true, std::nullopt, 3e9f, "3e+09"},
        {StoredValue::ofString("17"), true, 17, 17.0f, "17"},
        {StoredValue::ofString(" 2.5 "), true, 2, 2.5f, " 2.5 "},
        {StoredValue::ofString("0"), false, 0, 0.0f, "0"},
        {StoredValue::ofString("True"), true, std::nullopt, std::nullopt, "True"},
        {StoredValue::ofString("false"), false, std::nullopt, std::nullopt, "false"},
        {StoredValue::ofString("abc"), std::nullopt, std::nullopt, std::nullopt, "abc"},
        {StoredValue::ofString(""), std::nullopt, std::nullopt, std::nullopt, ""},
        {StoredValue::ofString("12abc"), std::nullopt, std::nullopt, std::nullopt, "12abc"},
        {StoredValue::ofString("nan"), std::nullopt, std::nullopt, std::nullopt, "nan"},
        {StoredValue::ofString("1e40"), true, std::nullopt, std::nullopt, "1e40"},
        {StoredValue::ofString("-2147483648"), true, -2147483648, -2147483648.0f, "-2147483648"},
        {StoredValue::ofString("2147483648"), true, std::nullopt, 2147483648.0f, "2147483648"},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(std::string(StoredValue::typeName(c.from.type())) + " '" + c.from.asString() + "'");
        EXPECT_EQ(c.from.asBool(), c.asBool);
        EXPECT_EQ(c.from.asInt(), c.asInt);
        EXPECT_EQ(c.from.asFloat(), c.asFloat);
        EXPECT_EQ(c.from.asString(), c.asString);
    }
}

TEST(StoredValueTest, RowsOutsideTheRangeOfTheirTypeDoNotConvert) {
    // 2 to the 40th is too large for an int, but not zero, so it still reads as true.
    StoredValue huge = StoredValue::fromRow(StoredType::Int, int64_t{1} << 40, 0, "");
    EXPECT_EQ(huge.asInt(), std::nullopt);
    EXPECT_EQ(huge.asBool(), true);
    StoredValue beyondFloat = StoredValue::fromRow(StoredType::Float, 0, 1e300, "");
    EXPECT_EQ(beyondFloat.asFloat(), std::nullopt);
    EXPECT_EQ(beyondFloat.asInt(), std::nullopt);
    // The text shows that the value is held as a double although it exceeds a float's range.
    EXPECT_EQ(beyondFloat.asString(), "1e+300");
}

}  // namespace
}  // namespace engine
