/*
 * Formats into a 32-byte buffer, which keeps at most 31 characters.
 */
#include "utils/Numbered.h"

#include <cstdio>

std::string numbered(const char* format, int n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}
