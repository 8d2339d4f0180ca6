/*
 * Builds painters for words and digits: each function returns a closure that draws only when it is
 * called with a context and a size. The closures hold their text and colours by value, so they
 * outlive the caller's arguments. Nearly every measure is a fraction of the height given at paint
 * time, so one painter suits several sizes. The digit painters share digitStyle(), which keeps
 * separate digits, the strip and the group mark alike.
 */
#include "caption_painter.h"

#include "draw.h"
#include "palette.h"

namespace {
// At a height of 50 the text size is 45 and the outline 6. The switch has no default, so a new
// DigitStyle needs its own case or it keeps the colours TextStyle starts with.
Draw::TextStyle digitStyle(CaptionPainter::DigitStyle style, double h) {
    Draw::TextStyle s;
    s.size = h * 0.9;
    s.strokeWidth = h * 0.12;
    switch (style) {
        case CaptionPainter::DigitStyle::White:
            s.fill = Rgb::hex(0xFFFFFF);
            s.fillBottom = Rgb::hex(0xDDE8F5);
            s.stroke = Rgb::hex(0x2A3550);
            break;
        case CaptionPainter::DigitStyle::Yellow:
            s.fill = Rgb::hex(0xFFF6A0);
            s.fillBottom = Rgb::hex(0xFFA41C);
            s.stroke = Rgb::hex(0x6B3200);
            break;
        case CaptionPainter::DigitStyle::Level:
            s.fill = Rgb::hex(0xFFFFFF);
            s.fillBottom = Rgb::hex(0xFFE27A);
            s.stroke = Rgb::hex(0x8A3B12);
            break;
    }
    return s;
}
}  // namespace

Paint CaptionPainter::caption(std::string text, Rgb top, Rgb bottom, Rgb stroke) {
    return [text, top, bottom, stroke](cairo_t* cr, double w, double h) {
        Draw::TextStyle s;
        s.size = h * 0.72;
        s.fill = top;
        s.fillBottom = bottom;
        s.stroke = stroke;
        s.strokeWidth = h * 0.12;
        // The width limit leaves a fifth of the height free: 380 for a 400 by 100 picture.
        s.maxWidth = w - h * 0.2;
        s.shadow = true;
        Draw::text(cr, text, w / 2, h / 2, s);
    };
}

Paint CaptionPainter::lines(std::string first, std::string second, Rgb colour, Rgb stroke) {
    return [first, second, colour, stroke](cairo_t* cr, double w, double h) {
        Draw::TextStyle s;
        s.size = h * 0.36;
        s.fill = colour.shade(0.4);
        s.fillBottom = colour;
        s.stroke = stroke;
        s.strokeWidth = h * 0.06;
        s.maxWidth = w - 10;
        Draw::text(cr, first, w / 2, h * 0.3, s);
        // The second line reuses the style, so it keeps the colours and the width limit and
        // changes only size and outline: 22 against 36 at a height of 100.
        s.size = h * 0.22;
        s.strokeWidth = h * 0.04;
        Draw::text(cr, second, w / 2, h * 0.75, s);
    };
}

Paint CaptionPainter::note(std::string text) {
    return [text](cairo_t* cr, double w, double h) {
        // The plate is inset by 2 on every side, and it is filled before the text so that the
        // words lie on top.
        Draw::roundedRect(cr, 2, 2, w - 4, h - 4, h * 0.45);
        Draw::color(cr, palette::kInk, 0.72);
        cairo_fill(cr);
        Draw::TextStyle s;
        s.size = h * 0.5;
        s.fill = palette::kWhite;
        s.fillBottom = Rgb::hex(0xFFF0B0);
        s.stroke = palette::kInk;
        s.strokeWidth = h * 0.06;
        s.maxWidth = w - h * 0.8;
        Draw::text(cr, text, w / 2, h / 2, s);
    };
}

Paint CaptionPainter::digit(char c, DigitStyle style) {
    return [c, style](cairo_t* cr, double w, double h) {
        Draw::TextStyle s = digitStyle(style, h);
        s.maxWidth = w;
        Draw::text(cr, std::string(1, c), w / 2, h / 2, s);
    };
}

// A comma on the digits' baseline: a dot in the middle of a number reads as a decimal point.
Paint CaptionPainter::groupMark(DigitStyle style) {
    // The style is the digits' own, at the same size; only the height passed to the text call
    // differs, 0.8 of the picture instead of the middle.
    return [style](cairo_t* cr, double w, double h) {
        Draw::TextStyle s = digitStyle(style, h);
        s.maxWidth = w;
        Draw::text(cr, ",", w / 2, h * 0.8, s);
    };
}

Paint CaptionPainter::digitStrip(DigitStyle style) {
    return [style](cairo_t* cr, double w, double h) {
        // The width is that of the whole strip, so a cell is a tenth of it: at 300 wide a cell is
        // 30 and "3" is drawn at x 105. A reader cutting the strip into ten equal parts relies on
        // this, and the limit below is per cell to match.
        double cell = w / 10;
        Draw::TextStyle s = digitStyle(style, h);
        s.maxWidth = cell;
        for (int i = 0; i < 10; ++i)
            Draw::text(cr, std::string(1, char('0' + i)), cell * (i + 0.5), h / 2, s);
    };
}
