/*
 * Draws one medallion at every icon size and writes the set into an icon theme's folder tree. Each
 * PNG is painted at its own size instead of being scaled from a larger one, and the same drawing
 * is replayed through an SVG surface for the scalable icon. The first failed write ends the work,
 * with its reason handed to the caller.
 */
#include "icon_set.h"

#include <cairo-svg.h>

#include "cairo_bytes.h"
#include "dragon_painter.h"
#include "file_sink.h"
#include "palette.h"
#include "png_encoder.h"

const std::vector<int>& IconSet::sizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

Paint IconSet::look() { return DragonPainter::medallion(palette::kDragon[0], false); }

std::string IconSet::svg(const Paint& paint, int size) {
    std::string bytes;
    cairo_surface_t* surface = cairo_svg_surface_create_for_stream(appendCairoBytes, &bytes, size, size);
    // Pixels as the unit, so the drawing has the size of the PNG it stands for.
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(surface);
    paint(cr, size, size);
    cairo_destroy(cr);
    // Finishing writes the rest of the document into bytes, so it has to come before the return.
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return bytes;
}

bool IconSet::write(const std::string& dir, const std::string& name, std::string& error) {
    FileSink sink(dir);
    for (int size : sizes()) {
        const std::string folder = "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/";
        if (!sink.write(folder + name + ".png", PngEncoder::render({{size, size}, look()}))) {
            error = sink.error();
            return false;
        }
    }
    if (!sink.write("hicolor/scalable/apps/" + name + ".svg", svg(look(), 256))) {
        error = sink.error();
        return false;
    }
    return true;
}
