/*
 * Builds closures that draw an egg with cairo at the width and height they are called with. The
 * crack parts are bare lines without a shell. The other parts share one drawing of shell, spots
 * and highlight; for a broken half, a zigzag clip cuts that drawing and the same zigzag is then
 * stroked as its edge.
 */
#include "egg_painter.h"

#include <cmath>

#include "draw.h"

namespace {

void shellPath(cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w / 2, 4);
    cairo_curve_to(cr, w * 0.95, 4, w - 3, h * 0.72, w / 2, h - 3);
    cairo_curve_to(cr, 3, h * 0.72, w * 0.05, 4, w / 2, 4);
    cairo_close_path(cr);
}

// The zigzag where the shell breaks, at 45 % of the height.
void zigzag(cairo_t* cr, double w, double h, int teeth) {
    for (int i = 0; i <= teeth; ++i) {
        cairo_line_to(cr, w * i / teeth, h * (i % 2 == 0 ? 0.42 : 0.5));
    }
}

void crackLines(cairo_t* cr, double w, double h, int count) {
    // Each segment starts where the one before it ends, so a count of 1 draws the first stretch
    // and 3 the full crack. The table has three rows, so count must not exceed 3.
    const double lines[3][4] = {{0.5, 0.2, 0.42, 0.45}, {0.42, 0.45, 0.58, 0.58}, {0.58, 0.58, 0.45, 0.75}};
    for (int i = 0; i < count; ++i) {
        cairo_move_to(cr, lines[i][0] * w, lines[i][1] * h);
        cairo_line_to(cr, lines[i][2] * w, lines[i][3] * h);
    }
    Draw::color(cr, Rgb::hex(0x4A3010));
    cairo_set_line_width(cr, 3.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}
}  // namespace

Paint EggPainter::egg(Rgb shell, Rgb spots, Part part) {
    return [shell, spots, part](cairo_t* cr, double w, double h) {
        if (part == Part::Crack1 || part == Part::Crack2) {
            crackLines(cr, w, h, part == Part::Crack1 ? 1 : 3);
            return;
        }
        cairo_save(cr);
        if (part != Part::Whole) {
            // The clip area runs from one corner along the zigzag to the opposite corner, on the
            // upper edge for the top half and the lower edge for the bottom half.
            cairo_move_to(cr, 0, part == Part::Top ? 0 : h);
            zigzag(cr, w, h, 8);
            cairo_line_to(cr, w, part == Part::Top ? 0 : h);
            cairo_close_path(cr);
            cairo_clip(cr);
        }
        shellPath(cr, w, h);
        Draw::fillVertical(cr, 0, h, shell.shade(0.5), shell.shade(-0.15));
        Draw::outline(cr, shell.shade(-0.6), 3);
        cairo_new_path(cr);
        for (int i = 0; i < 7; ++i) {
            // Spot 1 has a = 2.4 and d = 0.23, which puts it near 0.33 w, 0.74 h.
            double a = i * 2.4, d = 0.18 + 0.05 * (i % 3);
            Draw::ellipse(cr, w * (0.5 + d * std::cos(a)), h * (0.55 + d * 1.2 * std::sin(a)), w * 0.07,
                          h * 0.05);
        }
        Draw::color(cr, spots);
        cairo_fill(cr);
        Draw::ellipse(cr, w * 0.35, h * 0.26, w * 0.1, h * 0.08);
        Draw::color(cr, Rgb{1, 1, 1}, 0.6);
        cairo_fill(cr);
        // The clip must go first, or it would cut away half the width of the edge line.
        cairo_restore(cr);
        if (part != Part::Whole) {
            cairo_new_path(cr);
            zigzag(cr, w, h, 8);
            Draw::color(cr, shell.shade(-0.6));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    };
}
