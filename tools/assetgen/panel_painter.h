/*
 * Declares factories for Paint functions: the arguments fix colours, text and state here, while
 * the size comes with each later call.
 */
#pragma once

#include <string>

#include "picture.h"
#include "rgb.h"

// Popup boards, map buttons, stars, coins and banners.
class PanelPainter {
public:
    static Paint board(Rgb frame);
    static Paint mapButton(Rgb c, bool locked);
    static Paint star(bool filled);
    static Paint coin();
    static Paint coinTag();
    static Paint ribbon(std::string text, Rgb c);
    static Paint cloud();
    static Paint drop();
    static Paint gradient(Rgb top, Rgb bottom);
};
