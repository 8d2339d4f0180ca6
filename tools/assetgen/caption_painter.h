#pragma once

#include <string>

#include "picture.h"
#include "rgb.h"

// Words and digits as coloured text pictures with a thick outline.
class CaptionPainter {
public:
    enum class DigitStyle { White, Yellow, Level };

    static Paint caption(std::string text, Rgb top, Rgb bottom, Rgb stroke);
    static Paint lines(std::string first, std::string second, Rgb colour, Rgb stroke);
    // A short line of white words on a dark plate, readable over any picture.
    static Paint note(std::string text);
    static Paint digit(char c, DigitStyle style);
    static Paint groupMark(DigitStyle style);
    // Cells of "0".."9" side by side.
    static Paint digitStrip(DigitStyle style);
};
