#pragma once

#include "geometry.h"
#include "picture.h"
#include "rgb.h"

// Backgrounds: layered landscapes and the tiling map page.
class ScenePainter {
public:
    struct Scenery {
        Rgb skyTop;
        Rgb skyBottom;
        Rgb far;
        Rgb near;
        Rgb light;  // sun or moon
        bool night = false;
        int seed = 1;
    };

    static Paint landscape(Scenery s);
    // One page of the level map, drawn at half size.
    static Paint mapPage();
    // The map's plain ground, for the strip above its scroll view on narrow screens.
    static Paint mapEdge();
    // Drawn over the map above the last level, at half size: ground without a path, and a sign.
    // `bottom` is the map height of its lower edge, `lastLevel` where the last button stands.
    static Paint mapEnd(double bottom, Vec lastLevel);

private:
    static void hills(cairo_t* cr, double w, double h, double base, double amp, Rgb c, int seed);
    static void clouds(cairo_t* cr, double w, double h, int seed, double alpha);
    static void tree(cairo_t* cr, double x, double y, double s);
};
