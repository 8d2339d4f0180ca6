/*
 * Builds shapes and paints them on a cairo context. The shape functions append a closed outline to
 * the current path without painting, so a caller can gather several and paint them in one go.
 * fillVertical and outline paint that path and keep it, so a shape can be filled and then edged,
 * after which the caller clears it. ball, glow and text paint at once and leave the path empty,
 * while inset and mirrored wrap a Paint in changed coordinates.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// Centres the ink, not the advance width. With an ink width of 40, x_bearing 2 and cx 100, the
// text starts at 78 and its ink covers 80 to 120. The font face must be selected beforehand.
void textPathCentred(cairo_t* cr, const std::string& s, double cx, double cy, double size) {
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
    cairo_text_path(cr, s.c_str());
}

// Shrinks but never enlarges: without a stroke, text 200 wide at size 40 and a maxWidth of 100
// gives size 20. The stroke counts because half of it sticks out at either end.
double fittedSize(cairo_t* cr, const std::string& s, const Draw::TextStyle& style) {
    if (style.maxWidth <= 0) return style.size;
    cairo_set_font_size(cr, style.size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, s.c_str(), &ext);
    double width = ext.width + style.strokeWidth;
    return width > style.maxWidth ? style.size * style.maxWidth / width : style.size;
}
}  // namespace

void Draw::color(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void Draw::roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Corners above half a side would overlap: a 20 x 60 box asked for 15 gets 10.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void Draw::star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners start straight up and alternate between outer and inner; 5 points make 10
        // corners, 36 degrees apart.
        double a = -kPi / 2 + i * kPi / points;
        double r = i % 2 == 0 ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Draw::heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    // The curve stays well inside its control points: the heart reaches about 0.76 s to either
    // side, and from about 0.53 s above cy to 0.9 s below.
    cairo_curve_to(cr, cx - s * 1.25, cy + s * 0.05, cx - s * 0.75, cy - s * 0.95, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.75, cy - s * 0.95, cx + s * 1.25, cy + s * 0.05, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void Draw::polygon(cairo_t* cr, double cx, double cy, double r, int sides, double turnDeg) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < sides; ++i) {
        // With turnDeg 0 the first corner points up, so 4 sides give a diamond; a turn of 45 makes
        // it an upright square.
        double a = (turnDeg - 90) * kPi / 180 + i * 2 * kPi / sides;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Draw::ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The path survives the restore but the scale doesn't, so a later stroke keeps an even width.
    // rx and ry must not be zero, since cairo rejects such a scale.
    cairo_restore(cr);
}

void Draw::fillVertical(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so it can be released here.
    cairo_pattern_destroy(p);
}

void Draw::ball(cairo_t* cr, double cx, double cy, double r, Rgb c) {
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    Rgb light = c.shade(0.45), dark = c.shade(-0.45);
    cairo_pattern_add_color_stop_rgb(body, 0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(body, 0.55, c.r, c.g, c.b);
    cairo_pattern_add_color_stop_rgb(body, 1, dark.r, dark.g, dark.b);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, body);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(body);
    // The floor of 1.5 keeps a visible rim on small balls: r 20 would give 1, while r 60 gives 3.
    outline(cr, c.shade(-0.6), std::max(1.5, r * 0.05));
    cairo_new_path(cr);
    ellipse(cr, cx - r * 0.3, cy - r * 0.48, r * 0.42, r * 0.24);
    cairo_pattern_t* hi = cairo_pattern_create_linear(0, cy - r * 0.72, 0, cy - r * 0.24);
    cairo_pattern_add_color_stop_rgba(hi, 0, 1, 1, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(hi, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, hi);
    cairo_fill(cr);
    cairo_pattern_destroy(hi);
    glow(cr, cx + r * 0.42, cy + r * 0.45, r * 0.22, {1, 1, 1}, 0.35);
}

void Draw::glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.45);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The stroke is centred on the path, so half of the width falls outside the shape. Line width and
// join stay set afterwards.
void Draw::outline(cairo_t* cr, Rgb c, double width) {
    color(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
}

void Draw::text(cairo_t* cr, const std::string& s, double cx, double cy, const TextStyle& style) {
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    double size = fittedSize(cr, s, style);
    if (style.shadow) {
        textPathCentred(cr, s, cx + size * 0.04, cy + size * 0.08, size);
        color(cr, {0, 0, 0}, 0.35);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, style.strokeWidth);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    textPathCentred(cr, s, cx, cy, size);
    if (style.strokeWidth > 0) {
        // Stroked before the fill, which covers the inner half, so the letters keep their weight
        // and half of strokeWidth shows.
        outline(cr, style.stroke, style.strokeWidth);
    }
    fillVertical(cr, cy - size * 0.5, cy + size * 0.4, style.fill, style.fillBottom);
    // cairo_restore doesn't bring back the earlier path, so the letters must be cleared here.
    cairo_new_path(cr);
    cairo_restore(cr);
}

Paint Draw::inset(Paint paint, double left, double top, double right, double bottom) {
    return [=](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_translate(cr, left, top);
        // Nothing is clipped to the margins. A 100 x 80 picture with margins 10, 5, 10 and 15
        // leaves the paint 80 x 60.
        paint(cr, w - left - right, h - top - bottom);
        cairo_restore(cr);
    };
}

Paint Draw::mirrored(Paint paint) {
    return [paint](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        // Moving before flipping sends x to w - x, 30 to 70 in a width of 100. The other way round
        // the picture would land left of 0.
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
        paint(cr, w, h);
        cairo_restore(cr);
    };
}
