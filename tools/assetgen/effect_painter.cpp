/*
 * Paints light effects and burst shapes, each as a Paint closure that takes its proportions from
 * the size it is called with. The soft effects are gradients that fade to transparent, created and
 * destroyed within one call; the hard ones fill plain shapes. Where a shape repeats, as in rays,
 * shards and the stars of the ring, the copies are gathered in one path and filled once, so that
 * overlaps don't build up. Effects made of several layers paint the widest or darkest first and
 * the pale core last.
 */
#include "effect_painter.h"

#include <cmath>

#include "draw.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Paint EffectPainter::glow(Rgb c, double alpha) {
    return [c, alpha](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        // The glow is drawn as a circle in a square of the longer side and squashed to fit: at 200
        // x 100 the radius of 100 becomes 100 across and 50 down. Neither side may be zero.
        cairo_scale(cr, w / std::max(w, h), h / std::max(w, h));
        double s = std::max(w, h);
        Draw::glow(cr, s / 2, s / 2, s / 2, c, alpha);
        Draw::glow(cr, s / 2, s / 2, s / 5, c.shade(0.7), alpha);
        cairo_restore(cr);
    };
}

Paint EffectPainter::ring(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        double r = std::min(w, h) / 2;
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, r * 0.55, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0);
        // Stops are measured from the inner circle at 0.55 r to the outer one at r, so 0.55 here
        // lies at 0.55 + 0.55 * 0.45, about 0.8 r. Inside the inner circle the ring stays
        // transparent.
        cairo_pattern_add_color_stop_rgba(p, 0.55, c.shade(0.6).r, c.shade(0.6).g, c.shade(0.6).b, 0.95);
        cairo_pattern_add_color_stop_rgba(p, 0.75, c.r, c.g, c.b, 0.7);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (int i = 0; i < 8; ++i) {
            double a = i * kPi / 4;
            // The stars sit at 0.78 r, close to the brightest part of the band.
            Draw::star(cr, w / 2 + r * 0.78 * std::cos(a), h / 2 + r * 0.78 * std::sin(a), r * 0.09, r * 0.03,
                       4);
        }
        Draw::color(cr, c.shade(0.8), 0.9);
        cairo_fill(cr);
    };
}

Paint EffectPainter::beam(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        // Two gradients together fade the white core both ways: this one gives colour and alpha
        // along x, the mask scales the alpha along y. A quarter of the way in on both axes the
        // alpha is 0.5 * 0.5 = 0.25.
        cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(across, 0, c.r, c.g, c.b, 0);
        cairo_pattern_add_color_stop_rgba(across, 0.5, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(across, 1, c.r, c.g, c.b, 0);
        cairo_pattern_t* mask = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(mask, 0.5, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
        Draw::ellipse(cr, w / 2, h / 2, w / 2, h / 2);
        Draw::color(cr, c, 0.55);
        cairo_fill(cr);
        cairo_set_source(cr, across);
        // cairo_mask takes just the alpha of the mask, so the black in its stops doesn't show. It
        // ignores the current path.
        cairo_mask(cr, mask);
        cairo_pattern_destroy(across);
        cairo_pattern_destroy(mask);
    };
}

Paint EffectPainter::flash(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        // Runs from the bottom edge up, so offset 0 is the bright foot and offset 1 the clear top.
        cairo_pattern_t* up = cairo_pattern_create_linear(0, h, 0, 0);
        cairo_pattern_add_color_stop_rgba(up, 0, 1, 1, 1, 0.95);
        cairo_pattern_add_color_stop_rgba(up, 0.3, c.r, c.g, c.b, 0.7);
        cairo_pattern_add_color_stop_rgba(up, 1, c.r, c.g, c.b, 0);
        // The foot is the middle 40% of the width and the top is the full width, which makes the
        // light widen as it rises.
        cairo_move_to(cr, w * 0.3, h);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, w, 0);
        cairo_line_to(cr, w * 0.7, h);
        cairo_close_path(cr);
        cairo_set_source(cr, up);
        cairo_fill(cr);
        cairo_pattern_destroy(up);
        Draw::glow(cr, w / 2, h * 0.9, w * 0.4, Rgb{1, 1, 1}, 0.9);
    };
}

Paint EffectPainter::rays(Rgb c, int count) {
    return [c, count](cairo_t* cr, double w, double h) {
        double r = std::min(w, h) / 2;
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(p, 0.3, c.r, c.g, c.b, 0.6);
        cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
        for (int i = 0; i < count; ++i) {
            // half is a quarter of a wedge's share of the turn, so wedge and gap are equally wide.
            // With a count of 12 the wedges are 30 degrees apart and reach 7.5 degrees to either
            // side. With a count of 0 the loop adds nothing and the fill paints nothing.
            double a = i * 2 * kPi / count, half = kPi / count * 0.5;
            cairo_move_to(cr, w / 2, h / 2);
            // The arc is joined to the centre by a straight line from the current point, which
            // forms the wedge's first side.
            cairo_arc(cr, w / 2, h / 2, r, a - half, a + half);
            cairo_close_path(cr);
        }
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    };
}

Paint EffectPainter::sparkle(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        double r = std::min(w, h) / 2;
        Draw::glow(cr, w / 2, h / 2, r, c, 0.6);
        // The glow's fill has emptied the path, so the fill below paints just the star.
        Draw::star(cr, w / 2, h / 2, r * 0.95, r * 0.16, 4);
        Draw::color(cr, c.shade(0.75));
        cairo_fill(cr);
    };
}

Paint EffectPainter::shards(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 7; ++i) {
            // The distance cycles through 0.25, 0.3 and 0.35 of the shorter side, so the shards
            // don't form an even circle. In a 100 x 100 picture the farthest tip is 35 + 10 = 45
            // from the centre, still inside the edge.
            double a = i * 2 * kPi / 7 + 0.3, d = std::min(w, h) * (0.25 + 0.05 * (i % 3));
            double x = w / 2 + d * std::cos(a), y = h / 2 + d * std::sin(a), s = std::min(w, h) * 0.1;
            cairo_move_to(cr, x + s * std::cos(a), y + s * std::sin(a));
            // The two back corners lie 2.2 radians, about 126 degrees, to either side of the tip,
            // so each triangle points outwards.
            cairo_line_to(cr, x + s * 0.6 * std::cos(a + 2.2), y + s * 0.6 * std::sin(a + 2.2));
            cairo_line_to(cr, x + s * 0.6 * std::cos(a - 2.2), y + s * 0.6 * std::sin(a - 2.2));
            cairo_close_path(cr);
        }
        Draw::color(cr, c.shade(0.4));
        cairo_fill_preserve(cr);
        Draw::outline(cr, c.shade(-0.4), 1.5);
        cairo_new_path(cr);
    };
}

// Red only in bands along the edges, so the middle of the board keeps its colours while it flashes.
Paint EffectPainter::vignette(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        const double side = w * 0.14, end = h * 0.12;
        // Each row is a gradient line x0, y0, x1, y1 from an edge inwards: left, right, top,
        // bottom. At 1000 x 500 the bands are 140 wide at the sides and 60 high at the top and
        // bottom.
        const double bands[4][4] = {{0, 0, side, 0}, {w, 0, w - side, 0}, {0, 0, 0, end}, {0, h, 0, h - end}};
        for (const auto& band : bands) {
            cairo_pattern_t* p = cairo_pattern_create_linear(band[0], band[1], band[2], band[3]);
            cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, 0.8);
            cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, 0.3);
            cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
            cairo_set_source(cr, p);
            // Paints the whole surface, yet the middle stays clear because a gradient keeps its
            // last colour, here transparent, past its end. In the corners two bands overlap and
            // add up, 0.8 over 0.8 giving 0.96.
            cairo_paint(cr);
            cairo_pattern_destroy(p);
        }
    };
}

Paint EffectPainter::box(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        Draw::roundedRect(cr, 2, 2, w - 4, h - 4, std::min(w, h) * 0.2);
        Draw::color(cr, c);
        cairo_fill(cr);
    };
}

Paint EffectPainter::flame() {
    return [](cairo_t* cr, double w, double h) {
        const Rgb layers[3] = {Rgb::hex(0xFF4A12), Rgb::hex(0xFF9F1C), Rgb::hex(0xFFF27A)};
        for (int i = 0; i < 3; ++i) {
            // k is 1, 0.72 and 0.44, so the layers' tips sit at 0, 0.28 and 0.56 of the height
            // while all share the same foot. The largest must come first or it would hide the
            // others.
            double k = 1 - i * 0.28;
            cairo_move_to(cr, w / 2, h * (1 - k));
            cairo_curve_to(cr, w / 2 + w * 0.45 * k, h * (1 - k * 0.5), w / 2 + w * 0.4 * k, h, w / 2, h);
            cairo_curve_to(cr, w / 2 - w * 0.4 * k, h, w / 2 - w * 0.45 * k, h * (1 - k * 0.5), w / 2,
                           h * (1 - k));
            Draw::color(cr, layers[i], 0.95);
            cairo_fill(cr);
        }
    };
}

Paint EffectPainter::bolt(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        const double pts[7][2] = {{0.55, 0},   {0.2, 0.55},  {0.45, 0.55}, {0.3, 1},
                                  {0.8, 0.38}, {0.55, 0.38}, {0.75, 0}};
        // The first pass strokes a wide edge in c and the second fills the pale body over its
        // inner half, leaving 0.06 w of the edge outside the shape.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            // On an empty path the first cairo_line_to acts as a move, so no separate start is
            // needed.
            for (auto& p : pts) cairo_line_to(cr, p[0] * w, p[1] * h);
            cairo_close_path(cr);
            if (pass == 0) {
                Draw::outline(cr, c, w * 0.12);
            } else {
                Draw::color(cr, c.shade(0.8));
                cairo_fill(cr);
            }
        }
        cairo_new_path(cr);
    };
}

Paint EffectPainter::puff(Rgb c) {
    return [c](cairo_t* cr, double w, double h) {
        const double blobs[5][3] = {
            {0.5, 0.5, 0.3}, {0.3, 0.55, 0.22}, {0.7, 0.55, 0.22}, {0.42, 0.35, 0.2}, {0.6, 0.36, 0.2}};
        // Each blob is x, y and radius as fractions, the radius widened by 1.4 because a glow is
        // faint near its rim. They are painted one by one, so overlaps grow denser towards the
        // middle.
        for (auto& b : blobs) Draw::glow(cr, b[0] * w, b[1] * h, b[2] * std::min(w, h) * 1.4, c, 0.7);
    };
}
