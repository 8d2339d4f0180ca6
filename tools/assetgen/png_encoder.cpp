/*
 * Turns a cairo surface, or a Picture painted onto a new transparent one, into PNG bytes in a
 * string; render frees the surface and context it creates, while encode leaves the caller's
 * surface alive.
 */
#include "png_encoder.h"

#include "cairo_bytes.h"

std::string PngEncoder::encode(cairo_surface_t* surface) {
    std::string bytes;
    cairo_surface_flush(surface);
    cairo_surface_write_to_png_stream(surface, appendCairoBytes, &bytes);
    return bytes;
}

std::string PngEncoder::render(const Picture& picture) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.size.w, picture.size.h);
    cairo_t* cr = cairo_create(surface);
    picture.paint(cr, picture.size.w, picture.size.h);
    cairo_destroy(cr);
    std::string bytes = encode(surface);
    cairo_surface_destroy(surface);
    return bytes;
}
