/*
 * Converts text by decoding one character at a time and writing it out again in the other
 * encoding. Towards the Java VM, nextCodePoint does the strict decoding and characters beyond
 * U+FFFF are split into surrogates; on the way back, nextUnit yields UTF-16 units and the caller
 * joins the pairs. Both loops end on any input because either decoder moves the index by at least
 * one byte.
 */
#include "engine/jni/modified_utf8.h"

#include <cstdint>

#include "engine/platform/utf8.h"

namespace engine {
namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// One UTF-16 unit of modified UTF-8 at text[i] (one to three bytes); advances
// i past it. A malformed sequence gives a replacement for its first byte.
char16_t nextUnit(const std::string& text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // A raw zero byte matches no branch here and ends as a replacement, since modified UTF-8
    // writes U+0000 as C0 80.
    if (lead < 0x80 && lead != 0) return static_cast<char16_t>(text[i++]);
    if ((lead & 0xE0) == 0xC0 && i + 1 < text.size() && isContinuation(byte(i + 1))) {
        char16_t unit = static_cast<char16_t>(((lead & 0x1F) << 6) | (byte(i + 1) & 0x3F));
        // Only C0 80 may stand for a value below 0x80.
        if (unit >= 0x80 || unit == 0) {
            i += 2;
            return unit;
        }
    } else if ((lead & 0xF0) == 0xE0 && i + 2 < text.size() && isContinuation(byte(i + 1)) &&
               isContinuation(byte(i + 2))) {
        char16_t unit =
            static_cast<char16_t>(((lead & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F));
        // An overlong form falls through to the one-byte skip, and its continuation bytes are then
        // replaced one by one: E0 80 80 gives three U+FFFD.
        if (unit >= 0x800) {
            i += 3;
            return unit;
        }
    }
    ++i;
    return static_cast<char16_t>(kReplacementCharacter);
}

bool isHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string modifiedUtf8FromUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = nextCodePoint(utf8, i);
        if (cp == 0) {
            out += "\xC0\x80";
        } else if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, so the units are D83D and DE00, written as ED A0 BD ED B8 80.
            // This needs appendUtf8 to let surrogates through.
            appendUtf8(out, 0xD800 + ((cp - 0x10000) >> 10));
            appendUtf8(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            appendUtf8(out, cp);
        }
    }
    return out;
}

std::string utf8FromModifiedUtf8(const std::string& modified) {
    std::string out;
    out.reserve(modified.size());
    for (std::size_t i = 0; i < modified.size();) {
        char32_t unit = nextUnit(modified, i);
        if (isHighSurrogate(unit)) {
            // Looks ahead on a copy of the index, so a unit that is no low surrogate is decoded
            // again on the next pass and not lost.
            std::size_t after = i;
            char32_t low = after < modified.size() ? nextUnit(modified, after) : 0;
            if (isLowSurrogate(low)) {
                i = after;
                appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        // A surrogate without its partner has no UTF-8 form.
        appendUtf8(out, isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacementCharacter : unit);
    }
    return out;
}

}  // namespace engine
