#pragma once

#include "picture.h"
#include "rgb.h"

// Light effects: glows, rings, beams, rays and sparks, mostly meant for additive blending.
class EffectPainter {
public:
    static Paint glow(Rgb c, double alpha);
    static Paint ring(Rgb c);
    static Paint beam(Rgb c);   // horizontal
    static Paint flash(Rgb c);  // vertical, rising from the bottom
    static Paint rays(Rgb c, int count);
    static Paint sparkle(Rgb c);
    static Paint shards(Rgb c);
    static Paint vignette(Rgb c);
    static Paint box(Rgb c);
    static Paint flame();
    static Paint bolt(Rgb c);
    static Paint puff(Rgb c);
};
