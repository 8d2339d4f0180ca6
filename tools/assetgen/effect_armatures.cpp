/*
 * Assembles short keyframed effects out of painted parts. Each effect registers its pictures,
 * hangs bones that show them on a shared root, collects one track per moving bone and hands the
 * tracks to a named animation before building. Bones find their picture, and tracks their bone, by
 * matching strings, so a renamed part must change in every place. Three of the effects share one
 * recipe with different colours, sizes and timings, while the others are put together by hand from
 * the same track helpers.
 */
#include "effect_armatures.h"

#include <cmath>
#include <string>

#include "armature_builder.h"
#include "effect_painter.h"
#include "motion.h"
#include "palette.h"

namespace {
// The defaults are the neutral pose: no shift, no turn, normal size and full opacity, so p() means
// "as it is".
BonePose p(double x = 0, double y = 0, double r = 0, double sx = 1, double sy = 1, int o = 255) {
    return Motion::pose(x, y, r, sx, sy, o);
}

// A bone that grows from `from` to `to` times its size while fading out.
BoneTrack burst(const std::string& bone, int start, int end, double from, double to, double spin = 0) {
    // The key at frame 0 has zero opacity, so a part with a later start is unseen at first and
    // fully opaque when `start` comes.
    return Motion::path(bone, {{0, p(0, 0, 0, from, from, 0)},
                               {start, p(0, 0, 0, from, from, 255)},
                               {end, p(0, 0, spin, to, to, 0)}});
}

// `count` bones that fly out `distance` from the centre and fade.
void spray(ArmatureBuilder& b, std::vector<BoneTrack>& tracks, const std::string& part, int count,
           double distance, int frames) {
    constexpr double kTwoPi = 6.283185307179586;
    for (int i = 0; i < count; ++i) {
        std::string name = part + std::to_string(i);
        // Spaces the bones evenly round the circle; the added 0.4 radians, about 23 degrees, keeps
        // the first from flying straight along the x axis.
        double a = kTwoPi * i / count + 0.4;
        // All these bones show the one picture registered under `part`, so the caller must add it
        // under that name. The turn of 40 degrees per bone makes the copies look different.
        b.bone(name, "root", part, p(0, 0, i * 40), 2);
        tracks.push_back(
            Motion::path(name, {{0, p(0, 0, 0, 0.4, 0.4)},
                                {frames, p(distance * std::cos(a), distance * std::sin(a), 90, 1, 1, 0)}}));
    }
}

// A glow and a ring that grow and fade, sparks flying out, and optionally smoke behind.
Armature burstArmature(const std::string& name, Rgb c, int size, int frames, int sparks,
                       const std::string& sparkPart, Paint sparkPaint, Size sparkSize, bool smoke = false) {
    ArmatureBuilder b(name);
    b.picture("glow", {size, size}, EffectPainter::glow(c, 0.9))
        .picture("ring", {size, size}, EffectPainter::ring(c))
        .picture(sparkPart, sparkSize, std::move(sparkPaint));
    b.bone("root", "", "", p(), 0).bone("glow", "root", "glow", p(), 0).bone("ring", "root", "ring", p(), 1);
    // The glow is gone after two thirds of the time and the ring lasts to the end: with 30 frames,
    // 20 and 30.
    std::vector<BoneTrack> tracks{burst("glow", 0, frames * 2 / 3, 0.3, 1.4),
                                  burst("ring", 0, frames, 0.2, 1.3)};
    if (smoke) {
        b.picture("smoke", {size * 7 / 8, size * 7 / 8}, EffectPainter::puff(Rgb::hex(0x6A5A55)));
        // Depth -1 puts the smoke behind the glow at 0, the ring at 1 and the sparks at 2.
        b.bone("smoke", "root", "smoke", p(), -1);
        // Smoke reaches full opacity a little after the blast, at frame 7 of 55, and outgrows the
        // glow and the ring.
        tracks.push_back(burst("smoke", frames / 7, frames, 0.5, 1.6, 20));
    }
    // Sparks travel 0.6 of the picture size, which takes them past its half-width: 180 for a size
    // of 300.
    spray(b, tracks, sparkPart, sparks, size * 0.6, frames);
    b.animation("burst", frames, false, std::move(tracks));
    return b.build();
}
}  // namespace

Armature EffectArmatures::pop() {
    return burstArmature("light", Rgb::hex(0xFFF6C0), 110, 30, 5, "spark",
                         EffectPainter::sparkle(palette::kWhite), {28, 28});
}

Armature EffectArmatures::glassBreak() {
    return burstArmature("bubblebreak", Rgb::hex(0xBFEFFF), 120, 45, 6, "shard",
                         EffectPainter::shards(Rgb::hex(0xBFEFFF)), {40, 40});
}

Armature EffectArmatures::explosion() {
    return burstArmature("firebombing", Rgb::hex(0xFF8A2A), 300, 55, 8, "flame", EffectPainter::flame(),
                         {50, 64}, true);
}

Armature EffectArmatures::thunder() {
    ArmatureBuilder b("lightbombeffect");
    Rgb c = Rgb::hex(0xFFE85A);
    b.picture("ring", {420, 420}, EffectPainter::ring(c))
        .picture("rays", {420, 420}, EffectPainter::rays(c, 12))
        .picture("bolt", {60, 90}, EffectPainter::bolt(c));
    b.bone("root", "", "", p(), 0).bone("rays", "root", "rays", p(), 0).bone("ring", "root", "ring", p(), 1);
    // The ring is over by frame 40, while the rays keep growing and turn 30 degrees until frame
    // 100.
    std::vector<BoneTrack> tracks{burst("ring", 0, 40, 0.1, 1.0), burst("rays", 0, 100, 0.3, 1.1, 30)};
    constexpr double kTwoPi = 6.283185307179586;
    for (int i = 0; i < 6; ++i) {
        std::string name = "bolt" + std::to_string(i);
        double a = kTwoPi * i / 6;
        // The bone's own pose holds its place on a circle of radius 150, so the track below
        // changes only size and opacity. 57.3 converts radians to degrees: the second bolt, at 60
        // degrees, is turned by 90 - 60 = 30.
        b.bone(name, "root", "bolt", p(150 * std::cos(a), 150 * std::sin(a), 90 - a * 57.3), 2);
        // Each bolt lights up, dims to 60 and flares again, 3 frames after the one before it. The
        // first peaks at 10 and 30, the last at 25 and 45, and all fade out together at 100.
        tracks.push_back(Motion::path(name, {{0, p(0, 0, 0, 1, 1, 0)},
                                             {10 + i * 3, p(0, 0, 0, 1, 1, 255)},
                                             {20 + i * 3, p(0, 0, 0, 1.2, 1.2, 60)},
                                             {30 + i * 3, p(0, 0, 0, 1, 1, 255)},
                                             {100, p(0, 0, 0, 1, 1, 0)}}));
    }
    b.animation("thunder", 100, false, std::move(tracks));
    return b.build();
}

Armature EffectArmatures::muzzle() {
    ArmatureBuilder b("batterylight");
    b.picture("flash", {120, 120}, EffectPainter::glow(Rgb::hex(0xBFF4FF), 1))
        .picture("ring", {100, 100}, EffectPainter::ring(Rgb::hex(0x9FE8FF)));
    // Flash and ring sit 80 away from the root, so the effect's origin is not the centre of the
    // light. Their own poses have zero opacity.
    b.bone("root", "", "", p(), 0)
        .bone("flash", "root", "flash", p(0, 80, 0, 1, 1, 0), 0)
        .bone("ring", "root", "ring", p(0, 80, 0, 1, 1, 0), 1);
    // The ring starts 2 frames behind the flash and outlasts it by 8.
    b.animation("shot", 24, false, {burst("flash", 0, 16, 0.3, 1.3), burst("ring", 2, 24, 0.2, 1.2)});
    return b.build();
}

Armature EffectArmatures::buttonGlow() {
    ArmatureBuilder b("anniudiguang");
    b.picture("glow", {340, 150}, EffectPainter::glow(palette::kGold, 0.8))
        .picture("warn", {340, 150}, EffectPainter::glow(Rgb::hex(0xFF3B30), 0.9));
    b.bone("root", "", "", p(), 0)
        .bone("glow", "root", "glow", p(), 0)
        .bone("warn", "root", "warn", p(0, 0, 0, 1, 1, 0), 1);
    // Each of the two animations also holds the other one's light at zero opacity, so glow and
    // warning don't show together after a switch.
    b.animation("glow", 60, true,
                {Motion::wave("glow", 60, 1, p(0, 0, 0, 1.05, 1.05, 120)),
                 Motion::hold("warn", p(0, 0, 0, 1, 1, 0), 60)});
    // Three flashes, brightest at 10, 30 and 50, with zero opacity at both ends.
    b.animation(
        "warn", 60, false,
        {Motion::hold("glow", p(0, 0, 0, 1, 1, 0), 60), Motion::path("warn", {{0, p(0, 0, 0, 1, 1, 0)},
                                                                              {10, p()},
                                                                              {20, p(0, 0, 0, 1, 1, 0)},
                                                                              {30, p()},
                                                                              {40, p(0, 0, 0, 1, 1, 0)},
                                                                              {50, p()},
                                                                              {60, p(0, 0, 0, 1, 1, 0)}})});
    return b.build();
}
