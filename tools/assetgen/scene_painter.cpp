/*
 * Builds cairo painters for a layered landscape and for the parts of the level map: its repeating
 * page, a plain strip of ground and the cover over its upper end. Each public function returns a
 * closure that paints later, back to front, at whatever size it is given. Scenery is placed by a
 * seeded hash with no stored state, so equal seeds and sizes repeat the same placement. mapPage
 * and mapEnd convert map units, with y upward, to pixels through a factor k taken from the width,
 * and share their ground colours because one is laid over the other.
 */
#include "scene_painter.h"

#include <cmath>

#include "draw.h"
#include "map_geometry.h"
#include "palette.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Deterministic pseudo-random values in 0..1 for scenery placement.
double jitter(int seed, int i) {
    // Unsigned arithmetic wraps by definition, so the mix is repeatable. The final + 1 keeps seed
    // 0 with index 0 from staying 0 through every later step.
    unsigned x = unsigned(seed) * 747796405u + unsigned(i) * 2891336453u + 1u;
    x ^= x >> 16;
    x *= 2246822519u;
    x ^= x >> 13;
    return (x & 0xffff) / 65535.0;
}
}  // namespace

void ScenePainter::hills(cairo_t* cr, double w, double h, double base, double amp, Rgb c, int seed) {
    cairo_move_to(cr, 0, h);
    for (int i = 0; i <= 40; ++i) {
        double x = w * i / 40;
        // The weights 0.6 and 0.4 add up to 1, so the ridge stays within amp of base and the
        // gradient can start at base - amp. The seed only shifts the phases.
        double y = base - amp * (0.6 * std::sin(x / w * kPi * 2 + seed) +
                                 0.4 * std::sin(x / w * kPi * 5 + seed * 2));
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    Draw::fillVertical(cr, base - amp, h, c.shade(0.2), c.shade(-0.35));
    cairo_new_path(cr);
}

void ScenePainter::clouds(cairo_t* cr, double w, double h, int seed, double alpha) {
    for (int i = 0; i < 6; ++i) {
        // x and y need different seeds, or both would get the same fraction and the clouds would
        // line up on a diagonal. The size uses indices 9 to 14, clear of the 0 to 5 used for x.
        double x = w * jitter(seed, i), y = h * (0.08 + 0.3 * jitter(seed + 7, i)),
               s = w * (0.06 + 0.05 * jitter(seed, i + 9));
        for (int b = 0; b < 4; ++b) {
            // Starts each puff separately, since cairo_arc would otherwise draw a line from the
            // previous one. The four share a single fill, so a translucent cloud does not get
            // denser where they overlap.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + (b - 1.5) * s * 0.9, y - (b % 2) * s * 0.45, s * (0.7 + 0.2 * (b % 2)), 0,
                      2 * kPi);
        }
        Draw::color(cr, palette::kWhite, alpha);
        cairo_fill(cr);
    }
}

// (x, y) is the foot of the trunk and s the scale; the crown reaches about 1.5 s above the foot.
// The trunk is painted first so that the crown hides its top.
void ScenePainter::tree(cairo_t* cr, double x, double y, double s) {
    cairo_rectangle(cr, x - s * 0.12, y - s * 0.6, s * 0.24, s * 0.6);
    Draw::color(cr, Rgb::hex(0x6B3F1E));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + (i - 1) * s * 0.35, y - s * (0.85 + 0.25 * (i % 2)), s * 0.42, 0, 2 * kPi);
    }
    Draw::fillVertical(cr, y - s * 1.5, y - s * 0.4, Rgb::hex(0x7FD65A), Rgb::hex(0x2F8A34));
    Draw::outline(cr, Rgb::hex(0x1E5A22), 2);
    cairo_new_path(cr);
}

Paint ScenePainter::landscape(Scenery s) {
    // Captures the scenery by value because the closure runs after landscape has returned.
    return [s](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        Draw::fillVertical(cr, 0, h * 0.75, s.skyTop, s.skyBottom);
        cairo_new_path(cr);
        if (s.night) {
            for (int i = 0; i < 60; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, w * jitter(s.seed, i), h * 0.55 * jitter(s.seed + 3, i),
                          1 + 2 * jitter(s.seed, i + 99), 0, 2 * kPi);
            }
            Draw::color(cr, palette::kWhite, 0.8);
            cairo_fill(cr);
        }
        Draw::glow(cr, w * 0.75, h * 0.16, w * 0.3, s.light, 0.5);
        cairo_arc(cr, w * 0.75, h * 0.16, w * 0.08, 0, 2 * kPi);
        Draw::color(cr, s.light.shade(0.5));
        cairo_fill(cr);
        clouds(cr, w, h, s.seed, s.night ? 0.25 : 0.75);
        hills(cr, w, h, h * 0.62, h * 0.06, s.far, s.seed);
        // The shifted seed gives the near ridge a different outline from the far one.
        hills(cr, w, h, h * 0.74, h * 0.05, s.near, s.seed + 3);
        for (int i = 0; i < 5; ++i)
            tree(cr, w * (0.08 + 0.21 * i + 0.05 * jitter(s.seed, i)),
                 h * (0.76 + 0.04 * jitter(s.seed + 1, i)), w * 0.07);
        cairo_rectangle(cr, 0, 0, w, h);
        // Painted last so that it darkens hills and trees alike, from nothing at 55% of the height
        // to 35% black at the bottom.
        cairo_pattern_t* fade = cairo_pattern_create_linear(0, h * 0.55, 0, h);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0.35);
        cairo_set_source(cr, fade);
        cairo_fill(cr);
        cairo_pattern_destroy(fade);
    };
}

Paint ScenePainter::mapEdge() {
    return [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        Draw::fillVertical(cr, 0, h, Rgb::hex(0x9BE07A), Rgb::hex(0x5DBB4A));
        cairo_new_path(cr);
    };
}

namespace {
// Used by both mapPage's gradient and pageGround, which keeps mapEnd's cover matched to the page
// beneath.
constexpr Rgb kPageEdge = Rgb::hex(0x7CCD62), kPageMiddle = Rgb::hex(0x92DA74);

// The page's ground at a height of the map: edge colour at both ends, lighter in the middle.
Rgb pageGround(double mapY) {
    double t = std::fmod(mapY, MapGeometry::kPageHeight) / MapGeometry::kPageHeight;
    // k is 1 at either end of a page and 0 halfway: a quarter of the way up, t is 0.25 and k is
    // 0.5, an even blend. This follows the straight ramps of mapPage's gradient.
    double k = std::fabs(t - 0.5) * 2;
    return {kPageMiddle.r + (kPageEdge.r - kPageMiddle.r) * k,
            kPageMiddle.g + (kPageEdge.g - kPageMiddle.g) * k,
            kPageMiddle.b + (kPageEdge.b - kPageMiddle.b) * k};
}

void groundStop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// (x, y) lies on the board, which reaches 70 units above it and 30 below. The post runs on to 130
// below, and its top is hidden because the board is painted over it.
void endSign(cairo_t* cr, double x, double y, double k) {
    cairo_rectangle(cr, x - 6 * k, y - 20 * k, 12 * k, 150 * k);
    Draw::color(cr, Rgb::hex(0x8A5A30));
    cairo_fill_preserve(cr);
    Draw::outline(cr, Rgb::hex(0x4A2C14), 2 * k);
    Draw::roundedRect(cr, x - 110 * k, y - 70 * k, 220 * k, 100 * k, 16 * k);
    Draw::fillVertical(cr, y - 70 * k, y + 30 * k, Rgb::hex(0xC88A4A), Rgb::hex(0x9A6432));
    Draw::outline(cr, Rgb::hex(0x4A2C14), 4 * k);
    cairo_new_path(cr);
    Draw::TextStyle big;
    big.size = 40 * k;
    big.fill = Rgb::hex(0xFFF3A0);
    big.fillBottom = palette::kGold;
    big.stroke = palette::kInk;
    big.strokeWidth = 5 * k;
    big.maxWidth = 200 * k;
    Draw::text(cr, "THE END", x, y - 38 * k, big);
    Draw::TextStyle small = big;
    small.size = 20 * k;
    small.strokeWidth = 3 * k;
    Draw::text(cr, "More levels soon!", x, y + 2 * k, small);
}
}  // namespace

Paint ScenePainter::mapEnd(double bottom, Vec lastLevel) {
    return [bottom, lastLevel](cairo_t* cr, double w, double h) {
        // top is the map height at the picture's upper edge, and yOf measures down from it. With k
        // 0.5 and h 600, top is bottom + 1200, and a point 200 above bottom lands at pixel 500.
        const double k = w / MapGeometry::kWidth, top = bottom + h / k;
        auto yOf = [&](double mapY) { return (top - mapY) * k; };
        // Plain ground from just above the last button, faded in over the path's last dots.
        const double coverFrom = lastLevel.y + 25, fadeTo = coverFrom + 35;
        // Runs upwards, so offset 0 is at coverFrom and offset 1 at the top edge.
        cairo_pattern_t* p = cairo_pattern_create_linear(0, yOf(coverFrom), 0, 0);
        const double span = top - coverFrom;
        groundStop(p, 0, pageGround(coverFrom), 0);
        // Sampling every 120 units lets the gradient follow pageGround's rise and fall across
        // pages. The first stop, at fadeTo, is already opaque: for a last level at 1000, the
        // ground fades in from 1025 to 1060.
        for (double mapY = fadeTo; mapY < top; mapY += 120)
            groundStop(p, (mapY - coverFrom) / span, pageGround(mapY), 1);
        groundStop(p, 1, pageGround(top), 1);
        cairo_rectangle(cr, 0, 0, w, yOf(coverFrom));
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
        for (int i = 0; i < 26; ++i) {
            double x = w * jitter(41, i), mapY = fadeTo + 60 + (top - fadeTo - 60) * jitter(43, i);
            tree(cr, x, yOf(mapY), 60 * k);
        }
        // Beside the last level, away from the path that leads to it.
        const double signX = lastLevel.x < MapGeometry::kWidth / 2 ? 610 : 190;
        endSign(cr, signX * k, yOf(lastLevel.y + 10), k);
    };
}

// The pages stack without a seam: the ground is the same colour at both ends, and what crosses
// one edge is drawn again across the other.
Paint ScenePainter::mapPage() {
    return [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_pattern_t* ground = cairo_pattern_create_linear(0, 0, 0, h);
        const Rgb edge = kPageEdge, middle = kPageMiddle;
        cairo_pattern_add_color_stop_rgb(ground, 0, edge.r, edge.g, edge.b);
        cairo_pattern_add_color_stop_rgb(ground, 0.5, middle.r, middle.g, middle.b);
        cairo_pattern_add_color_stop_rgb(ground, 1, edge.r, edge.g, edge.b);
        cairo_set_source(cr, ground);
        cairo_fill(cr);
        cairo_pattern_destroy(ground);
        double k = w / MapGeometry::kWidth;
        // Map heights grow upwards and cairo's downwards, hence the flip.
        auto at = [&](Vec p) { return Vec{p.x * k, h - p.y * k}; };
        // A river crossing the page keeps the tiles from looking alike.
        cairo_move_to(cr, 0, h * 0.3);
        cairo_curve_to(cr, w * 0.3, h * 0.22, w * 0.6, h * 0.4, w, h * 0.33);
        Draw::color(cr, Rgb::hex(0x5CC8F0));
        cairo_set_line_width(cr, 30 * k);
        cairo_stroke(cr);
        // Each pass must repeat the same places and colours, so they depend on i alone. With h
        // 1000 and k 0.5, a tree at y 20 loses its tip above the top edge, and its copy at 1020
        // shows that tip at the bottom.
        for (double wrap : {-h, 0.0, h}) {
            for (int i = 0; i < 40; ++i) {
                double x = w * jitter(5, i), y = h * jitter(11, i) + wrap;
                // Keeps trunks out of the middle 72% of the width, leaving a band of 14% on either
                // side.
                if (std::fabs(x - w / 2) < w * 0.36) continue;
                tree(cr, x, y, 60 * k);
            }
            for (int i = 0; i < 120; ++i) {
                Draw::star(cr, w * jitter(17, i), h * jitter(23, i) + wrap, 5 * k, 2 * k, 5);
                Draw::color(cr, palette::kBubble[i % 6].shade(0.35), 0.8);
                cairo_fill(cr);
            }
        }
        // Goes one button before the first and beyond the last, so the dotted path does not stop
        // at either.
        for (int i = -1; i <= MapGeometry::kButtons; ++i) {
            Vec a = at(MapGeometry::button(i)), b = at(MapGeometry::button(i + 1));
            // Five dots at sixths of the way, none on the buttons themselves: from x 100 to 160
            // they fall at 110, 120, 130, 140 and 150.
            for (int d = 1; d < 6; ++d) {
                double t = d / 6.0;
                cairo_new_sub_path(cr);
                cairo_arc(cr, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 7 * k, 0, 2 * kPi);
            }
        }
        Draw::color(cr, Rgb::hex(0xFFF3C4));
        cairo_fill_preserve(cr);
        Draw::outline(cr, Rgb::hex(0xA87A3A), 2 * k);
        cairo_new_path(cr);
    };
}
