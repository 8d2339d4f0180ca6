/*
 * A colour of three doubles in 0..1 that can be built at compile time from 0xRRGGBB and mixed
 * towards white or black.
 */
#pragma once

#include <cstdint>

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;

    static constexpr Rgb hex(uint32_t v) {
        return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
    }
    // t in 0..1 towards white (positive) or black (negative).
    constexpr Rgb shade(double t) const {
        double target = t > 0 ? 1.0 : 0.0;
        double k = t > 0 ? t : -t;
        return {r + (target - r) * k, g + (target - g) * k, b + (target - b) * k};
    }
};
