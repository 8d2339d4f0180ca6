/*
 * Builds painters for pill-shaped and round buttons. pill() and round() return closures that draw
 * later: body() lays down the raised shape, icon() looks up a small drawing function in a table by
 * enum value, and pill() adds its text last. The icon functions share the helpers that stroke or
 * fill the current path in white. Those helpers also use the path up, so each shape starts from an
 * empty one.
 */
#include "button_painter.h"

#include <cmath>
#include <initializer_list>
#include <iterator>

#include "draw.h"
#include "palette.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// cairo_stroke clears the path, but the round cap and the line width stay set on the context.
void strokeWhite(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Draw::color(cr, palette::kWhite);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void fillWhite(cairo_t* cr) {
    Draw::color(cr, palette::kWhite);
    cairo_fill(cr);
}
}  // namespace

// The dark shape reaches down to y + h while the face stops at 0.9h, so the lowest tenth shows as
// the button's thick edge. The outline is never thinner than 2: at h = 40 the 4 percent would be
// 1.6. A pale band near the top of the face is the gloss.
void ButtonPainter::body(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb c) {
    Draw::roundedRect(cr, x, y + h * 0.06, w, h * 0.94, radius);
    Draw::color(cr, c.shade(-0.55));
    cairo_fill(cr);
    Draw::roundedRect(cr, x, y, w, h * 0.9, radius);
    Draw::fillVertical(cr, y, y + h * 0.9, c.shade(0.35), c.shade(-0.15));
    Draw::outline(cr, c.shade(-0.5), std::max(2.0, h * 0.04));
    cairo_new_path(cr);
    Draw::roundedRect(cr, x + w * 0.08, y + h * 0.08, w * 0.84, h * 0.3, radius * 0.6);
    Draw::fillVertical(cr, y + h * 0.08, y + h * 0.38, palette::kWhite, c.shade(0.3), 0.45);
    cairo_new_path(cr);
}

namespace {
// Each icon is drawn white, centred on (cx, cy), about 2s across.
using IconPainter = void (*)(cairo_t*, double cx, double cy, double s);

// Here s is the radius of the arc, and the head points the way the angle grows, clockwise on
// screen. For to = 0 the arc ends at (cx + s, cy), the tip lies 0.45s below that, and the base
// runs from 0.6s to 1.4s right of cx.
void arrow(cairo_t* cr, double cx, double cy, double s, double from, double to) {
    cairo_arc(cr, cx, cy, s, from, to);
    strokeWhite(cr, s * 0.32);
    double tx = cx + s * std::cos(to), ty = cy + s * std::sin(to);
    double dx = -std::sin(to), dy = std::cos(to);
    cairo_move_to(cr, tx + dx * s * 0.45, ty + dy * s * 0.45);
    cairo_line_to(cr, tx + std::cos(to) * s * 0.4, ty + std::sin(to) * s * 0.4);
    cairo_line_to(cr, tx - std::cos(to) * s * 0.4, ty - std::sin(to) * s * 0.4);
    cairo_close_path(cr);
    fillWhite(cr);
}

// Takes four numbers per segment, x1, y1, x2, y2, in units of s from the centre. Numbers left over
// after the last full group are ignored. The eight values from cross() make two segments, stroked
// together.
void lines(cairo_t* cr, std::initializer_list<double> xy, double cx, double cy, double s, double width) {
    auto p = xy.begin();
    for (size_t i = 0; i + 3 < xy.size(); i += 4, p += 4) {
        cairo_move_to(cr, cx + p[0] * s, cy + p[1] * s);
        cairo_line_to(cr, cx + p[2] * s, cy + p[3] * s);
    }
    strokeWhite(cr, s * width);
}

// Fills the table's first slot, so icon() can call an entry without testing for null.
void none(cairo_t*, double, double, double) {}

void pause(cairo_t* cr, double cx, double cy, double s) {
    Draw::roundedRect(cr, cx - s * 0.5, cy - s * 0.6, s * 0.35, s * 1.2, s * 0.1);
    Draw::roundedRect(cr, cx + s * 0.15, cy - s * 0.6, s * 0.35, s * 1.2, s * 0.1);
    fillWhite(cr);
}

void cross(cairo_t* cr, double cx, double cy, double s) {
    lines(cr, {-0.5, -0.5, 0.5, 0.5, 0.5, -0.5, -0.5, 0.5}, cx, cy, s, 0.3);
}

void plus(cairo_t* cr, double cx, double cy, double s) {
    lines(cr, {-0.6, 0, 0.6, 0, 0, -0.6, 0, 0.6}, cx, cy, s, 0.34);
}

void gear(cairo_t* cr, double cx, double cy, double s) {
    Draw::star(cr, cx, cy, s * 0.8, s * 0.6, 8);
    fillWhite(cr);
    // The hub is painted in a fixed blue, not cut out, so it does not follow the button's colour.
    cairo_arc(cr, cx, cy, s * 0.28, 0, 2 * kPi);
    Draw::color(cr, Rgb::hex(0x2C6FB8));
    cairo_fill(cr);
}

void music(cairo_t* cr, double cx, double cy, double s) {
    Draw::ellipse(cr, cx - s * 0.35, cy + s * 0.45, s * 0.25, s * 0.2);
    Draw::ellipse(cr, cx + s * 0.45, cy + s * 0.3, s * 0.25, s * 0.2);
    fillWhite(cr);
    // One open path makes the left stem, the beam and the right stem. Each stem stands 0.22s right
    // of the centre of its note head.
    cairo_move_to(cr, cx - s * 0.13, cy + s * 0.45);
    cairo_line_to(cr, cx - s * 0.13, cy - s * 0.55);
    cairo_line_to(cr, cx + s * 0.67, cy - s * 0.7);
    cairo_line_to(cr, cx + s * 0.67, cy + s * 0.3);
    strokeWhite(cr, s * 0.15);
}

void speaker(cairo_t* cr, double cx, double cy, double s) {
    const double outline[6][2] = {{-0.7, -0.25}, {-0.35, -0.25}, {0.05, -0.6},
                                  {0.05, 0.6},   {-0.35, 0.25},  {-0.7, 0.25}};
    // With no current point, the first cairo_line_to acts as a move, so the path must be empty
    // here.
    for (const auto& p : outline) cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
    cairo_close_path(cr);
    fillWhite(cr);
    for (double r : {0.4, 0.7}) {
        // Each wave is stroked before the next arc begins; otherwise cairo would join the two with
        // a line.
        cairo_arc(cr, cx + s * 0.05, cy, s * r, -kPi / 4, kPi / 4);
        strokeWhite(cr, s * 0.12);
    }
}

void star(cairo_t* cr, double cx, double cy, double s) {
    Draw::star(cr, cx, cy, s * 0.8, s * 0.36, 5);
    fillWhite(cr);
}

void back(cairo_t* cr, double cx, double cy, double s) {
    const double outline[7][2] = {{-0.7, 0},    {0, -0.6}, {0, -0.25}, {0.65, -0.25},
                                  {0.65, 0.25}, {0, 0.25}, {0, 0.6}};
    for (const auto& p : outline) cairo_line_to(cr, cx + p[0] * s, cy + p[1] * s);
    cairo_close_path(cr);
    fillWhite(cr);
}

void swap(cairo_t* cr, double cx, double cy, double s) {
    // Two arcs half a turn apart: 198 to 333 degrees over the top, 18 to 153 under the bottom. The
    // gaps leave room for the heads.
    arrow(cr, cx, cy, s * 0.55, kPi * 1.1, kPi * 1.85);
    arrow(cr, cx, cy, s * 0.55, kPi * 0.1, kPi * 0.85);
}

void play(cairo_t* cr, double cx, double cy, double s) {
    Draw::polygon(cr, cx + s * 0.12, cy, s * 0.7, 3, 90);
    fillWhite(cr);
}

void retry(cairo_t* cr, double cx, double cy, double s) {
    // Sweeps 297 degrees, from -54 to 243, leaving the gap at the top.
    arrow(cr, cx, cy, s * 0.55, kPi * -0.3, kPi * 1.35);
}

void menu(cairo_t* cr, double cx, double cy, double s) {
    for (int i = 0; i < 4; ++i) {
        // i % 2 gives the column and i / 2 the row. Squares of 0.5s at steps of 0.7s leave gaps of
        // 0.2s and span -0.6s to 0.6s.
        Draw::roundedRect(cr, cx - s * 0.6 + (i % 2) * s * 0.7, cy - s * 0.6 + (i / 2) * s * 0.7, s * 0.5,
                          s * 0.5, s * 0.1);
    }
    fillWhite(cr);
}

void video(cairo_t* cr, double cx, double cy, double s) {
    Draw::roundedRect(cr, cx - s * 0.85, cy - s * 0.6, s * 1.7, s * 1.2, s * 0.25);
    fillWhite(cr);
    Draw::polygon(cr, cx + s * 0.05, cy, s * 0.4, 3, 90);
    Draw::color(cr, Rgb::hex(0xD0402A));
    cairo_fill(cr);
}

void coin(cairo_t* cr, double cx, double cy, double s) {
    Draw::ball(cr, cx, cy, s * 0.7, palette::kGold);
    Draw::star(cr, cx, cy, s * 0.35, s * 0.16, 5);
    Draw::color(cr, Rgb::hex(0xB36B00));
    cairo_fill(cr);
}

void facebook(cairo_t* cr, double cx, double cy, double s) {
    Draw::text(cr, "f", cx, cy, {s * 1.6, palette::kWhite, palette::kWhite, {}, 0, 0, false});
}

void more(cairo_t* cr, double cx, double cy, double s) {
    for (int i = -1; i <= 1; ++i) {
        // Keeps cairo from linking the dots with lines.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + i * s * 0.5, cy, s * 0.17, 0, 2 * kPi);
    }
    fillWhite(cr);
}

// In the order of ButtonPainter::Icon.
const IconPainter kIcons[] = {none, pause, cross, plus, gear,  music, speaker, star,     back,
                              swap, play,  retry, menu, video, coin,  cross,   facebook, more};
// Catches a missing or extra entry as long as More stays the last enum value. It cannot catch two
// entries in the wrong order, which would compile and draw the wrong icons.
static_assert(std::size(kIcons) == static_cast<size_t>(ButtonPainter::Icon::More) + 1);
}  // namespace

void ButtonPainter::icon(cairo_t* cr, Icon icon, double cx, double cy, double s) {
    kIcons[static_cast<int>(icon)](cr, cx, cy, s);
    // Drops any path the icon left, so it cannot join the next shape.
    cairo_new_path(cr);
}

Paint ButtonPainter::pill(std::string text, Rgb colour, Icon ic) {
    return [text, colour, ic](cairo_t* cr, double w, double h) {
        // The inset of 2 leaves room for the half of the outline that falls outside the shape.
        body(cr, 2, 2, w - 4, h - 4, h * 0.36, colour);
        double textX = w / 2;
        if (ic != Icon::None) {
            icon(cr, ic, h * 0.55, h * 0.44, h * 0.3);
            // Centres the text in the space right of 0.8h: a 300 by 100 pill moves it from 150 to
            // 190. Icon and text sit at 0.44h, not 0.5h, because the face ends above the dark
            // edge.
            textX = (w + h * 0.8) / 2;
        }
        Draw::TextStyle s{h * 0.4,
                          palette::kWhite,
                          Rgb::hex(0xF4F4F4),
                          colour.shade(-0.6),
                          h * 0.08,
                          w - (ic != Icon::None ? h * 1.1 : h * 0.5),
                          false};
        if (!text.empty()) Draw::text(cr, text, textX, h * 0.44, s);
    };
}

Paint ButtonPainter::round(Icon ic, Rgb colour) {
    return [ic, colour](cairo_t* cr, double w, double h) {
        double s = std::min(w, h);
        // Uses the largest centred square: a 120 by 100 frame gives s = 100 and a body 96 wide
        // starting at (12, 2).
        body(cr, (w - s) / 2 + 2, (h - s) / 2 + 2, s - 4, s - 4, s / 2, colour);
        icon(cr, ic, w / 2, h * 0.45, s * 0.3);
    };
}
