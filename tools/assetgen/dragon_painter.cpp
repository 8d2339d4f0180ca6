/*
 * Draws the parts of a cartoon dragon with cairo, each as a Paint closure that holds its own copy
 * of the colour scheme and draws when it is called with a context and a size. The parts use a 100
 * x 100 box scaled to the picture, so line widths scale with it; the medallion places a head by
 * fractions of its own size. Shapes go down back to front, later ones hiding the edges of earlier
 * ones. Cairo's current path is shared state: each helper leaves it empty, since a following arc
 * would otherwise be joined to what is left.
 */
#include "dragon_painter.h"

#include <cmath>

#include "draw.h"

namespace {
constexpr double kPi = 3.14159265358979323846;

// Runs a part's drawing in the 100 x 100 box.
Paint boxed(void (*draw)(cairo_t*, palette::DragonScheme), palette::DragonScheme s) {
    // draw is a plain function pointer, so the lambdas passed in can't capture anything and get
    // the scheme as an argument instead.
    return [draw, s](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_scale(cr, w / 100, h / 100);
        draw(cr, s);
        cairo_restore(cr);
    };
}

// The base lies at y + 8 and is 14 wide; the tip is at (x + lean, y - 16), so a negative lean tips
// it left. With 28, 20 and -8 the base runs from 21 to 35 at y 28 and the tip is at (20, 4). The
// skull has to be drawn afterwards to cover the base.
void horn(cairo_t* cr, Rgb c, double x, double y, double lean) {
    cairo_move_to(cr, x - 7, y + 8);
    cairo_curve_to(cr, x - 4, y - 4, x + lean * 0.5, y - 12, x + lean, y - 16);
    cairo_curve_to(cr, x + 4, y - 6, x + 8, y, x + 7, y + 8);
    cairo_close_path(cr);
    Draw::fillVertical(cr, y - 16, y + 8, c.shade(0.4), c.shade(-0.15));
    Draw::outline(cr, c.shade(-0.55), 2);
    cairo_new_path(cr);
}
}  // namespace

palette::DragonScheme DragonPainter::grey() {
    // The values go by position, so their order must follow the fields of palette::DragonScheme.
    return {Rgb::hex(0x8E939B), Rgb::hex(0xC9CDD2), Rgb::hex(0xB0B4BA), Rgb::hex(0xD6D6D6)};
}

// Fills and outlines the current path, then drops it. y0 and y1 are meant as the shape's top and
// bottom, where the gradient ends: an ellipse centred at 52 with radius 36 takes 16 and 88.
void DragonPainter::skin(cairo_t* cr, Rgb c, double y0, double y1) {
    Draw::fillVertical(cr, y0, y1, c.shade(0.25), c.shade(-0.2));
    Draw::outline(cr, c.shade(-0.6), 2.5);
    cairo_new_path(cr);
}

// look moves the pupil sideways by look * 0.3 * r, negative to the left. A closed eye ignores it.
void DragonPainter::eye(cairo_t* cr, double cx, double cy, double r, Eyes eyes, double look) {
    if (eyes == Eyes::Closed) {
        // Cairo's y axis points down, so angles between 0 and pi trace the lower half of the
        // circle and the lid sags.
        cairo_arc(cr, cx, cy, r * 0.8, 0.15 * kPi, 0.85 * kPi);
        Draw::color(cr, Rgb::hex(0x222222));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        return;
    }
    Draw::ellipse(cr, cx, cy, r * 0.85, r);
    Draw::color(cr, palette::kWhite);
    cairo_fill_preserve(cr);
    Draw::outline(cr, Rgb::hex(0x222222), 1.5);
    cairo_new_path(cr);
    double py = eyes == Eyes::Sad ? cy + r * 0.3 : cy + r * 0.1;
    Draw::ellipse(cr, cx + look * r * 0.3, py, r * 0.5, r * 0.62);
    Draw::color(cr, Rgb::hex(0x1B1B28));
    cairo_fill(cr);
    cairo_arc(cr, cx + look * r * 0.3 - r * 0.2, py - r * 0.25, r * 0.2, 0, 2 * kPi);
    Draw::color(cr, palette::kWhite);
    cairo_fill(cr);
    if (eyes == Eyes::Sad) {
        // look also tilts the brow. In the front view the right eye has look 0.3, cy 46 and r 10,
        // which puts the inner end at 33.1 and the outer at 34.9; the left eye mirrors it, so both
        // brows rise towards the middle.
        cairo_move_to(cr, cx - r, cy - r * 1.2 - look * r * 0.3);
        cairo_line_to(cr, cx + r, cy - r * 1.2 + look * r * 0.3);
        Draw::color(cr, Rgb::hex(0x222222));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

void DragonPainter::head(cairo_t* cr, palette::DragonScheme s, Eyes eyes) {
    horn(cr, s.horn, 28, 20, -8);
    horn(cr, s.horn, 72, 20, 8);
    Draw::ellipse(cr, 50, 52, 42, 36);
    skin(cr, s.body, 16, 88);
    Draw::ellipse(cr, 50, 70, 25, 15);
    Draw::fillVertical(cr, 55, 85, s.belly.shade(0.3), s.belly);
    Draw::outline(cr, s.body.shade(-0.5), 1.5);
    cairo_new_path(cr);
    // side takes the values -1 and 1, mirroring each feature about x = 50: the eyes sit at 34 and
    // 66, their pupils turned slightly outwards.
    for (int side = -1; side <= 1; side += 2) {
        cairo_arc(cr, 50 + side * 7, 66, 2.2, 0, 2 * kPi);
        Draw::color(cr, s.body.shade(-0.6));
        cairo_fill(cr);
        Draw::ellipse(cr, 50 + side * 30, 64, 7, 4);
        Draw::color(cr, Rgb::hex(0xFF7A9A), 0.45);
        cairo_fill(cr);
        eye(cr, 50 + side * 16, 46, 10, eyes, side * 0.3);
    }
    if (eyes == Eyes::Sad) {
        // The upper part of a circle makes a frown that peaks at y 76. The other branch takes the
        // lower part for a smile, which closed eyes get as well.
        cairo_arc(cr, 50, 84, 8, 1.15 * kPi, 1.85 * kPi);
    } else {
        cairo_arc(cr, 50, 72, 9, 0.2 * kPi, 0.8 * kPi);
    }
    Draw::color(cr, s.body.shade(-0.65));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

Paint DragonPainter::frontHead(palette::DragonScheme s, Eyes eyes) {
    // boxed can't be used here, because eyes has to be captured too.
    return [s, eyes](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_scale(cr, w / 100, h / 100);
        head(cr, s, eyes);
        cairo_restore(cr);
    };
}

Paint DragonPainter::sideHead(palette::DragonScheme s, Eyes eyes) {
    return [s, eyes](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        cairo_scale(cr, w / 100, h / 100);
        horn(cr, s.horn, 66, 22, 12);
        horn(cr, s.horn, 80, 28, 14);
        Draw::ellipse(cr, 60, 52, 34, 30);
        skin(cr, s.body, 22, 82);
        // The snout has its own outline and lies over the skull, so its right end shows as a line
        // on the cheek.
        Draw::ellipse(cr, 30, 62, 26, 17);
        skin(cr, s.body, 45, 79);
        Draw::ellipse(cr, 32, 70, 20, 8);
        Draw::color(cr, s.belly);
        cairo_fill(cr);
        cairo_arc(cr, 12, 57, 2.5, 0, 2 * kPi);
        Draw::color(cr, s.body.shade(-0.6));
        cairo_fill(cr);
        Draw::ellipse(cr, 62, 64, 7, 4);
        Draw::color(cr, Rgb::hex(0xFF7A9A), 0.45);
        cairo_fill(cr);
        // The one visible eye looks left, the way the head faces: its pupil moves by 0.6 * 0.3 *
        // 11, about 2 units.
        eye(cr, 48, 42, 11, eyes, -0.6);
        cairo_move_to(cr, 10, 68);
        cairo_curve_to(cr, 20, 74, 34, 74, 42, 68);
        Draw::color(cr, s.body.shade(-0.65));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
}

Paint DragonPainter::sideBody(palette::DragonScheme s) {
    return boxed(
        [](cairo_t* cr, palette::DragonScheme s) {
            for (double x : {34.0, 68.0}) {
                Draw::ellipse(cr, x, 90, 14, 8);
                skin(cr, s.body.shade(-0.1), 82, 98);
            }
            Draw::ellipse(cr, 54, 54, 36, 38);
            skin(cr, s.body, 16, 92);
            Draw::ellipse(cr, 42, 60, 20, 28);
            Draw::fillVertical(cr, 32, 88, s.belly.shade(0.3), s.belly);
            // fillVertical keeps the path; without this the crease stroke would trace the belly's
            // rim too.
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, 26, 44 + i * 11);
                cairo_line_to(cr, 56, 44 + i * 11);
            }
            Draw::color(cr, s.belly.shade(-0.25));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            // The arm comes last so that it lies over the belly.
            Draw::ellipse(cr, 30, 56, 9, 6);
            skin(cr, s.body, 50, 62);
        },
        s);
}

Paint DragonPainter::frontBody(palette::DragonScheme s) {
    return boxed(
        [](cairo_t* cr, palette::DragonScheme s) {
            for (int side = -1; side <= 1; side += 2) {
                // Feet and arms come before the trunk, which hides their inner parts. The arms are
                // centred at 16 and 84, close to the trunk's sides at 17 and 83, so about half of
                // each sticks out.
                Draw::ellipse(cr, 50 + side * 18, 90, 14, 8);
                skin(cr, s.body.shade(-0.1), 82, 98);
                Draw::ellipse(cr, 50 + side * 34, 52, 9, 14);
                skin(cr, s.body, 38, 66);
            }
            Draw::ellipse(cr, 50, 56, 33, 36);
            skin(cr, s.body, 20, 92);
            Draw::ellipse(cr, 50, 62, 21, 26);
            Draw::fillVertical(cr, 36, 88, s.belly.shade(0.3), s.belly);
            cairo_new_path(cr);
            for (int i = 0; i < 4; ++i) {
                cairo_move_to(cr, 36, 48 + i * 10);
                cairo_line_to(cr, 64, 48 + i * 10);
            }
            Draw::color(cr, s.belly.shade(-0.25));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        },
        s);
}

Paint DragonPainter::wing(palette::DragonScheme s) {
    return boxed(
        [](cairo_t* cr, palette::DragonScheme s) {
            cairo_move_to(cr, 12, 88);
            // The leading edge climbs from the root to the top, the next curve comes down the
            // outer side, and the last three scallop the trailing edge back to the root.
            cairo_curve_to(cr, 20, 50, 40, 15, 70, 6);
            cairo_curve_to(cr, 80, 25, 94, 40, 96, 58);
            cairo_curve_to(cr, 84, 56, 78, 62, 76, 72);
            cairo_curve_to(cr, 64, 66, 54, 72, 52, 82);
            cairo_curve_to(cr, 40, 76, 26, 80, 12, 88);
            cairo_close_path(cr);
            skin(cr, s.wing, 6, 88);
            for (double tx : {96.0, 76.0, 52.0}) {
                cairo_move_to(cr, 70, 8);
                // Each strut stops 2 units above a corner of the trailing edge: 56, 70 and 80
                // against 58, 72 and 82. If the outline moves, these must move with it.
                cairo_line_to(cr, tx, tx > 90 ? 56 : tx > 60 ? 70 : 80);
            }
            Draw::color(cr, s.body.shade(-0.3));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        },
        s);
}

Paint DragonPainter::tail(palette::DragonScheme s) {
    return boxed(
        [](cairo_t* cr, palette::DragonScheme s) {
            cairo_move_to(cr, 96, 30);
            cairo_curve_to(cr, 70, 90, 40, 70, 22, 50);
            cairo_line_to(cr, 30, 62);
            cairo_curve_to(cr, 46, 84, 80, 96, 98, 52);
            cairo_close_path(cr);
            skin(cr, s.body, 30, 90);
            // Four sides without a turn give a diamond from y 30 to 62, laid over the tail's thin
            // end.
            Draw::polygon(cr, 18, 46, 16, 4, 0);
            skin(cr, s.horn, 30, 62);
        },
        s);
}

Paint DragonPainter::medallion(palette::DragonScheme s, bool locked, std::string opensAt) {
    return [s, locked, opensAt](cairo_t* cr, double w, double h) {
        // The margin of 2 leaves room for the ball's dark rim, half of which falls outside r.
        double r = std::min(w, h) / 2 - 2;
        Rgb ring = locked ? Rgb::hex(0x9A9A9A) : s.body.shade(-0.2);
        Draw::ball(cr, w / 2, h / 2, r, locked ? Rgb::hex(0x6E7178) : s.belly.shade(-0.1));
        cairo_arc(cr, w / 2, h / 2, r - 2, 0, 2 * kPi);
        Draw::outline(cr, ring, r * 0.12);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, w * 0.16, h * 0.18);
        cairo_scale(cr, w * 0.68 / 100, h * 0.68 / 100);
        head(cr, locked ? grey() : s, Eyes::Open);
        cairo_restore(cr);
        if (locked) {
            // The veil dims ball, ring and face, and is painted before the words so that they stay
            // bright.
            cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
            Draw::color(cr, Rgb::hex(0x40444A), 0.35);
            cairo_fill(cr);
        }
        // The words depend on opensAt alone, not on locked.
        if (opensAt.empty()) return;
        Draw::roundedRect(cr, w * 0.06, h * 0.66, w * 0.88, h * 0.26, h * 0.08);
        Draw::color(cr, Rgb::hex(0x2A2E36), 0.85);
        cairo_fill(cr);
        Draw::TextStyle note;
        note.size = h * 0.2;
        note.fill = Rgb::hex(0xFFF3A0);
        note.fillBottom = palette::kGold;
        note.maxWidth = w * 0.8;
        Draw::text(cr, opensAt, w / 2, h * 0.79, note);
    };
}
