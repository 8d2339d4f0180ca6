/*
 * Reads and writes UTF-8 one code point at a time. nextCodePoint is strict and answers malformed
 * input with the replacement character, while appendUtf8 encodes what it is given without checking
 * it. validUtf8 chains the two, so bad bytes are replaced and the rest is unchanged. The index
 * given to nextCodePoint must be inside the text, and it moves on by at least one byte.
 */
#include "engine/platform/utf8.h"

namespace engine {
namespace {

bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    // C0 and C1 could only begin overlong forms, and F5 upwards only values beyond U+10FFFF, so
    // they get length 0 like a stray continuation byte.
    int length = lead < 0x80                    ? 1
                 : lead >= 0xC2 && lead <= 0xDF ? 2
                 : lead >= 0xE0 && lead <= 0xEF ? 3
                 : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                : 0;
    if (length == 1) return text[i++] & 0x7F;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return kReplacementCharacter;
    }
    // Keeps the lead's payload bits: for length 3 the mask is 0xFF >> 4, or 0x0F.
    char32_t cp = lead & (0xFF >> (length + 1));
    for (int k = 1; k < length; ++k) {
        if (!isContinuation(byte(i + k))) {
            // Skips only the lead, so the byte that broke the sequence is read afresh: E2 41 42
            // gives U+FFFD, "A", "B".
            ++i;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest value allowed for each length, indexed by it. E0 80 AF decodes to 0x2F, below
    // 0x800, and is refused as overlong.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacementCharacter;
    }
    i += length;
    return cp;
}

// Surrogates are written as three bytes like their neighbours, which modifiedUtf8FromUtf8 depends
// on. U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string validUtf8(std::string_view text) {
    std::string out;
    // Only a starting size: one bad byte becomes a three-byte replacement, so the result can be
    // longer than the input.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) appendUtf8(out, nextCodePoint(text, i));
    return out;
}

}  // namespace engine
