#pragma once

#include <cairo.h>

#include <string>

#include "picture.h"
#include "rgb.h"

// Candy-like buttons: a pill with a word and an optional icon, or a round icon button.
class ButtonPainter {
public:
    enum class Icon {
        None,
        Pause,
        Close,
        Plus,
        Gear,
        Music,
        Sound,
        Star,
        Back,
        Swap,
        Play,
        Retry,
        Menu,
        Video,
        Coin,
        Cross,
        Facebook,
        More
    };

    static Paint pill(std::string text, Rgb colour, Icon icon = Icon::None);
    static Paint round(Icon icon, Rgb colour);
    static void icon(cairo_t* cr, Icon icon, double cx, double cy, double s);

private:
    static void body(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb colour);
};
