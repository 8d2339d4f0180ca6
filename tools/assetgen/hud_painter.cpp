/*
 * Paints the fixtures of the game screen with cairo. A method draws nothing itself but returns a
 * Paint, a function that later gets a cairo context and the picture's width and height; colours
 * passed in are captured by value because the Paint outlives the call. Shapes are laid from back
 * to front, and the path is emptied between them so that one does not join the next. Scattered
 * details come from fixed remainders instead of random numbers, so they fall in the same places on
 * every run.
 */
#include "hud_painter.h"

#include <cmath>

#include "draw.h"
#include "palette.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kBarSoilBottom = Rgb::hex(0x6B3F1E);
constexpr Rgb kPebble = Rgb::hex(0x5A3418);

// Fills and outlines the current path, then clears it. The gradient goes from dark at x0 over a
// highlight to dark at x1, so these should be the shape's own left and right edges; from 0 to 100
// the brightest line is at 35.
void metal(cairo_t* cr, double x0, double x1, Rgb c) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, 0, x1, 0);
    Rgb d = c.shade(-0.45), l = c.shade(0.55);
    cairo_pattern_add_color_stop_rgb(p, 0, d.r, d.g, d.b);
    cairo_pattern_add_color_stop_rgb(p, 0.35, l.r, l.g, l.b);
    cairo_pattern_add_color_stop_rgb(p, 1, d.r, d.g, d.b);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so this only gives up ours.
    cairo_pattern_destroy(p);
    Draw::outline(cr, c.shade(-0.7), 2.5);
    cairo_new_path(cr);
}

// Leaves the egg as the current path for the caller to fill or stroke. The bottom curve starts 32%
// of the height above bottom and has its control points on bottom, so it stops 8% short of it:
// with h 100 and inset 3 the height is 94, bottom is 97 and the egg ends near 89.5.
void eggPath(cairo_t* cr, double w, double h, double inset) {
    double cx = w / 2, top = inset, bottom = h - inset, rx = w / 2 - inset;
    cairo_move_to(cr, cx, top);
    cairo_curve_to(cr, cx + rx * 0.95, top, cx + rx, bottom - (bottom - top) * 0.25, cx + rx * 0.98,
                   bottom - (bottom - top) * 0.32);
    cairo_curve_to(cr, cx + rx, bottom, cx - rx, bottom, cx - rx * 0.98, bottom - (bottom - top) * 0.32);
    cairo_curve_to(cr, cx - rx, bottom - (bottom - top) * 0.25, cx - rx * 0.95, top, cx, top);
    cairo_close_path(cr);
}
}  // namespace

Paint HudPainter::plank(Rgb wood) {
    return [wood](cairo_t* cr, double w, double h) {
        Draw::roundedRect(cr, 2, 2, w - 4, h - 4, h * 0.25);
        Draw::fillVertical(cr, 0, h, wood.shade(0.3), wood.shade(-0.3));
        Draw::outline(cr, wood.shade(-0.6), 3);
        cairo_new_path(cr);
        // Three grain lines at the quarters of the height; they start h * 0.4 from the ends, clear
        // of the rounded corners.
        for (int i = 1; i < 4; ++i) {
            cairo_move_to(cr, h * 0.4, h * i / 4.0);
            cairo_curve_to(cr, w * 0.3, h * i / 4.0 + 2, w * 0.6, h * i / 4.0 - 2, w - h * 0.4, h * i / 4.0);
        }
        Draw::color(cr, wood.shade(-0.45), 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        Draw::roundedRect(cr, 6, 5, w - 12, h * 0.22, h * 0.1);
        Draw::color(cr, palette::kWhite, 0.18);
        cairo_fill(cr);
    };
}

Paint HudPainter::bottomBar() {
    return [](cairo_t* cr, double w, double h) {
        double top = h * 0.52;
        cairo_move_to(cr, 0, top);
        // Each curve is a tuft w / 12 wide that leans right, as both control points lie past its
        // middle. A curve rises three quarters of the way to control points 10 pixels up, so the
        // tufts peak 7.5 above top.
        for (int i = 0; i <= 12; ++i) {
            double x = w * i / 12;
            cairo_curve_to(cr, x - w / 36, top - 10, x - w / 72, top - 10, x, top);
        }
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        Draw::fillVertical(cr, top - 10, h, Rgb::hex(0x7BD35A), Rgb::hex(0x3E8A2E));
        Draw::outline(cr, Rgb::hex(0x2B5E20), 3);
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, top + 22, w, h - top - 22);
        Draw::fillVertical(cr, top + 22, h, Rgb::hex(0xA86B3C), kBarSoilBottom);
        cairo_new_path(cr);
        for (int i = 0; i < 24; ++i) {
            // With h 200, top is 104 and the second divisor 52, so i = 3 gives y = 104 + 36 + 17 =
            // 157. That divisor must not be 0, which a height of 94 or more ensures.
            double x = (i * 37) % int(w), y = top + 36 + (i * 23) % int(h - top - 44);
            Draw::ellipse(cr, x, y, 9, 5);
        }
        // One fill for all pebbles, so overlapping ones do not darken each other.
        Draw::color(cr, kPebble, 0.5);
        cairo_fill(cr);
    };
}

// Starts at the bottom bar's last colour, so the two meet without a line.
Paint HudPainter::deepSoil() {
    return [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        Draw::fillVertical(cr, 0, h, kBarSoilBottom, kBarSoilBottom.shade(-0.35));
        cairo_new_path(cr);
        for (int i = 0; i < 30; ++i) {
            // Centres keep 14 pixels from the top and bottom edges, which needs h above 28.
            double x = std::fmod(i * 61.0 + 14, w), y = 14 + std::fmod(i * 47.0, h - 28);
            Draw::ellipse(cr, x, y, 8 + i % 3 * 3, 5);
        }
        Draw::color(cr, kPebble, 0.45);
        cairo_fill(cr);
    };
}

Paint HudPainter::counterFrame() {
    return [](cairo_t* cr, double w, double h) {
        Draw::roundedRect(cr, 3, 3, w - 6, h - 6, h / 2);
        Draw::color(cr, Rgb::hex(0x1E2A48), 0.75);
        cairo_fill_preserve(cr);
        Draw::outline(cr, palette::kGold, 4);
        cairo_new_path(cr);
    };
}

Paint HudPainter::can(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        double rim = h * 0.3;
        cairo_move_to(cr, 4, rim);
        cairo_line_to(cr, w * 0.14, h - 4);
        cairo_line_to(cr, w * 0.86, h - 4);
        cairo_line_to(cr, w - 4, rim);
        // The body's upper edge sags to 0.39 h in the middle, three quarters of the way to its
        // control points, just under the front of the rim ellipse at 0.37 h.
        cairo_curve_to(cr, w * 0.75, rim + h * 0.12, w * 0.25, rim + h * 0.12, 4, rim);
        cairo_close_path(cr);
        Draw::fillVertical(cr, rim, h, c.shade(0.25), c.shade(-0.35));
        Draw::outline(cr, c.shade(-0.65), 3);
        cairo_new_path(cr);
        // The rim is stroked and not filled, so what is drawn behind the can shows through its
        // opening.
        Draw::ellipse(cr, w / 2, rim, w / 2 - 4, h * 0.07);
        cairo_set_line_width(cr, 6);
        Draw::color(cr, c.shade(0.45));
        cairo_stroke(cr);
        Draw::star(cr, w / 2, h * 0.68, h * 0.16, h * 0.07, 5);
        Draw::color(cr, palette::kWhite, 0.85);
        cairo_fill(cr);
    };
}

// Has the same rim height and ellipse as can, so the two line up when drawn at one size; change
// them together.
Paint HudPainter::canBack() {
    return [](cairo_t* cr, double w, double h) {
        double rim = h * 0.3;
        Draw::ellipse(cr, w / 2, rim, w / 2 - 4, h * 0.07);
        Draw::color(cr, Rgb::hex(0x2A1B12), 0.85);
        cairo_fill(cr);
        cairo_rectangle(cr, w * 0.1, rim, w * 0.8, h - rim - 6);
        Draw::color(cr, Rgb::hex(0x2A1B12), 0.6);
        cairo_fill(cr);
    };
}

Paint HudPainter::alertLine() {
    return [](cairo_t* cr, double w, double h) {
        // Dashes of 16 pixels with gaps of 8. A width that is a multiple of 24 ends on a whole
        // dash: 96 gives four, the last ending at 90.
        for (double x = 0; x < w; x += 24) Draw::roundedRect(cr, x + 2, h * 0.2, 16, h * 0.6, h * 0.3);
        Draw::color(cr, Rgb::hex(0xFF3B30), 0.9);
        cairo_fill(cr);
    };
}

Paint HudPainter::barrel() {
    return [](cairo_t* cr, double w, double h) {
        // In cairo y grows downwards, so a point 0.296 of the height above the lower edge is at
        // 0.704 h. The tube ends there, under the steel disc centred on the same point.
        double pivot = h * (1 - 0.296);
        Rgb steel = Rgb::hex(0x6E8FB8);
        cairo_rectangle(cr, w * 0.22, 14, w * 0.56, pivot - 14);
        metal(cr, w * 0.22, w * 0.78, steel);
        Draw::roundedRect(cr, w * 0.14, 2, w * 0.72, 20, 6);
        metal(cr, w * 0.14, w * 0.86, palette::kGold);
        cairo_arc(cr, w / 2, pivot, w * 0.46, 0, 2 * kPi);
        metal(cr, w * 0.04, w * 0.96, steel);
        cairo_arc(cr, w / 2, pivot, w * 0.36, 0, 2 * kPi);
        Draw::color(cr, Rgb::hex(0x1B2436));
        cairo_fill(cr);
    };
}

Paint HudPainter::cannonBase() {
    return [](cairo_t* cr, double w, double h) {
        Draw::ellipse(cr, w / 2, h * 0.62, w / 2 - 4, h * 0.34);
        Draw::fillVertical(cr, h * 0.3, h, Rgb::hex(0xB07A48), Rgb::hex(0x5E3A1C));
        Draw::outline(cr, Rgb::hex(0x3A230F), 3);
        cairo_new_path(cr);
        Draw::ellipse(cr, w / 2, h * 0.45, w / 2 - 14, h * 0.2);
        Draw::fillVertical(cr, h * 0.25, h * 0.65, Rgb::hex(0xE2B27A), Rgb::hex(0xA87445));
        Draw::outline(cr, Rgb::hex(0x5E3A1C), 2);
        cairo_new_path(cr);
    };
}

Paint HudPainter::swapWheel() {
    return [](cairo_t* cr, double w, double h) {
        double cx = w * 0.5077, cy = h * (1 - 0.5772), r = std::min(w, h) * 0.44;
        for (int i = 0; i < 4; ++i) {
            double a = i * kPi / 2;
            // The spokes start halfway out and are stroked first, so the rim covers their outer
            // ends.
            cairo_move_to(cr, cx + r * 0.5 * std::cos(a), cy + r * 0.5 * std::sin(a));
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        }
        Draw::color(cr, Rgb::hex(0x7A4A22));
        cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
        // Running the inner circle backwards cancels the winding inside it, so the fill leaves a
        // hole.
        cairo_arc_negative(cr, cx, cy, r * 0.82, 2 * kPi, 0);
        Draw::fillVertical(cr, cy - r, cy + r, Rgb::hex(0xD79A5C), Rgb::hex(0x7A4A22));
        Draw::outline(cr, Rgb::hex(0x3F230D), 2.5);
        cairo_new_path(cr);
        for (int i = 0; i < 4; ++i) {
            double a = i * kPi / 2 + kPi / 4;
            // 0.91 r is the middle of the rim, between 0.82 r and r. Each mark is turned 90
            // degrees further than its place on the circle: i = 1 sits at 135 and gets 225.
            Draw::polygon(cr, cx + r * 0.91 * std::cos(a), cy + r * 0.91 * std::sin(a), 7, 3, i * 90 + 135);
        }
        Draw::color(cr, palette::kGold);
        cairo_fill(cr);
    };
}

Paint HudPainter::nextStand() {
    return [](cairo_t* cr, double w, double h) {
        // With y downwards these angles cover the lower half. The inner arc runs back over a
        // shorter span, and closing the path gives the slanted ends.
        cairo_arc(cr, w / 2, h / 2, w * 0.47, 0.05 * kPi, 0.95 * kPi);
        cairo_arc_negative(cr, w / 2, h / 2, w * 0.33, 0.9 * kPi, 0.1 * kPi);
        cairo_close_path(cr);
        Draw::fillVertical(cr, h / 2, h, Rgb::hex(0xE2B27A), Rgb::hex(0x7A4A22));
        Draw::outline(cr, Rgb::hex(0x3F230D), 2.5);
        cairo_new_path(cr);
    };
}

Paint HudPainter::skillEgg(Egg kind) {
    return [kind](cairo_t* cr, double w, double h) {
        if (kind == Egg::Frame) {
            eggPath(cr, w, h, 3);
            Draw::color(cr, Rgb::hex(0x22304F), 0.8);
            cairo_fill_preserve(cr);
            Draw::outline(cr, palette::kGold, 7);
            Draw::outline(cr, Rgb::hex(0x8A5A00), 2);
            cairo_new_path(cr);
            return;
        }
        bool full = kind == Egg::Full;
        // The inset of 9 keeps the filling clear of the frame, whose 7 pixel line is centred at
        // inset 3 and reaches in to 6.5.
        eggPath(cr, w, h, 9);
        Draw::fillVertical(cr, 9, h - 9, full ? Rgb::hex(0xFFF3A0) : Rgb::hex(0x9EF0FF),
                           full ? Rgb::hex(0xFF8A00) : Rgb::hex(0x2F7DE1), 0.9);
        cairo_new_path(cr);
        for (int i = 0; i < 5; ++i) {
            // Without a new sub-path cairo_arc would join each circle to the last one by a line,
            // and the fill would show it.
            cairo_new_sub_path(cr);
            cairo_arc(cr, w * (0.3 + 0.1 * (i % 3)), h * (0.35 + 0.12 * i), w * 0.05, 0, 2 * kPi);
        }
        Draw::color(cr, palette::kWhite, 0.5);
        cairo_fill(cr);
        Draw::ellipse(cr, w * 0.36, h * 0.28, w * 0.12, h * 0.07);
        Draw::color(cr, palette::kWhite, 0.6);
        cairo_fill(cr);
    };
}

Paint HudPainter::pillar() {
    return [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, w * 0.2, 0, w * 0.6, h);
        metal(cr, w * 0.2, w * 0.8, palette::kWood);
        for (double y = 40; y < h; y += 110) {
            // The step of 110 is half of 220, so the leaves alternate: 40 and 260 leave 40 and go
            // right, 150 goes left. Start, step and divisor have to change together.
            Draw::ellipse(cr, w * 0.5 + (int(y) % 220 == 40 ? 18 : -18), y, 22, 12);
            Draw::color(cr, palette::kGrass);
            cairo_fill_preserve(cr);
            Draw::outline(cr, Rgb::hex(0x2B5E20), 2);
            cairo_new_path(cr);
        }
    };
}

Paint HudPainter::itemStand() {
    return [](cairo_t* cr, double w, double h) {
        Draw::ellipse(cr, w / 2, h * 0.6, w / 2 - 3, h * 0.36);
        Draw::fillVertical(cr, h * 0.25, h, Rgb::hex(0xA8A8B8), Rgb::hex(0x55586A));
        Draw::outline(cr, Rgb::hex(0x33343F), 2.5);
        cairo_new_path(cr);
        Draw::ellipse(cr, w / 2, h * 0.42, w / 2 - 10, h * 0.2);
        Draw::fillVertical(cr, h * 0.2, h * 0.62, Rgb::hex(0x9EF0FF), Rgb::hex(0x3A8FD0));
        cairo_new_path(cr);
    };
}

Paint HudPainter::shadow() {
    return [](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        // Squashes a w by w square into the picture, so the round glow becomes an ellipse: at 120
        // by 30 the scale of 0.25 moves its centre from y 60 to 15.
        cairo_scale(cr, 1, h / w);
        Draw::glow(cr, w / 2, w / 2, w / 2, Rgb::hex(0x000000), 0.45);
        cairo_restore(cr);
    };
}

Paint HudPainter::ground(Rgb grass, Rgb soil) {
    return [grass, soil](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, 0, h * 0.22);
        cairo_curve_to(cr, w * 0.25, h * 0.08, w * 0.45, h * 0.3, w * 0.65, h * 0.16);
        cairo_curve_to(cr, w * 0.8, h * 0.06, w * 0.92, h * 0.14, w, h * 0.1);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        Draw::fillVertical(cr, 0, h * 0.5, grass.shade(0.3), grass.shade(-0.2));
        Draw::outline(cr, grass.shade(-0.55), 4);
        cairo_new_path(cr);
        // The soil covers the lower part of the grass shape and of its outline, leaving a strip of
        // grass on top.
        cairo_move_to(cr, 0, h * 0.42);
        cairo_curve_to(cr, w * 0.3, h * 0.34, w * 0.6, h * 0.46, w, h * 0.36);
        cairo_line_to(cr, w, h);
        cairo_line_to(cr, 0, h);
        cairo_close_path(cr);
        Draw::fillVertical(cr, h * 0.34, h, soil.shade(0.1), soil.shade(-0.4));
        cairo_new_path(cr);
        for (int i = 0; i < 18; ++i) {
            // y stays between 0.55 h and 0.95 h: i = 3 gives 1.11, of which 0.11 remains, and so
            // 0.594 h.
            double x = std::fmod(i * 83.0, w), y = h * (0.55 + 0.4 * std::fmod(i * 0.37, 1.0));
            Draw::ellipse(cr, x, y, 10 + i % 3 * 4, 6);
        }
        Draw::color(cr, soil.shade(-0.5), 0.4);
        cairo_fill(cr);
        for (int i = 0; i < 14; ++i) {
            double x = std::fmod(i * 53.0 + 20, w), y = h * (0.2 + 0.1 * std::fmod(i * 0.61, 1.0));
            Draw::star(cr, x, y, 6, 2.5, 5);
            // Each star has its own colour and so its own fill; the index runs from 0 to 5, so
            // kBubble needs at least six entries.
            Draw::color(cr, palette::kBubble[i % 6].shade(0.3));
            cairo_fill(cr);
        }
    };
}
