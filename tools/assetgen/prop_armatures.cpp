/*
 * Assembles small looping armatures from painted pictures, a bone tree and keyed animations. Each
 * method keeps the same order: name the builder, register pictures, hang bones that refer to them
 * by name, add animations whose tracks refer to bones by name, then build. Loops close because
 * waves run whole cycles and paths end on a pose that looks like their first.
 */
#include "prop_armatures.h"

#include <string>

#include "armature_builder.h"
#include "button_painter.h"
#include "draw.h"
#include "effect_painter.h"
#include "motion.h"
#include "palette.h"
#include "prop_painter.h"
#include "rules/bubble_looks.h"

namespace {
BonePose p(double x = 0, double y = 0, double r = 0, double sx = 1, double sy = 1, int o = 255) {
    return Motion::pose(x, y, r, sx, sy, o);
}

BonePose hidden() { return p(0, 0, 0, 1, 1, 0); }

// Named as the game looks the bubble up.
const char* animationOf(int code) { return rules::lookOf(code)->animation; }
}  // namespace

Armature PropArmatures::blueStone() {
    ArmatureBuilder b(animationOf(rules::kBlueStone));
    b.picture("stone", {76, 76}, PropPainter::gem())
        .picture("shine", {30, 30}, EffectPainter::sparkle(palette::kWhite));
    b.bone("root", "", "", p(), 0)
        .bone("stone", "root", "stone", p(), 0)
        .bone("shine", "root", "shine", p(-12, 14), 1);
    // With phase 0 the shine is gone at frame 15, where it is largest at 1.3 and turned by 45, and
    // fully opaque at frame 45, where it has shrunk to 0.7 and turned to -45.
    b.animation("shine", 60, true,
                {Motion::wave("shine", 60, 1, p(0, 0, 45, 1.3, 1.3, 0)),
                 Motion::wave("stone", 60, 1, p(0, 0, 0, 1.02, 1.02))});
    return b.build();
}

Armature PropArmatures::magic() {
    ArmatureBuilder b(animationOf(rules::kFirstMagic));
    for (int c = rules::kFirstColor; c <= rules::kLastColor; ++c) {
        Rgb colour = palette::kBubble[c - 1];
        b.picture("ball" + std::to_string(c), {76, 76}, [colour](cairo_t* cr, double w, double h) {
            Draw::ball(cr, w / 2, h / 2, w / 2 - 1, colour);
        });
    }
    b.picture("swirl", {60, 60}, EffectPainter::sparkle(palette::kWhite))
        .picture("halo", {90, 90}, EffectPainter::ring(palette::kWhite));
    b.bone("root", "", "", p(), 0)
        .bone("ball", "root", "ball1", p(), 0)
        .bone("halo", "root", "halo", p(), 1)
        .bone("swirl", "root", "swirl", p(), 2);
    for (int c = rules::kFirstColor; c <= rules::kLastColor; ++c) {
        // With no switches, pictures only stamps this colour's ball on both hold keys. The swirl
        // ends on a full turn, 360, which looks the same as its start.
        b.animation("colour" + std::to_string(c), 60, true,
                    {Motion::pictures(Motion::hold("ball", p(), 60), b.frame("ball" + std::to_string(c)), {}),
                     Motion::path("swirl", {{0, p()}, {30, p(0, 0, 180, 0.8, 0.8)}, {60, p(0, 0, 360)}}),
                     Motion::wave("halo", 60, 1, p(0, 0, 0, 1.08, 1.08, 80))});
    }
    return b.build();
}

Armature PropArmatures::fireBomb() {
    ArmatureBuilder b(animationOf(rules::kFireBomb));
    b.picture("bomb", {76, 76}, PropPainter::bomb()).picture("flame", {26, 34}, EffectPainter::flame());
    // The flame turns about its bottom centre, set on the fuse end that PropPainter::bomb draws:
    // 0.74 * 76 - 38 is about 18 right of centre, and the fuse ends close to the top edge at 38.
    b.bone("root", "", "", p(), 0)
        .bone("bomb", "root", "bomb", p(), 0)
        .bone("flame", "root", "flame", p(18, 38), 1, {0.5, 0});
    b.animation(
        "burn", 20, true,
        {Motion::wave("flame", 20, 2, p(0, 0, 10, 1.2, 1.3, 160)), Motion::wave("bomb", 20, 1, p(0, 0, 3))});
    return b.build();
}

Armature PropArmatures::lightBomb() {
    ArmatureBuilder b(animationOf(rules::kLightBomb));
    b.picture("orb", {76, 76}, PropPainter::orb())
        .picture("rays", {110, 110}, EffectPainter::rays(Rgb::hex(0xFFE85A), 8));
    b.bone("root", "", "", p(), 0).bone("rays", "root", "rays", p(), 0).bone("orb", "root", "orb", p(), 1);
    // 45 degrees is one eighth of a turn, so eight evenly spaced rays land on each other's places
    // and the loop shows no jump.
    b.animation("charge", 40, true,
                {Motion::path("rays", {{0, p()}, {40, p(0, 0, 45)}}),
                 Motion::wave("orb", 40, 2, p(0, 0, 0, 1.05, 1.05))});
    return b.build();
}

// The fingertip sits at (-50, 42) from the origin, so callers place the hand below and to
// the right of what it points at.
Armature PropArmatures::hand() {
    ArmatureBuilder b("NewAnimation");
    b.picture("hand", {100, 110}, PropPainter::hand());
    // The pivot is the fingertip: 0.12 * 100 is 12 from the left and 0.93 * 110 is about 102 up
    // from the bottom, close to the tip in PropPainter::hand. Scaling therefore leaves the tip
    // where it is.
    b.bone("root", "", "", p(), 0).bone("hand", "root", "hand", p(-50, 42), 0, {0.12, 0.93});
    b.animation("show", 60, true, {Motion::wave("hand", 60, 1, p(0, 0, 0, 1.03, 1.03))});
    b.animation("tap", 50, true,
                {Motion::path("hand", {{0, p(12, -12)},
                                       {18, p(-4, 4, 0, 0.92, 0.92)},
                                       {26, p(-4, 4, 0, 0.92, 0.92)},
                                       {50, p(12, -12)}})});
    return b.build();
}

Armature PropArmatures::skip() {
    ArmatureBuilder b("skip");
    b.picture("sign", {150, 64}, ButtonPainter::pill("SKIP", Rgb::hex(0x2F7DE1), ButtonPainter::Icon::Play));
    b.bone("root", "", "", p(), 0).bone("sign", "root", "sign", p(), 0);
    b.animation("wait", 60, true, {Motion::wave("sign", 60, 1, p(0, 0, 0, 1.06, 1.06))});
    return b.build();
}

Armature PropArmatures::scenery() {
    ArmatureBuilder b("mapelement");
    b.picture("flower", {60, 110}, PropPainter::flower())
        .picture("tower", {80, 140}, PropPainter::millTower())
        .picture("blades", {150, 150}, PropPainter::millBlades());
    // The hub's 122 is measured up from the ground, since the tower's pivot is its base; on the
    // 140 high tower that falls at the roof.
    b.bone("root", "", "", p(), 0)
        .bone("flower", "root", "flower", p(), 0, {0.5, 0})
        .bone("tower", "root", "tower", p(), 0, {0.5, 0})
        .bone("blades", "root", "blades", p(0, 122), 1);
    // The skeleton holds the parts of both scenes, so each animation hides the other scene's parts
    // with opacity 0.
    b.animation("flower", 90, true,
                {Motion::wave("flower", 90, 1, p(0, 0, 6)), Motion::hold("tower", hidden(), 90),
                 Motion::hold("blades", hidden(), 90)});
    b.animation(
        "windmill", 120, true,
        {Motion::hold("flower", hidden(), 120), Motion::path("blades", {{0, p()}, {120, p(0, 0, 360)}})});
    return b.build();
}
