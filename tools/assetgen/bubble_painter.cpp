/*
 * Builds painters for board bubbles and aiming dots. ball() and aimDot() draw nothing themselves:
 * they return a closure that holds the code by value and scales the drawing to the width and
 * height it is given later. For ball() the closure picks one of the private drawing helpers by
 * code, each working from a centre and a radius. The helpers add to cairo's current path, so each
 * expects an empty path and leaves one empty for the next.
 */
#include "bubble_painter.h"

#include <cmath>

#include "draw.h"
#include "palette.h"
#include "rules/bubble_codes.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The colour runs from 1 to 6, and 6 takes the default branch. Each case only lays down a path;
// the shared code at the end fills and outlines it, so a new shape needs no painting of its own.
void BubblePainter::symbol(cairo_t* cr, int colour, double cx, double cy, double s) {
    switch (colour) {
        case 1:
            Draw::heart(cr, cx, cy, s * 0.95);
            break;
        case 2:
            Draw::star(cr, cx, cy, s * 1.05, s * 0.45, 5);
            break;
        case 3:
            Draw::polygon(cr, cx, cy + s * 0.15, s * 1.05, 3, 0);
            break;
        case 4:
            Draw::polygon(cr, cx, cy, s, 4, 0);
            break;
        case 5:
            Draw::roundedRect(cr, cx - s * 0.72, cy - s * 0.72, s * 1.44, s * 1.44, s * 0.2);
            break;
        default:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, s * 0.78, 0, 2 * kPi);
            // Starting a new sub-path stops cairo from joining the two circles with a line. The
            // inner one runs the opposite way, so under cairo's default winding rule it cuts a
            // hole and leaves a ring.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx, cy, s * 0.4, 2 * kPi, 0);
            break;
    }
    Draw::color(cr, palette::kWhite, 0.92);
    cairo_fill_preserve(cr);
    Draw::outline(cr, palette::kBubble[colour - 1].shade(-0.55), s * 0.14);
    cairo_new_path(cr);
}

void BubblePainter::glass(cairo_t* cr, double cx, double cy, double r) {
    // The small inner circle sits up and to the left of the centre, which moves the highlight
    // there. Alpha falls from 0.25 to 0.18 and then climbs to 0.6 at the rim, so the middle lets
    // the background through.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.25);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 0.7, 0.92, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.85, 1, 0.6);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(p);
    Draw::outline(cr, Rgb::hex(0xDFF6FF), r * 0.06);
    cairo_new_path(cr);
    Draw::ellipse(cr, cx - r * 0.32, cy - r * 0.5, r * 0.36, r * 0.18);
    Draw::color(cr, palette::kWhite, 0.85);
    cairo_fill(cr);
    Draw::glow(cr, cx + r * 0.45, cy + r * 0.4, r * 0.18, palette::kWhite, 0.6);
}

void BubblePainter::egg(cairo_t* cr, double cx, double cy, double r) {
    Draw::ball(cr, cx, cy, r, Rgb::hex(0xF4E9D0));
    Draw::ellipse(cr, cx, cy + r * 0.05, r * 0.55, r * 0.72);
    Draw::fillVertical(cr, cy - r * 0.7, cy + r * 0.75, Rgb::hex(0xFFFDF5), Rgb::hex(0xE7D3A6));
    Draw::outline(cr, Rgb::hex(0x9C7B45), r * 0.05);
    cairo_new_path(cr);
    // Offsets are fractions of r: with r = 30 the first spot lies 7.5 left of and 9 above the
    // centre, with a radius of 3.
    const double spots[6][2] = {{-0.25, -0.3}, {0.2, -0.05},  {-0.15, 0.3},
                                {0.25, 0.4},   {0.05, -0.45}, {-0.3, 0.05}};
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, cx + spots[i][0] * r, cy + spots[i][1] * r, r * 0.1, 0, 2 * kPi);
        Draw::color(cr, palette::kBubble[i]);
        cairo_fill(cr);
    }
}

void BubblePainter::rainbow(cairo_t* cr, double cx, double cy, double r) {
    // Six wedges of 60 degrees, clockwise from the top: wedge 0 runs from -90 to -30 degrees. The
    // arc adds the line from the centre to its own start.
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, i * kPi / 3 - kPi / 2, (i + 1) * kPi / 3 - kPi / 2);
        cairo_close_path(cr);
        Draw::color(cr, palette::kBubble[i]);
        cairo_fill(cr);
    }
    // A light spot at the upper left fades out by 0.6 of the way, then black builds up to the rim,
    // so the flat wedges look round.
    cairo_pattern_t* shade = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.35, r * 0.1, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(shade, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(shade, 0.6, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(shade, 1, 0, 0, 0, 0.35);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shade);
    Draw::outline(cr, palette::kWhite, r * 0.07);
    cairo_new_path(cr);
    Draw::star(cr, cx, cy, r * 0.42, r * 0.2, 5);
    Draw::color(cr, palette::kWhite);
    cairo_fill(cr);
}

Paint BubblePainter::ball(int code) {
    return [code](cairo_t* cr, double w, double h) {
        // The 1 taken off leaves room at the frame's edge for the outline: a 64 by 64 frame gives
        // r = 31.
        double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
        if (rules::isColor(code)) {
            Draw::ball(cr, cx, cy, r, palette::kBubble[code - 1]);
            symbol(cr, code, cx, cy + r * 0.05, r * 0.42);
        } else if (code == rules::kGlass) {
            glass(cr, cx, cy, r);
        } else if (code == rules::kEgg) {
            egg(cr, cx, cy, r);
        } else if (code == rules::kColorBall) {
            rainbow(cr, cx, cy, r);
        } else {
            // Any code not matched above becomes a grey ball with a cross. Both strokes share one
            // path and are drawn by one outline call.
            Draw::ball(cr, cx, cy, r, Rgb::hex(0x8A8F98));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, cx - r * 0.35, cy - r * 0.35);
            cairo_line_to(cr, cx + r * 0.35, cy + r * 0.35);
            cairo_move_to(cr, cx + r * 0.35, cy - r * 0.35);
            cairo_line_to(cr, cx - r * 0.35, cy + r * 0.35);
            Draw::outline(cr, Rgb::hex(0x4A4E55), r * 0.16);
            cairo_new_path(cr);
        }
    };
}

// A light core in a dark ring, haloed in the bubble's colour: the core carries it over dark
// skies, the ring over light ones (the contrast figures are in docs/assets.md).
Paint BubblePainter::aimDot(int colour) {
    return [colour](cairo_t* cr, double w, double h) {
        Rgb c = palette::kBubble[colour - 1];
        // Painted from back to front, with radii taken from w alone, so the frame should be
        // square. At w = 100 the dark disc has radius 31 and the light one 21, which leaves a ring
        // 10 wide.
        Draw::glow(cr, w / 2, h / 2, w / 2, c.shade(0.2), 0.95);
        cairo_arc(cr, w / 2, h / 2, w * 0.31, 0, 2 * kPi);
        Draw::color(cr, c.shade(-0.8));
        cairo_fill(cr);
        cairo_arc(cr, w / 2, h / 2, w * 0.21, 0, 2 * kPi);
        Draw::color(cr, c.shade(0.82));
        cairo_fill(cr);
    };
}
