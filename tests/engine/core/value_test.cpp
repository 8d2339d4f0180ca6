/*
 * Checks the value type that holds null, bool, number, text, list or map: how each kind reads as
 * the others, that copies are independent, that writing access changes the kind, and how values
 * are written as JSON. Reads that cannot convert give a default instead of failing.
 */
#include "engine/core/value.h"

#include <gtest/gtest.h>

#include "tests/json_value.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

TEST(ValueTest, KindsAndConversions) {
    struct Case {
        Value v;
        Value::Type type;
        bool b;
        int i;
        double d;
        std::string s;
    };
    // Text converts by its content: "12" reads as 12 and true, while "false" and "x" read as false
    // and 0. A float is widened first, so 0.1f prints the digits of its double value. Lists and
    // maps do not convert.
    const Case cases[] = {
        {Value(), Value::Type::Null, false, 0, 0, ""},
        {Value(true), Value::Type::Bool, true, 1, 1, "true"},
        {Value(42), Value::Type::Int, true, 42, 42, "42"},
        {Value(7u), Value::Type::Int, true, 7, 7, "7"},
        {Value(2.5), Value::Type::Double, true, 2, 2.5, "2.5"},
        {Value(0.1f), Value::Type::Double, true, 0, static_cast<double>(0.1f), "0.10000000149011612"},
        {Value("12"), Value::Type::String, true, 12, 12, "12"},
        {Value(std::string("x")), Value::Type::String, false, 0, 0, "x"},
        {Value("false"), Value::Type::String, false, 0, 0, "false"},
        {Value(ValueVector{1, 2}), Value::Type::Vector, false, 0, 0, ""},
        {Value(ValueMap{{"a", 1}}), Value::Type::Map, false, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.v.type(), c.type);
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_DOUBLE_EQ(c.v.asDouble(), c.d);
        EXPECT_EQ(c.v.asString(), c.s);
    }
    EXPECT_EQ(Value("abc").asInt(-1), -1);
}

TEST(ValueTest, CopiesAreDeep) {
    Value a(ValueMap{{"list", ValueVector{1, "two"}}});
    Value b = a;
    b.asMap()["list"].asVector().push_back(3);
    EXPECT_EQ(a.find("list")->size(), 2u);
    EXPECT_EQ(b.find("list")->size(), 3u);
    EXPECT_FALSE(a == b);
    b = a;
    EXPECT_TRUE(a == b);
    Value moved = std::move(b);
    EXPECT_TRUE(moved == a);
}

TEST(ValueTest, BuildingChangesTheKind) {
    Value v;
    // asMap on a value of another kind replaces it with an empty map, so a null can be built up in
    // place and the 5 below is lost.
    v.asMap()["name"] = "dragon";
    v.asMap()["level"] = 3;
    EXPECT_TRUE(v.isMap());
    EXPECT_EQ(v.stringAt("name"), "dragon");
    EXPECT_EQ(v.intAt("level"), 3);
    // asString would turn the number into text, but stringAt does not convert and gives the
    // default.
    EXPECT_EQ(v.stringAt("level", "none"), "none");  // not text
    EXPECT_EQ(v.intAt("missing", 9), 9);
    EXPECT_EQ(v.find("missing"), nullptr);
    EXPECT_TRUE(Value(5).asMap().empty());
}

TEST(ValueTest, WritesCompactJson) {
    Value v(ValueMap{{"b", ValueVector{1, 2.5, false, Value()}}, {"a", "t\"\n"}});
    // Map keys come out sorted: b was given first, but a is written first.
    EXPECT_EQ(v.toJson(), R"({"a":"t\"\n","b":[1,2.5,false,null]})");
    Value text("\xe4\xb8\xad\xf0\x9f\x98\x80");
    // The second character lies beyond 16 bits and needs two escapes, a surrogate pair, which
    // parsing must join again.
    EXPECT_EQ(text.toJson(true), R"("\u4e2d\ud83d\ude00")");
    EXPECT_EQ(text.toJson(false), "\"\xe4\xb8\xad\xf0\x9f\x98\x80\"");
    EXPECT_TRUE(testjson::parse(text.toJson(true)) == text);
}
