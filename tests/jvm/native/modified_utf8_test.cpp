/*
 * Checks the conversion between standard UTF-8 and the form Java uses, where NUL takes two bytes
 * and a character beyond the basic plane is written as two surrogates of three bytes each, so four
 * bytes become six. One table goes through both functions; the broken inputs have a table for each
 * direction.
 */
#include "engine/jni/modified_utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The fields keep their meaning in every table: going from Java, modified is the input and utf8
// the expected result.
struct Case {
    const char* what;
    std::string utf8;
    std::string modified;
};

// Both directions: text that survives the trip exactly.
TEST(ModifiedUtf8, ConvertsBothWaysAndBack) {
    const Case cases[] = {
        {"ASCII", "{\"a\":1}", "{\"a\":1}"},
        {"empty", "", ""},
        {"two bytes", "Zo\xc3\xab", "Zo\xc3\xab"},
        {"three bytes", "\xe9\xbe\x8d", "\xe9\xbe\x8d"},
        {"the last of the basic plane", "\xef\xbf\xbf", "\xef\xbf\xbf"},
        {"beyond it: two surrogates", "\xf0\x9f\x90\x89", "\xed\xa0\xbd\xed\xb0\x89"},
        {"the very last character", "\xf4\x8f\xbf\xbf", "\xed\xaf\xbf\xed\xbf\xbf"},
        {"NUL inside", std::string("a\0b", 3),
         "a\xc0\x80"
         "b"},
        {"mixed", "x\xf0\x9f\x90\x89y\xc3\xa9", "x\xed\xa0\xbd\xed\xb0\x89y\xc3\xa9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(modifiedUtf8FromUtf8(c.utf8), c.modified);
        EXPECT_EQ(utf8FromModifiedUtf8(c.modified), c.utf8);
    }
}

// Broken text in either direction becomes U+FFFD, never a broken string.
TEST(ModifiedUtf8, ReplacesWhatIsNotValid) {
    const std::string r = "\xef\xbf\xbd";
    // Each byte that cannot be used gives its own replacement, so a sequence cut after two bytes
    // gives two.
    const Case toJava[] = {
        {"a lone continuation byte", "a\x80z", "a" + r + "z"},
        {"a cut sequence at the end", "a\xe9\xbe", "a" + r + r},
        {"an overlong slash", "\xc0\xaf", r + r},
        {"an overlong three-byte form", "\xe0\x80\xaf", r + r + r},
        {"a surrogate written as UTF-8", "\xed\xa0\x80", r + r + r},
        {"past U+10FFFF", "\xf4\x90\x80\x80", r + r + r + r},
    };
    for (const Case& c : toJava) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(modifiedUtf8FromUtf8(c.utf8), c.modified);
    }
    // An unpaired surrogate is well formed as three bytes, so it gives one replacement; the
    // four-byte form gives one per byte.
    const Case fromJava[] = {
        {"a lone high surrogate", "a" + r + "z", "a\xed\xa0\xbdz"},
        {"a lone low surrogate", r, "\xed\xb0\x89"},
        {"two high surrogates", r + r, "\xed\xa0\xbd\xed\xa0\xbd"},
        {"a four-byte form, which the VM never writes", r + r + r + r, "\xf0\x9f\x90\x89"},
        {"an overlong ASCII letter", r + r, "\xc1\x81"},
    };
    for (const Case& c : fromJava) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8FromModifiedUtf8(c.modified), c.utf8);
    }
}

}  // namespace
}  // namespace engine
