/*
 * Checks that parseJson fills a rapidjson document and returns no error, or returns a message with
 * the byte position and leaves the document null. Texts at the depth limit, just past it and far
 * past it are built by small helpers.
 */
#include "engine/core/json_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::kMostJsonDepth;

std::string nested(unsigned depth, char open, const std::string& inside = "") {
    const std::string close = open == '[' ? "]" : "}";
    std::string text;
    // The innermost object gets no key, so the text stays valid: nested(3, '{') gives
    // {"a":{"a":{}}}.
    for (unsigned i = 0; i < depth; ++i) text += open == '[' ? "[" : (i + 1 < depth ? "{\"a\":" : "{");
    text += inside;
    for (unsigned i = 0; i < depth; ++i) text += close;
    return text;
}

std::string repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += part;
    return text;
}

TEST(JsonReaderTest, NestingIsReadUpToTheLimitAndRefusedBeyond) {
    struct Case {
        std::string text;
        const char* error;  // null: read
    };
    // With 200 levels at bytes 0 to 199, the next bracket is refused at byte 200. In the mixed
    // case the array is level 1 and each object takes 5 bytes, so the 200th object, level 201,
    // opens at 1 + 199 * 5 = 996.
    const Case cases[] = {
        {nested(kMostJsonDepth, '['), nullptr},
        {nested(kMostJsonDepth, '{'), nullptr},
        {nested(kMostJsonDepth + 1, '['), "nested deeper than 200 levels at byte 200"},
        {nested(kMostJsonDepth + 1, '{'), "nested deeper than 200 levels"},
        // Far beyond what a recursive reader's stack would take; unclosed too.
        {std::string(150'000, '['), "nested deeper than 200 levels at byte 200"},
        {"[" + repeated("{\"a\":", 100'000), "nested deeper than 200 levels at byte 996"},
        // Brackets inside a string open nothing.
        {"[\"" + std::string(10'000, '[') + "\"]", nullptr},
        {"{\"a\": }", "Invalid value. at byte 6"},
        {"", "The document is empty. at byte 0"},
        {"[1] 2", "The document root must not be followed by other values. at byte 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        rapidjson::Document doc;
        std::optional<std::string> error = engine::parseJson(doc, c.text);
        if (!c.error) {
            EXPECT_EQ(error, std::nullopt);
            EXPECT_TRUE(doc.IsArray() || doc.IsObject());
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_NE(error->find(c.error), std::string::npos) << *error;
        // Nothing read before the fault may remain in the document.
        EXPECT_TRUE(doc.IsNull());
    }
}

TEST(JsonReaderTest, ValuesArriveAsTheDocumentWouldReadThem) {
    rapidjson::Document doc;
    ASSERT_EQ(
        engine::parseJson(doc, R"({"i":-3,"u":4000000000,"d":0.5,"s":"x\u00e9","b":true,"n":null,"a":[[]]})"),
        std::nullopt);
    EXPECT_EQ(doc["i"].GetInt(), -3);
    // Too large for an int, so it must arrive as unsigned.
    EXPECT_EQ(doc["u"].GetUint(), 4000000000u);
    EXPECT_EQ(doc["d"].GetDouble(), 0.5);
    EXPECT_STREQ(doc["s"].GetString(), "x\xc3\xa9");
    EXPECT_TRUE(doc["b"].GetBool());
    EXPECT_TRUE(doc["n"].IsNull());
    EXPECT_EQ(doc["a"][0].Size(), 0u);
}

}  // namespace
