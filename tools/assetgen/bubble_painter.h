#pragma once

#include <cairo.h>

#include "picture.h"

// Board bubbles: six colours told apart by colour and symbol, plus the special codes.
class BubblePainter {
public:
    static Paint ball(int code);
    static Paint aimDot(int colour);
    static void glass(cairo_t* cr, double cx, double cy, double r);

private:
    static void symbol(cairo_t* cr, int colour, double cx, double cy, double s);
    static void egg(cairo_t* cr, double cx, double cy, double r);
    static void rainbow(cairo_t* cr, double cx, double cy, double r);
};
