/*
 * Returns paint functions for the props and item icons. Nothing is drawn until the returned lambda
 * gets a context and a size, and shapes go on from back to front, so their order decides what
 * covers what. orb and item reuse other painters by calling the Paint they return at once on their
 * own context. Pivots and offsets in the prop armatures rely on where these shapes sit, so moving
 * the fingertip, the fuse end or the flower's base means adjusting them too.
 */
#include "prop_painter.h"

#include <cmath>

#include "bubble_painter.h"
#include "draw.h"
#include "effect_painter.h"
#include "palette.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Paint PropPainter::hand() {
    return [](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        // The outline is written for a 100 by 110 picture and stretched to the real size; the
        // restore at the end puts the caller's scale back.
        cairo_scale(cr, w / 100, h / 110);
        // Index finger towards the top-left corner, the fist below it.
        cairo_move_to(cr, 8, 6);
        cairo_curve_to(cr, 14, 0, 24, 4, 26, 12);
        cairo_line_to(cr, 50, 40);
        cairo_curve_to(cr, 60, 34, 72, 38, 74, 46);
        cairo_curve_to(cr, 84, 44, 92, 50, 92, 60);
        cairo_curve_to(cr, 98, 66, 98, 80, 88, 90);
        cairo_line_to(cr, 70, 104);
        cairo_curve_to(cr, 56, 110, 40, 104, 34, 92);
        cairo_line_to(cr, 28, 70);
        cairo_curve_to(cr, 24, 62, 30, 56, 36, 58);
        cairo_line_to(cr, 6, 20);
        cairo_curve_to(cr, 2, 14, 4, 9, 8, 6);
        cairo_close_path(cr);
        Draw::fillVertical(cr, 0, 110, palette::kWhite, Rgb::hex(0xDCE3EE));
        Draw::outline(cr, Rgb::hex(0x2A3550), 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 60, 48);
        cairo_line_to(cr, 66, 62);
        cairo_move_to(cr, 76, 52);
        cairo_line_to(cr, 80, 66);
        Draw::color(cr, Rgb::hex(0x2A3550));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
}

Paint PropPainter::bomb() {
    return [](cairo_t* cr, double w, double h) {
        double r = std::min(w, h) * 0.38;
        Draw::ball(cr, w / 2, h * 0.56, r, Rgb::hex(0x3A3A48));
        // The cap overlaps the body: at 76 by 76 the body's top is near 13.7 and the cap runs from
        // 7.6 to 18.2, so no gap shows.
        Draw::roundedRect(cr, w * 0.42, h * 0.1, w * 0.16, h * 0.14, 3);
        Draw::color(cr, Rgb::hex(0x8A8A9A));
        cairo_fill(cr);
        cairo_move_to(cr, w / 2, h * 0.12);
        cairo_curve_to(cr, w * 0.55, h * 0.02, w * 0.7, h * 0.06, w * 0.74, h * 0.02);
        Draw::color(cr, Rgb::hex(0xC8A060));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        Draw::star(cr, w / 2, h * 0.58, r * 0.4, r * 0.18, 5);
        Draw::color(cr, Rgb::hex(0xFF6A2A));
        cairo_fill(cr);
    };
}

Paint PropPainter::gem() {
    return [](cairo_t* cr, double w, double h) {
        double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 2;
        Draw::ball(cr, cx, cy, r, Rgb::hex(0x3B6FD8));
        const Rgb facets[6] = {Rgb::hex(0x9FD4FF), Rgb::hex(0x5E9CF0), Rgb::hex(0x2F5FC0),
                               Rgb::hex(0x1F3F90), Rgb::hex(0x4A86E8), Rgb::hex(0x7FB8FF)};
        for (int i = 0; i < 6; ++i) {
            // Six wedges of 60 degrees starting at -90, which is straight up as y points down; the
            // first facet covers -90 to -30, the upper right.
            double a = i * kPi / 3 - kPi / 2, b = a + kPi / 3;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + r * 0.8 * std::cos(a), cy + r * 0.8 * std::sin(a));
            cairo_line_to(cr, cx + r * 0.8 * std::cos(b), cy + r * 0.8 * std::sin(b));
            cairo_close_path(cr);
            Draw::color(cr, facets[i], 0.9);
            cairo_fill_preserve(cr);
            Draw::outline(cr, Rgb::hex(0xDFF0FF), 1.2);
            cairo_new_path(cr);
        }
    };
}

Paint PropPainter::orb() {
    return [](cairo_t* cr, double w, double h) {
        double r = std::min(w, h) / 2 - 2;
        Draw::ball(cr, w / 2, h / 2, r, Rgb::hex(0xF5D01A));
        EffectPainter::bolt(Rgb::hex(0xFF8A00))(cr, w, h);
    };
}

Paint PropPainter::flower() {
    return [](cairo_t* cr, double w, double h) {
        // The stem starts at the bottom centre, the pivot the flower sways about, and its upper
        // end disappears under the head painted later.
        cairo_move_to(cr, w / 2, h);
        cairo_curve_to(cr, w * 0.4, h * 0.7, w * 0.6, h * 0.5, w / 2, h * 0.35);
        Draw::color(cr, Rgb::hex(0x2F8A34));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        Draw::ellipse(cr, w * 0.36, h * 0.72, w * 0.14, h * 0.05);
        Draw::color(cr, Rgb::hex(0x4CB043));
        cairo_fill(cr);
        for (int i = 0; i < 6; ++i) {
            double a = i * kPi / 3;
            // Both offsets use w, so the petal ring stays round in a tall picture: at 60 by 110
            // the petals sit 12 from the centre with radius 9.6.
            Draw::ellipse(cr, w / 2 + w * 0.2 * std::cos(a), h * 0.25 + w * 0.2 * std::sin(a), w * 0.16,
                          w * 0.16);
        }
        Draw::color(cr, Rgb::hex(0xFF7AB8));
        cairo_fill(cr);
        cairo_arc(cr, w / 2, h * 0.25, w * 0.13, 0, 2 * kPi);
        Draw::color(cr, palette::kGold);
        cairo_fill(cr);
    };
}

Paint PropPainter::millTower() {
    return [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w * 0.3, h);
        cairo_line_to(cr, w * 0.4, h * 0.15);
        cairo_line_to(cr, w * 0.6, h * 0.15);
        cairo_line_to(cr, w * 0.7, h);
        cairo_close_path(cr);
        Draw::fillVertical(cr, 0, h, Rgb::hex(0xF2E2C4), Rgb::hex(0xC8A878));
        Draw::outline(cr, Rgb::hex(0x6B4A22), 3);
        cairo_new_path(cr);
        Draw::polygon(cr, w / 2, h * 0.12, w * 0.16, 3, 0);
        Draw::color(cr, Rgb::hex(0xD0402A));
        cairo_fill(cr);
    };
}

Paint PropPainter::millBlades() {
    return [](cairo_t* cr, double w, double h) {
        for (int i = 0; i < 4; ++i) {
            // Each arm turns from the unrotated state. Without save and restore the turns would
            // add up: the third arm would stand at 270 degrees instead of 180.
            cairo_save(cr);
            cairo_translate(cr, w / 2, h / 2);
            cairo_rotate(cr, i * kPi / 2);
            // The picture should be square, as after a quarter turn these heights run along the
            // width.
            cairo_rectangle(cr, -w * 0.05, -h * 0.48, w * 0.1, h * 0.44);
            Draw::color(cr, Rgb::hex(0x6B4A22));
            cairo_fill(cr);
            cairo_rectangle(cr, w * 0.05, -h * 0.46, w * 0.13, h * 0.36);
            Draw::color(cr, palette::kWhite, 0.9);
            cairo_fill(cr);
            cairo_restore(cr);
        }
        // The arms stop 0.04 h short of the centre; the hub's radius of 0.06 w covers that gap.
        cairo_arc(cr, w / 2, h / 2, w * 0.06, 0, 2 * kPi);
        Draw::color(cr, palette::kGold);
        cairo_fill(cr);
    };
}

Paint PropPainter::item(int number) {
    return [number](cairo_t* cr, double w, double h) {
        Draw::glow(cr, w / 2, h / 2, w / 2, palette::kGold, 0.55);
        // 2 and 3 borrow the ball and bomb pictures; any other number gets the dotted line icon.
        if (number == 2) {
            BubblePainter::ball(61)(cr, w, h);
        } else if (number == 3) {
            bomb()(cr, w, h);
        } else {
            Draw::ball(cr, w / 2, h / 2, w * 0.4, Rgb::hex(0x2FB0C8));
            // The four dots climb from (0.3, 0.7) to (0.69, 0.31) in equal steps, so the triangle
            // at (0.74, 0.26) continues their line.
            for (int i = 0; i < 4; ++i) {
                cairo_arc(cr, w * 0.3 + i * w * 0.13, h * (0.7 - i * 0.13), w * 0.045, 0, 2 * kPi);
                Draw::color(cr, palette::kWhite);
                cairo_fill(cr);
            }
            Draw::polygon(cr, w * 0.74, h * 0.26, w * 0.12, 3, 45);
            Draw::color(cr, palette::kWhite);
            cairo_fill(cr);
        }
    };
}
