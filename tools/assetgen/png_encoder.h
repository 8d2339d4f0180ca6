/*
 * Turns a picture or an existing cairo surface into PNG bytes.
 */
#pragma once

#include <cairo.h>

#include <string>

#include "picture.h"

class PngEncoder {
public:
    static std::string encode(cairo_surface_t* surface);
    static std::string render(const Picture& picture);
};
