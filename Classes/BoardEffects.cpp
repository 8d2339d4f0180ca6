/*
 * Puts passing sights on the board or the frame: lights, praise words, numbers, and things that
 * fly to a target. The functions keep nothing between calls; most build a node, add it to the
 * given parent and hand it an action sequence ending in RemoveSelf, so the caller has nothing to
 * clean up. Positions are in the parent's space, and a light hung on a bubble uses that bubble's
 * own centre. The two flights also take a callback, run as a step of the sequence once the path is
 * done.
 */
#include "BoardEffects.h"

#include <algorithm>
#include <string>

#include "BoardGeometry.h"
#include "BubbleLook.h"
#include "FunnyNumber.h"
#include "engine/anim/armature.h"
#include "engine/core/actions.h"
#include "engine/fx/particle_system.h"
#include "engine/render/sprite.h"
#include "utils/Numbered.h"
#include "utils/Pictures.h"
#include "utils/Random.h"

namespace {

using engine::Vec2;

constexpr float kBubbleScale = BoardGeometry::kBubbleScale;
// Within the frame a charge passes over a praise word, and the flash of a can lies beneath
// pictures added at the default 0.
constexpr int kPraiseZ = 5;
constexpr int kChargeZ = 10;
constexpr int kCanFlashZ = -5;
constexpr Vec2 kSkillBar{110, 320};
constexpr float kFrameWidth = 720, kFrameHeight = 1280;
constexpr float kPraiseScale = 0.9f;
// Landing scores start at the cans' rims and stop short of the bottom bar's top.
constexpr float kLandedFrom = 200, kLandedRise = 40, kLandedScale = 0.45f;

// A passing effect: the picture runs action, which ends by removing it.
engine::Sprite* addEffectPicture(engine::Node* parent, const std::string& name, Vec2 at, float scale,
                                 engine::TimedAction* action, int z = 0) {
    engine::Sprite* picture = addPicture(parent, name, at, z);
    // The starting scale has to be in place before the action runs, since ScaleTo grows from
    // whatever scale it finds.
    picture->setScale(scale);
    picture->runAction(action);
    return picture;
}

// Half the unscaled content size, so the point is right for children of the node, not for its
// siblings.
Vec2 centreOf(const engine::Node* node) {
    engine::Size size = node->contentSize();
    return {size.width / 2, size.height / 2};
}

// The number gets no action here; each caller must run one that removes it.
FunnyNumber* yellowNumber(engine::Node* parent, int value, Vec2 at) {
    FunnyNumber* number = FunnyNumber::create();
    number->initFunnyNumber(NumberYellow, false);
    number->setNumber(value, false);
    number->setPosition(at);
    parent->addChild(number);
    return number;
}

// A random point of the box [x, x + w) × [y, y + h), x drawn first.
Vec2 randomPoint(float x, int w, float y, int h) {
    float px = x + static_cast<float>(randomInt() % w);
    float py = y + static_cast<float>(randomInt() % h);
    return {px, py};
}

// Where something of `size` at `scale`, meant for `at`, lies wholly inside the frame; a few
// degrees of tilt widen it a little.
Vec2 keptInFrame(engine::Size size, Vec2 at, float scale) {
    // The factors exceed one half to leave room for tilt: 400 wide at scale 0.9 gives halfW 198,
    // so x stays within 198 to 522. Capping at half the frame keeps clamp's lower bound from
    // passing its upper one, which would be undefined; an oversized picture ends up centred.
    const float halfW = std::min(size.width * scale * 0.55f, kFrameWidth / 2);
    const float halfH = std::min(size.height * scale * 0.7f, kFrameHeight / 2);
    return {std::clamp(at.x, halfW, kFrameWidth - halfW), std::clamp(at.y, halfH, kFrameHeight - halfH)};
}

}  // namespace

const BoardEffects::Praise* BoardEffects::praiseFor(int matched) {
    struct Word {
        int least;
        Praise praise;
    };
    // Must run from the highest threshold down, because the first row reached wins: 15 earns the
    // word for 14, and 6 earns null. The table is static, so the returned pointer stays valid.
    static const Word kWords[] = {{18, {"wonderful.png", "music/lwonderful.mp3"}},
                                  {14, {"excelent.png", "music/excellents.mp3"}},
                                  {10, {"fatastic.png", "music/ftstc.mp3"}},
                                  {7, {"nice.png", "music/lnice.mp3"}}};
    for (const Word& word : kWords)
        if (matched >= word.least) return &word.praise;
    return nullptr;
}

void BoardEffects::praise(engine::Node* frame, const char* picture, Vec2 at) {
    auto* word = addEffectPicture(
        frame, picture, at, 0.4f,
        engine::Sequence::create({engine::ScaleTo::create(0.5f, kPraiseScale), engine::Delay::create(0.5f),
                                  engine::FadeOut::create(1), engine::RemoveSelf::create()}),
        kPraiseZ);
    // Placed again now that the picture's size is known, and measured at the final scale rather
    // than the starting 0.4, so that the word still fits once it has grown.
    word->setPosition(keptInFrame(word->contentSize(), at, kPraiseScale));
    // One of five tilts: -10, -5, 0, 5 or 10 degrees.
    word->setRotation(static_cast<float>((2 - randomInt() % 5) * 5));
    auto* stars = engine::ParticleSystem::create("particle/starpopping.plist");
    // The stars are a child of the word, so they sit in its space, share its scale and tilt, and
    // leave with it.
    stars->setPosition(centreOf(word));
    word->addChild(stars);
}

void BoardEffects::points(engine::Node* parent, int points, Vec2 at, float scale) {
    FunnyNumber* number = yellowNumber(parent, points, at);
    number->setScale(scale);
    number->runAction(engine::Sequence::create(
        {engine::Delay::create(0.5f), engine::FadeOut::create(1), engine::RemoveSelf::create()}));
}

void BoardEffects::dockLight(engine::Node* shot) {
    auto* light = addEffectPicture(
        shot, "clearlight04.png", centreOf(shot), 1.5f,
        engine::Sequence::create(
            {engine::FadeIn::create(0.1f), engine::FadeOut::create(0.1f), engine::RemoveSelf::create()}));
    // FadeIn starts from nothing; without this the light could show at full strength before the
    // first step.
    light->setOpacity(0);
}

// No removal is queued here: the light is a child of the bubble and goes when the bubble does.
void BoardEffects::burstLight(engine::Node* bubble) { addAnimation(bubble, "light", 0, centreOf(bubble)); }

// Removal goes by the clock, 1.5 seconds after the start, not by the end of the animation.
void BoardEffects::bubbleBreak(engine::Node* board, Vec2 at) {
    addAnimation(board, "bubblebreak", 0, at)
        ->runAction(engine::Sequence::create({engine::Delay::create(1.5f), engine::RemoveSelf::create()}));
}

void BoardEffects::eggLight(engine::Node* board, Vec2 at) {
    addEffectPicture(board, "egglight.png", at, 0.1f,
                     engine::Sequence::create({engine::ScaleTo::create(0.3f, 1),
                                               engine::Spawn::create({engine::ScaleTo::create(0.7f, 1.2f),
                                                                      engine::FadeOut::create(0.7f)}),
                                               engine::RemoveSelf::create()}));
}

// Two pictures share the point: the circle lasts 0.6 seconds, the light 0.8, stretched wider than
// high. Colour 3 picks magiccircle03.png and magiclight03.png.
void BoardEffects::magic(engine::Node* board, Vec2 at, int colour) {
    addEffectPicture(board, numbered("magiccircle%02d.png", colour), at, 0.3f,
                     engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.5f),
                                               engine::Spawn::create({engine::ScaleTo::create(0.3f, 2),
                                                                      engine::FadeOut::create(0.3f)}),
                                               engine::RemoveSelf::create()}));
    addEffectPicture(
        board, numbered("magiclight%02d.png", colour), at, 0.3f,
        engine::Sequence::create({engine::ScaleTo::create(0.3f, 3.5f, 1.2f), engine::Delay::create(0.2f),
                                  engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
}

void BoardEffects::blueStoneClear(engine::Node* board, Vec2 at) {
    addEffectPicture(board, "bluestoneclear01.png", at, 0.5f,
                     engine::Sequence::create({engine::ScaleTo::create(0.3f, 1.2f),
                                               engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
    // Holds at full size for 0.3 seconds while the first picture grows, then swells as that one
    // fades, and is gone after one second.
    addEffectPicture(
        board, "bluestoneclear02.png", at, 1,
        engine::Sequence::create(
            {engine::Delay::create(0.3f), engine::ScaleTo::create(0.3f, 4.5f),
             engine::Spawn::create({engine::ScaleTo::create(0.4f, 5.5f), engine::FadeOut::create(0.4f)}),
             engine::RemoveSelf::create()}));
}

void BoardEffects::skillCharge(engine::Node* frame, Vec2 from, bool fromRightHalf,
                               std::function<void()> arrived) {
    auto* charge = engine::ParticleSystem::create("particle/pappao_1.plist");
    charge->setPosition(from);
    frame->addChild(charge, kChargeZ);
    engine::BezierPath path;
    // The same two boxes are used in either order, which bends the path differently for each half.
    // From the right the first control point has x 0 to 99 and y 320 to 619, the second x 110 to
    // 209 and y 500 to 799.
    if (fromRightHalf) {
        path.control1 = randomPoint(0, 100, 320, 300);
        path.control2 = randomPoint(110, 100, 500, 300);
    } else {
        path.control1 = randomPoint(110, 100, 500, 300);
        path.control2 = randomPoint(0, 100, 320, 300);
    }
    path.end = kSkillBar;
    // The callback runs on arrival after one second; the charge lingers another 0.15 seconds
    // before it is removed.
    charge->runAction(engine::Sequence::create({engine::BezierTo::create(1, path),
                                                engine::Callback::create(std::move(arrived)),
                                                engine::Delay::create(0.15f), engine::RemoveSelf::create()}));
}

void BoardEffects::freedDragon(engine::Node* frame, int type, Vec2 from, bool fromLeftHalf, Vec2 counter,
                               std::function<void()> arrived) {
    engine::Armature* dragon = addAnimation(frame, BubbleLook::dragonAnimation(type), 1, from);
    // Lets the closing FadeOut reach the parts the animation is made of.
    dragon->setCascadeOpacity(true);
    float scale = kBubbleScale * 0.6f;
    // A negative x scale mirrors the dragon. The later ScaleBy multiplies both axes, so the
    // mirroring survives and the final size is 0.6 * 1.25 = 0.75 of the bubble scale.
    dragon->setScale(fromLeftHalf ? -scale : scale, scale);
    engine::BezierPath path;
    if (fromLeftHalf) {
        path.control1 = randomPoint(counter.x, 150, 500, 200);
        path.control2 = randomPoint(0, 150, counter.y, 100);
    } else {
        path.control1 = randomPoint(0, 150, counter.y, 100);
        path.control2 = randomPoint(counter.x, 150, 500, 200);
    }
    // The flight stops 80 short of the counter's position, on its left.
    path.end = counter - Vec2(80, 0);
    // The callback comes 2.3 seconds after the start, before the last second of fading.
    dragon->runAction(
        engine::Sequence::create({engine::ScaleBy::create(0.8f, 1.25f), engine::BezierTo::create(1.5f, path),
                                  engine::Callback::create(std::move(arrived)), engine::FadeOut::create(1),
                                  engine::RemoveSelf::create()}));
}

// Cans are 120 wide and counted from 1, so can 1 is centred at x 60 and can 6 at 660. The picture
// is one of three, drawn at random.
void BoardEffects::canFlash(engine::Node* frame, int can) {
    addEffectPicture(frame, numbered("fall_light%02d.png", 1 + randomInt() % 3),
                     {static_cast<float>(can * 120) - 60, 230}, 0.5f,
                     engine::Sequence::create({engine::ScaleTo::create(0.4f, 1),
                                               engine::FadeOut::create(1.5f), engine::RemoveSelf::create()}),
                     kCanFlashZ);
}

// Small, and gone before it reaches the cannon and the queue: it rises from its can as it fades.
FunnyNumber* BoardEffects::landedPoints(engine::Node* frame, int points, float x) {
    FunnyNumber* number = yellowNumber(frame, points, {x, kLandedFrom});
    number->setName("landedPoints");
    // The size is known only after the number is set, so it is placed a second time, measured at
    // the scale it grows to.
    number->setPosition(keptInFrame(number->contentSize(), {x, kLandedFrom}, kLandedScale));
    number->setScale(kLandedScale * 0.6f);
    // The rise and the wait plus fade both take 1.2 seconds, so the number vanishes at the top of
    // its climb. CanPoints sees by the missing parent that it is gone.
    number->runAction(engine::Sequence::create(
        {engine::Spawn::create(
             {engine::MoveBy::create(1.2f, {0, kLandedRise}), engine::ScaleTo::create(0.3f, kLandedScale),
              engine::Sequence::create({engine::Delay::create(0.4f), engine::FadeOut::create(0.8f)})}),
         engine::RemoveSelf::create()}));
    return number;
}
