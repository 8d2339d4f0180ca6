#pragma once

#include <string>
#include <string_view>

namespace engine {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// The code point at text[i]; advances i past it. Overlong forms, surrogates,
// values past U+10FFFF and cut sequences are not UTF-8: one replacement for
// the first byte.
char32_t nextCodePoint(std::string_view text, std::size_t& i);
void appendUtf8(std::string& out, char32_t cp);
// The text with every byte that is not UTF-8 replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace engine
