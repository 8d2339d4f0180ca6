#pragma once

#include <cairo.h>

#include <functional>

#include "geometry.h"

// Draws into a cleared surface of the picture's size; origin top-left, y down.
using Paint = std::function<void(cairo_t*, double w, double h)>;

struct Picture {
    Size size;
    Paint paint;
};
