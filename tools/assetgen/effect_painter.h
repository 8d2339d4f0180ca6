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
    // `count` wedges from the centre, each half of its share of the turn wide,
    // the first along +x; the halves between them are empty.
    static Paint rays(Rgb c, int count);
    // The rays of rotatelight.png, which its layouts draw as only its rays.
    static constexpr int kRotateLightRays = 12;
    static Paint sparkle(Rgb c);
    static Paint shards(Rgb c);
    static Paint vignette(Rgb c);
    static Paint box(Rgb c);
    static Paint flame();
    static Paint bolt(Rgb c);
    static Paint puff(Rgb c);
};
