#pragma once

#include <cairo.h>

#include <string>

#include "palette.h"
#include "picture.h"

// Cartoon dragon parts for the skeletal animations and the dragon icons. Parts are drawn in
// a 100 x 100 box scaled to the picture; the side view faces left.
class DragonPainter {
public:
    enum class Eyes { Open, Closed, Sad };

    static Paint sideBody(palette::DragonScheme s);
    static Paint sideHead(palette::DragonScheme s, Eyes eyes);
    static Paint frontBody(palette::DragonScheme s);
    static Paint frontHead(palette::DragonScheme s, Eyes eyes);
    static Paint wing(palette::DragonScheme s);
    static Paint tail(palette::DragonScheme s);
    // A round medallion with the dragon's face; grey when the dragon is locked, with
    // what opens it written across (none: no words).
    static Paint medallion(palette::DragonScheme s, bool locked, std::string opensAt = "");

private:
    static palette::DragonScheme grey();
    static void head(cairo_t* cr, palette::DragonScheme s, Eyes eyes);
    static void eye(cairo_t* cr, double cx, double cy, double r, Eyes eyes, double look);
    static void skin(cairo_t* cr, Rgb c, double y0, double y1);
};
