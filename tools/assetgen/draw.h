#pragma once

#include <cairo.h>

#include <string>

#include "picture.h"
#include "rgb.h"

// Shapes and fills shared by every painter.
class Draw {
public:
    static void color(cairo_t* cr, Rgb c, double alpha = 1);
    static void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
    static void heart(cairo_t* cr, double cx, double cy, double size);
    static void polygon(cairo_t* cr, double cx, double cy, double r, int sides, double turnDeg);
    static void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

    // Fills the current path with a top-to-bottom gradient and keeps the path.
    static void fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1);
    // A glossy sphere: shaded body, dark rim, soft highlight.
    static void ball(cairo_t* cr, double cx, double cy, double r, Rgb c);
    static void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
    static void outline(cairo_t* cr, Rgb c, double width);
    // The same picture flipped left to right.
    static Paint mirrored(Paint paint);
    // paint drawn inside the picture less the given margins.
    static Paint inset(Paint paint, double left, double top, double right, double bottom);

    struct TextStyle {
        double size = 40;
        Rgb fill{1, 1, 1};
        Rgb fillBottom{1, 1, 1};
        Rgb stroke{0, 0, 0};
        double strokeWidth = 0;
        double maxWidth = 0;  // 0: no fitting
        bool shadow = false;
    };
    // Centred on (cx, cy), shrunk to fit maxWidth.
    static void text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& style);
};
