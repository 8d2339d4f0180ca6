/*
 * Paints a picture into a fresh ARGB32 surface and collects cairo's PNG output in a string in
 * memory. render owns its surface from creation to destruction; encode only borrows the one it is
 * given.
 */
#include "png_encoder.h"

namespace {
// cairo may deliver the PNG in several chunks, so each is appended to the string passed as
// closure.
cairo_status_t append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string PngEncoder::encode(cairo_surface_t* surface) {
    std::string bytes;
    cairo_surface_flush(surface);
    cairo_surface_write_to_png_stream(surface, append, &bytes);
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
