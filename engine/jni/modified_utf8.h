#pragma once

#include <string>

namespace engine {

// The Java VM's string encoding differs from UTF-8 in two ways: a character
// beyond U+FFFF is its two UTF-16 surrogates, three bytes each, and U+0000 is
// the two bytes C0 80. Bytes that are not valid UTF-8 (or not valid modified
// UTF-8 coming back) become U+FFFD, so neither side ever sees a broken text.
std::string modifiedUtf8FromUtf8(const std::string& utf8);
std::string utf8FromModifiedUtf8(const std::string& modified);

}  // namespace engine
