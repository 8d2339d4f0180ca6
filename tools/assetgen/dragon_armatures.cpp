/*
 * Assembles jointed dragons through an ArmatureBuilder. Pictures are registered under short names
 * first, bones then hang them from a root with a rest pose and sometimes a pivot, and animations
 * finally move the bones by name. The motions in an animation repeat its frame count, so the two
 * must be changed together. Animation poses are written as changes to the rest pose, which is why
 * most leave position or scale at the defaults.
 */
#include "dragon_armatures.h"

#include "armature_builder.h"
#include "bubble_painter.h"
#include "dragon_painter.h"
#include "draw.h"
#include "motion.h"

using Eyes = DragonPainter::Eyes;

namespace {
// Pivots are fractions of the picture, with y counted from the bottom: the wing drawing has its
// root near (12, 88) in a box of 100 with y down, so about 0.12 from the left and from the bottom.
constexpr Vec kWingRoot{0.15, 0.15};
// The x is 1 - 0.15, the same root after the picture is flipped.
constexpr Vec kMirroredWingRoot{0.85, 0.15};
constexpr Vec kNeck{0.55, 0.12};

// The defaults change nothing, with full scale and an opacity of 255, so p(0, 0, 12) is a pure
// turn.
BonePose p(double x = 0, double y = 0, double r = 0, double sx = 1, double sy = 1, int o = 255) {
    return Motion::pose(x, y, r, sx, sy, o);
}
}  // namespace

Armature DragonArmatures::side(const std::string& name, palette::DragonScheme s, Vec stand) {
    ArmatureBuilder b(name);
    b.picture("body", {150, 150}, DragonPainter::sideBody(s))
        .picture("head", {130, 117}, DragonPainter::sideHead(s, Eyes::Open))
        .picture("blink", {130, 117}, DragonPainter::sideHead(s, Eyes::Closed))
        .picture("wing", {120, 108}, DragonPainter::wing(s))
        .picture("tail", {130, 78}, DragonPainter::tail(s));
    // Both wing bones use the one wing picture. The back wing is scaled to 0.65 and the front one
    // to 0.78, which sets them apart in depth.
    b.bone("root", "", "", p(stand.x, stand.y), 0)
        .bone("tail", "root", "tail", p(75, -55), 0, {0.95, 0.55})
        .bone("wing_back", "root", "wing", p(28, 18, 10, 0.65, 0.65), 1, kWingRoot)
        .bone("body", "root", "body", p(0, -30), 2)
        .bone("head", "root", "head", p(-28, 26), 3, kNeck)
        .bone("wing_front", "root", "wing", p(16, 12, -5, 0.78, 0.78), 4, kWingRoot);
    // The builder's own frame names are needed for picture swaps, so they are fetched after the
    // pictures have been registered.
    std::string open = b.frame("head"), closed = b.frame("blink");
    // The animation numbers promised in the header follow the order of these calls, so a new one
    // belongs at the end.
    b.animation("stand", 60, true,
                {Motion::wave("body", 60, 1, p(0, 0, 0, 1.02, 1.04)), Motion::wave("head", 60, 1, p(0, 3))});
    // The blink shows the closed head from frame 60 to 66 of 90. Both heads are 130 x 117, so the
    // swap does not shift the face.
    b.animation(
        "idle", 90, true,
        {Motion::wave("body", 90, 1, p(0, 0, 0, 1.02, 1.04)),
         Motion::pictures(Motion::wave("head", 90, 1, p(0, 4, 3)), open, {{60, closed}, {66, open}}),
         Motion::wave("wing_front", 90, 2, p(0, 0, 12)), Motion::wave("wing_back", 90, 2, p(0, 0, 10), 0.4),
         Motion::wave("tail", 90, 1, p(0, 0, 8))});
    // Plays once. The root and head paths start and end on the neutral pose, so the dragon is back
    // at rest by frame 72. The head is largest at frame 30, when the root has moved to -20, and
    // stays near that size until frame 50.
    b.animation(
        "skill", 72, false,
        {Motion::path("root", {{0, p()}, {15, p(10, 10, 12)}, {30, p(-20, 0, -10)}, {72, p()}}),
         Motion::path("head", {{0, p()},
                               {15, p(0, 0, 10)},
                               {30, p(0, 0, -15, 1.2, 1.2)},
                               {50, p(0, 0, -10, 1.15, 1.15)},
                               {72, p()}}),
         Motion::wave("wing_front", 72, 4, p(0, 0, 28)), Motion::wave("wing_back", 72, 4, p(0, 0, 24), 0.5)});
    b.animation(
        "ready", 40, true,
        {Motion::wave("root", 40, 2, p(0, 8)), Motion::wave("head", 40, 1, p(0, 0, 6)),
         Motion::wave("wing_front", 40, 2, p(0, 0, 22)), Motion::wave("wing_back", 40, 2, p(0, 0, 18), 0.5),
         Motion::wave("tail", 40, 2, p(0, 0, 12))});
    return b.build();
}

Armature DragonArmatures::front(const std::string& name, palette::DragonScheme s) {
    ArmatureBuilder b(name);
    // The three heads share one size, so they can replace each other on the head bone. The left
    // wing is a flipped picture and therefore needs the flipped pivot.
    b.picture("body", {170, 170}, DragonPainter::frontBody(s))
        .picture("head", {180, 160}, DragonPainter::frontHead(s, Eyes::Open))
        .picture("blink", {180, 160}, DragonPainter::frontHead(s, Eyes::Closed))
        .picture("sad", {180, 160}, DragonPainter::frontHead(s, Eyes::Sad))
        .picture("wing_r", {120, 108}, DragonPainter::wing(s))
        .picture("wing_l", {120, 108}, Draw::mirrored(DragonPainter::wing(s)))
        .picture("tail", {130, 78}, DragonPainter::tail(s));
    // The pivots sit at the wings' inner edges, so the wings spread outwards from x = -45 and x =
    // 45.
    b.bone("root", "", "", p(), 0)
        .bone("tail", "root", "tail", p(70, -95, -20, 0.8, 0.8), 0, {0.95, 0.55})
        .bone("wing_l", "root", "wing_l", p(-45, -10), 1, kMirroredWingRoot)
        .bone("wing_r", "root", "wing_r", p(45, -10), 1, kWingRoot)
        .bone("body", "root", "body", p(0, -60), 2)
        .bone("head", "root", "head", p(0, 0), 3, {0.5, 0.1});
    std::string open = b.frame("head"), closed = b.frame("blink"), sad = b.frame("sad");
    // The wings turn by opposite angles, which makes them beat as mirror images; the livelier
    // animation below does the same with 25 degrees.
    b.animation("idle", 90, true,
                {Motion::wave("body", 90, 1, p(0, 0, 0, 1.02, 1.03)),
                 Motion::pictures(Motion::wave("head", 90, 1, p(0, 4, 2)), open, {{50, closed}, {56, open}}),
                 Motion::wave("wing_l", 90, 2, p(0, 0, -8)), Motion::wave("wing_r", 90, 2, p(0, 0, 8))});
    // Two hops in one loop: up to 30 at frame 10, down at 20, a smaller one of 12 at frame 30, and
    // down again at 40, where the loop restarts without a jump.
    b.animation("happy", 40, true,
                {Motion::path("root", {{0, p()}, {10, p(0, 30)}, {20, p()}, {30, p(0, 12)}, {40, p()}}),
                 Motion::wave("head", 40, 2, p(0, 0, 6)), Motion::wave("wing_l", 40, 4, p(0, 0, -25)),
                 Motion::wave("wing_r", 40, 4, p(0, 0, 25))});
    // The sad face has no swaps listed, so it stays for the whole loop. The wing paths have equal
    // first and last keys, which holds the wings at a fixed angle.
    b.animation("sad", 120, true,
                {Motion::hold("root", p(0, -8), 120),
                 Motion::pictures(Motion::wave("head", 120, 1, p(0, 0, 4)), sad, {}),
                 Motion::path("wing_l", {{0, p(0, 0, 25)}, {120, p(0, 0, 25)}}),
                 Motion::path("wing_r", {{0, p(0, 0, -25)}, {120, p(0, 0, -25)}}),
                 Motion::wave("body", 120, 1, p(0, 0, 0, 1.01, 0.98))});
    return b.build();
}

Armature DragonArmatures::trapped(const std::string& name, palette::DragonScheme s) {
    ArmatureBuilder b(name);
    // In the 76-wide picture the radius is 37, which leaves one pixel free at the edge.
    b.picture("bubble", {76, 76},
              [](cairo_t* cr, double w, double h) { BubblePainter::glass(cr, w / 2, h / 2, w / 2 - 1); })
        .picture("body", {40, 40}, DragonPainter::frontBody(s))
        .picture("head", {46, 41}, DragonPainter::frontHead(s, Eyes::Open))
        .picture("wing_r", {30, 27}, DragonPainter::wing(s))
        .picture("wing_l", {30, 27}, Draw::mirrored(DragonPainter::wing(s)));
    // The "dragon" bone has no picture. It groups wings, body and head so that one motion moves
    // them together, independent of the bubble, and the order numbers start again at 0 inside it.
    b.bone("root", "", "", p(), 0)
        .bone("dragon", "root", "", p(), 1)
        .bone("wing_l", "dragon", "wing_l", p(-12, -2), 0, kMirroredWingRoot)
        .bone("wing_r", "dragon", "wing_r", p(12, -2), 0, kWingRoot)
        .bone("body", "dragon", "body", p(0, -12), 1)
        .bone("head", "dragon", "head", p(0, 4), 2)
        .bone("bubble", "root", "bubble", p(), 3);
    b.animation(
        "trapped", 80, true,
        {Motion::wave("dragon", 80, 1, p(0, 3)), Motion::wave("bubble", 80, 1, p(0, 0, 0, 1.02, 0.98)),
         Motion::wave("wing_l", 80, 2, p(0, 0, -10)), Motion::wave("wing_r", 80, 2, p(0, 0, 10))});
    // The bubble is held at opacity 0 for the full loop, so the same armature shows the dragon
    // without it.
    b.animation("fly", 20, true,
                {Motion::hold("bubble", p(0, 0, 0, 1, 1, 0), 20), Motion::wave("dragon", 20, 1, p(0, 4)),
                 Motion::wave("wing_l", 20, 1, p(0, 0, -35)), Motion::wave("wing_r", 20, 1, p(0, 0, 35))});
    return b.build();
}
