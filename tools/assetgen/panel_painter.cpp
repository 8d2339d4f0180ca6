/*
 * Builds the paint functions for popup and map pieces. Each method only returns a lambda holding
 * copies of its arguments, so drawing happens later, when a cairo context and size are supplied.
 * Shapes are laid from back to front, and the path is cleared between them so that no earlier
 * outline leaks into the next fill.
 */
#include "panel_painter.h"

#include <cmath>

#include "button_painter.h"
#include "draw.h"
#include "palette.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Paint PanelPainter::board(Rgb frame) {
    return [frame](cairo_t* cr, double w, double h) {
        double r = std::min(w, h) * 0.08;
        // The shadow has the frame's size but lies 6 lower, so it shows mainly as a strip below
        // the frame.
        Draw::roundedRect(cr, 4, 10, w - 8, h - 12, r);
        Draw::color(cr, Rgb::hex(0x000000), 0.3);
        cairo_fill(cr);
        Draw::roundedRect(cr, 4, 4, w - 8, h - 12, r);
        Draw::fillVertical(cr, 4, h - 8, frame.shade(0.3), frame.shade(-0.25));
        Draw::outline(cr, frame.shade(-0.6), 4);
        cairo_new_path(cr);
        Draw::roundedRect(cr, 24, 24, w - 48, h - 52, r * 0.7);
        Draw::fillVertical(cr, 24, h - 28, palette::kPanel, palette::kPanel.shade(-0.08));
        Draw::outline(cr, frame.shade(-0.4), 3);
        cairo_new_path(cr);
        for (double x : {14.0, w - 14}) {
            for (double y : {14.0, h - 22}) {
                // Without the new sub-path cairo would join the studs' arcs with straight lines.
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 6, 0, 2 * kPi);
            }
        }
        Draw::color(cr, palette::kGold);
        cairo_fill(cr);
    };
}

Paint PanelPainter::mapButton(Rgb c, bool locked) {
    return [c, locked](cairo_t* cr, double w, double h) {
        double r = std::min(w, h) / 2 - 3;
        Draw::ellipse(cr, w / 2, h / 2 + 5, r, r * 0.95);
        Draw::color(cr, c.shade(-0.6));
        cairo_fill(cr);
        Draw::ball(cr, w / 2, h / 2, r * 0.95, c);
        cairo_arc(cr, w / 2, h / 2, r * 0.72, 0, 2 * kPi);
        Draw::color(cr, c.shade(-0.3), 0.35);
        cairo_fill(cr);
        if (!locked) return;
        Draw::roundedRect(cr, w * 0.36, h * 0.5, w * 0.28, h * 0.24, 4);
        Draw::color(cr, Rgb::hex(0x3A3D44), 0.85);
        cairo_fill(cr);
        // With y pointing down, angles from pi to 2 pi give the upper half circle, which stands on
        // the lock body's top edge at h * 0.5 and reuses its colour.
        cairo_arc(cr, w / 2, h * 0.5, w * 0.09, kPi, 2 * kPi);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    };
}

Paint PanelPainter::star(bool filled) {
    return [filled](cairo_t* cr, double w, double h) {
        double r = std::min(w, h) / 2 - 3;
        Draw::star(cr, w / 2, h / 2 + r * 0.08, r, r * 0.5, 5);
        if (filled) {
            Draw::fillVertical(cr, 0, h, Rgb::hex(0xFFF4A0), Rgb::hex(0xFFA000));
            // The outline is a tenth of the radius but at least 2: a 40 pixel star has r = 17 and
            // gets 2, a 100 pixel one has r = 47 and gets 4.7.
            Draw::outline(cr, Rgb::hex(0x9A5200), std::max(2.0, r * 0.1));
        } else {
            Draw::fillVertical(cr, 0, h, Rgb::hex(0x8A8F9A), Rgb::hex(0x555A66));
            Draw::outline(cr, Rgb::hex(0x33363D), std::max(2.0, r * 0.1));
        }
        cairo_new_path(cr);
        if (filled) {
            Draw::ellipse(cr, w * 0.42, h * 0.38, r * 0.22, r * 0.12);
            Draw::color(cr, palette::kWhite, 0.7);
            cairo_fill(cr);
        }
    };
}

Paint PanelPainter::coin() {
    return [](cairo_t* cr, double w, double h) {
        ButtonPainter::icon(cr, ButtonPainter::Icon::Coin, w / 2, h / 2, std::min(w, h) * 0.68);
    };
}

Paint PanelPainter::coinTag() {
    return [](cairo_t* cr, double w, double h) {
        // The corner radius is half the tag's height, which rounds the ends fully. The coin,
        // centred at h / 2 and drawn last, covers the left end that starts at h * 0.45.
        Draw::roundedRect(cr, h * 0.45, h * 0.18, w - h * 0.5, h * 0.64, h * 0.32);
        Draw::color(cr, Rgb::hex(0x1E2A48), 0.8);
        cairo_fill_preserve(cr);
        Draw::outline(cr, palette::kGold, 3);
        cairo_new_path(cr);
        ButtonPainter::icon(cr, ButtonPainter::Icon::Coin, h / 2, h / 2, h * 0.64);
    };
}

Paint PanelPainter::ribbon(std::string text, Rgb c) {
    return [text, c](cairo_t* cr, double w, double h) {
        for (int side = 0; side < 2; ++side) {
            double x = side == 0 ? 4 : w - 4, in = side == 0 ? w * 0.14 : w * 0.86;
            cairo_move_to(cr, x, h * 0.3);
            cairo_line_to(cr, in, h * 0.3);
            cairo_line_to(cr, in, h * 0.95);
            cairo_line_to(cr, x, h * 0.95);
            // Cuts the notch by moving the middle of the tail outwards by 3% of the width: at w =
            // 300 the left tail runs from 4 to 42, its middle is 23, and the notch lies at 14.
            cairo_line_to(cr, (x + in) / 2 + (side == 0 ? -w * 0.03 : w * 0.03), h * 0.62);
            cairo_close_path(cr);
            Draw::color(cr, c.shade(-0.35));
            cairo_fill_preserve(cr);
            Draw::outline(cr, c.shade(-0.65), 2.5);
            cairo_new_path(cr);
        }
        Draw::roundedRect(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.72, h * 0.12);
        Draw::fillVertical(cr, h * 0.08, h * 0.8, c.shade(0.25), c.shade(-0.15));
        Draw::outline(cr, c.shade(-0.65), 3);
        cairo_new_path(cr);
        Draw::TextStyle s{h * 0.42, palette::kWhite, Rgb::hex(0xFFF0B0), c.shade(-0.7), h * 0.08, w * 0.72,
                          false};
        Draw::text(cr, text, w / 2, h * 0.44, s);
    };
}

Paint PanelPainter::cloud() {
    return [](cairo_t* cr, double w, double h) {
        // Centre x and y as fractions of w and h, then a radius as a fraction of h. The circles
        // share one path, so the gradient runs unbroken over their overlaps.
        const double blobs[5][3] = {
            {0.3, 0.6, 0.25}, {0.5, 0.45, 0.3}, {0.72, 0.6, 0.24}, {0.18, 0.7, 0.16}, {0.84, 0.72, 0.15}};
        for (auto& b : blobs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, b[0] * w, b[1] * h, b[2] * h * 1.1, 0, 2 * kPi);
        }
        Draw::fillVertical(cr, 0, h, Rgb::hex(0xB8C2D6), Rgb::hex(0x6E7A92));
        cairo_new_path(cr);
    };
}

Paint PanelPainter::drop() {
    return [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w / 2, 1);
        // The second curve mirrors the first about w / 2 with its control points in reverse order,
        // which keeps the drop symmetric and closes it at the tip.
        cairo_curve_to(cr, w * 0.9, h * 0.55, w * 0.95, h - 1, w / 2, h - 1);
        cairo_curve_to(cr, w * 0.05, h - 1, w * 0.1, h * 0.55, w / 2, 1);
        Draw::fillVertical(cr, 0, h, Rgb::hex(0xD8F4FF), Rgb::hex(0x4FA8E8));
        cairo_new_path(cr);
    };
}

Paint PanelPainter::gradient(Rgb top, Rgb bottom) {
    return [top, bottom](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 0, 0, w, h);
        Draw::fillVertical(cr, 0, h, top, bottom);
        cairo_new_path(cr);
    };
}
